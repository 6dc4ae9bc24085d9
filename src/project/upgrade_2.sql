-- A project file of schema version 1 becomes version 2: it gains the log of
-- imports and merges (see schema.sql, project_event); nothing else changes.
CREATE TABLE project_event (
    id           INTEGER PRIMARY KEY,
    kind         TEXT NOT NULL CHECK (kind IN ('import', 'merge')),
    recorded_utc TEXT NOT NULL,
    source_file  TEXT NOT NULL,
    source_sheet TEXT NOT NULL DEFAULT '',
    added        INTEGER NOT NULL DEFAULT 0,
    changed      INTEGER NOT NULL DEFAULT 0,
    unchanged    INTEGER NOT NULL DEFAULT 0,
    left_list    INTEGER NOT NULL DEFAULT 0,
    records      INTEGER NOT NULL DEFAULT 0,
    conflicts    INTEGER NOT NULL DEFAULT 0
);
PRAGMA user_version = 2;
