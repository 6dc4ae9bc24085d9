-- A project file of schema version 1 becomes version 2 (see schema.sql):
-- a tag's cells become one JSON array beside the names of its list's header
-- (list_header), in place of a row per cell (tag_cell) and the columns of
-- the last list (list_column); the tags get an index by their order; the
-- log of imports and merges (project_event) begins. Records stay as they are.
CREATE TABLE list_header (
    id    INTEGER PRIMARY KEY,
    names TEXT NOT NULL UNIQUE
);
ALTER TABLE project ADD COLUMN list_header_id INTEGER REFERENCES list_header (id);
ALTER TABLE tag ADD COLUMN header_id INTEGER REFERENCES list_header (id);
ALTER TABLE tag ADD COLUMN cells TEXT NOT NULL DEFAULT '[]';

CREATE TEMP TABLE old_row AS
SELECT tag_id, json_group_array(name) AS names, json_group_array(value) AS cells
FROM (SELECT tag_id, name, value FROM tag_cell ORDER BY tag_id, position)
GROUP BY tag_id;
INSERT OR IGNORE INTO list_header (names) SELECT names FROM old_row ORDER BY tag_id;
INSERT OR IGNORE INTO list_header (names)
SELECT json_group_array(name) FROM (SELECT name FROM list_column ORDER BY position) HAVING count(*) > 0;
UPDATE tag SET
    header_id = (SELECT h.id FROM old_row o JOIN list_header h ON h.names = o.names WHERE o.tag_id = tag.id),
    cells = coalesce((SELECT o.cells FROM old_row o WHERE o.tag_id = tag.id), '[]');
UPDATE project SET list_header_id =
    (SELECT h.id FROM list_header h
     WHERE h.names = (SELECT json_group_array(name) FROM (SELECT name FROM list_column ORDER BY position)));
DROP TABLE old_row;
DROP TABLE tag_cell;
DROP TABLE list_column;

CREATE INDEX tag_order ON tag (position, id);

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
