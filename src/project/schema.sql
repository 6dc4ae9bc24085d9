-- A Calvix CX 7 commissioning project (.cx7proj): one plant's loops, the
-- setting the program worked out for each, and every check record made on
-- them. An SQLite database; the desktop program and the browser create and
-- read it with these statements, so the file explains itself:
--
--   PRAGMA application_id  1129854800 (the bytes "CX7P"): a project file
--   PRAGMA user_version    the schema version below; a program refuses a
--                          newer one and upgrades an older one
--
-- Texts are UTF-8; moments are ISO 8601 texts (UTC with a Z, or the local
-- date and time a record shows); numbers are REAL; a list of texts (a
-- header's names, a row's cells) is a JSON array of strings. Check records and
-- setting confirmations are append-only (triggers below): a correction is a
-- new record, so the history shows the drift. Nothing in a tag's history is
-- ever deleted; a tag that left the plant's list is marked (tag.in_list).

PRAGMA application_id = 1129854800;
PRAGMA user_version = 2;

-- The project's header: exactly one row.
CREATE TABLE project (
    id                INTEGER PRIMARY KEY CHECK (id = 1),
    plant             TEXT NOT NULL DEFAULT '',
    customer          TEXT NOT NULL DEFAULT '',
    order_number      TEXT NOT NULL DEFAULT '',
    note              TEXT NOT NULL DEFAULT '',
    default_tolerance TEXT NOT NULL DEFAULT '0.2',    -- % of span, as typed
    -- How the tags are calculated and their texts written: the language
    -- ('de', 'en'), the decimal separator (one character) and the bandwidth
    -- of a tag whose list gives none ('10Hz', '10kHz').
    language          TEXT NOT NULL CHECK (language IN ('de', 'en')),
    decimal_separator TEXT NOT NULL,
    bandwidth         TEXT NOT NULL CHECK (bandwidth IN ('10Hz', '10kHz')),
    created_utc       TEXT NOT NULL,
    created_by        TEXT NOT NULL,                  -- program and version
    list_header_id    INTEGER REFERENCES list_header (id)  -- the list last imported
);

-- Each header row of the lists imported, once: its column names in order,
-- a JSON array, e.g. '["Tag","Description","Input","Output"]'.
CREATE TABLE list_header (
    id    INTEGER PRIMARY KEY,
    names TEXT NOT NULL UNIQUE
);

-- One row per loop tag, found by tag_key (the tag in lower case, without
-- surrounding blanks).
CREATE TABLE tag (
    id           INTEGER PRIMARY KEY,
    tag          TEXT NOT NULL,
    tag_key      TEXT NOT NULL UNIQUE,
    position     INTEGER NOT NULL,                    -- order in the list
    description  TEXT NOT NULL DEFAULT '',
    in_list      INTEGER NOT NULL DEFAULT 1,          -- 0: not in the last imported list
    source_file  TEXT NOT NULL DEFAULT '',            -- file name, no folder
    source_sheet TEXT NOT NULL DEFAULT '',            -- workbooks only
    source_line  INTEGER NOT NULL DEFAULT 0,          -- line or row, from 1
    -- The request as the list gives it: entry texts, units ('mA', 'mV',
    -- 'V'), bandwidth; empty when a cell could not be read.
    in_min       TEXT NOT NULL DEFAULT '',
    in_max       TEXT NOT NULL DEFAULT '',
    in_unit      TEXT NOT NULL DEFAULT '',
    out_min      TEXT NOT NULL DEFAULT '',
    out_max      TEXT NOT NULL DEFAULT '',
    out_unit     TEXT NOT NULL DEFAULT '',
    bandwidth    TEXT NOT NULL DEFAULT '',
    input_text   TEXT NOT NULL DEFAULT '',            -- '4…20 mA' for a table
    output_text  TEXT NOT NULL DEFAULT '',
    -- What the calculation made of it: 'ok', 'no_setting', 'out_of_range',
    -- 'unreadable', 'unknown_unit', and the reason in the project's language.
    row_status   TEXT NOT NULL,
    message      TEXT NOT NULL DEFAULT '',
    -- The setting: 18 characters '0'/'1' for S1-1 … S1-10, S2-1 … S2-5,
    -- S3-1 … S3-3 (1 = ON), or NULL when the tag cannot be set; the chosen
    -- input and output range (index into the device's tables); the ZERO and
    -- SPAN steps as one line each, '' when not needed; 'ZERO SPAN', 'ZERO',
    -- 'SPAN' or '-'.
    switch_code  TEXT CHECK (switch_code IS NULL OR length(switch_code) = 18),
    in_range     INTEGER,
    out_range    INTEGER,
    zero_step    TEXT NOT NULL DEFAULT '',
    span_step    TEXT NOT NULL DEFAULT '',
    adjustments  TEXT NOT NULL DEFAULT '',
    -- What a check was made for: the four entries as numbers in their units
    -- (shortest decimal form), the units and the switch code, separated by
    -- ';', e.g. '4;20;mA;0;10;V;111100000010011110'. A record or a
    -- confirmation with the same key belongs to this setting; a re-import
    -- that changes the setting makes earlier checks history.
    setting_key  TEXT,
    updated_utc  TEXT NOT NULL,
    -- Every cell of the tag's row as the list gave it: a JSON array in the
    -- order of its header's names.
    header_id    INTEGER REFERENCES list_header (id),
    cells        TEXT NOT NULL DEFAULT '[]'
);

CREATE INDEX tag_order ON tag (position, id);

-- "The switches of this tag are set to this setting", confirmed by a
-- technician before any check. A check record of the setting says more and
-- decides the status from then on.
CREATE TABLE setting_event (
    id            TEXT PRIMARY KEY,                   -- UUID
    tag_id        INTEGER NOT NULL REFERENCES tag (id),
    tag           TEXT NOT NULL,                      -- as it was written then
    recorded_utc  TEXT NOT NULL,
    recorded_date TEXT NOT NULL,                      -- local 'YYYY-MM-DD'
    recorded_time TEXT NOT NULL,                      -- local 'HH:MM'
    technician    TEXT NOT NULL DEFAULT '',
    switch_code   TEXT NOT NULL,
    setting_key   TEXT NOT NULL
);
CREATE INDEX setting_event_of_tag ON setting_event (tag_id, setting_key);

-- A closed check record, exactly as it was shown: every reading as typed,
-- the errors, verdicts and texts as the program wrote them then.
CREATE TABLE check_record (
    id                     TEXT PRIMARY KEY,          -- UUID
    tag_id                 INTEGER NOT NULL REFERENCES tag (id),
    tag                    TEXT NOT NULL,             -- as recorded
    recorded_utc           TEXT NOT NULL,
    recorded_date          TEXT NOT NULL,             -- local 'YYYY-MM-DD'
    recorded_time          TEXT NOT NULL,             -- local 'HH:MM'
    technician             TEXT NOT NULL DEFAULT '',
    reference_model        TEXT NOT NULL DEFAULT '',
    reference_serial       TEXT NOT NULL DEFAULT '',
    reference_due          TEXT,                      -- 'YYYY-MM-DD' or NULL
    adjusted               INTEGER NOT NULL,          -- 1: the unit was adjusted
    -- The request and setting the check was made for.
    language               TEXT NOT NULL CHECK (language IN ('de', 'en')),
    decimal_separator      TEXT NOT NULL,
    in_min                 TEXT NOT NULL,
    in_max                 TEXT NOT NULL,
    in_unit                TEXT NOT NULL,
    out_min                TEXT NOT NULL,
    out_max                TEXT NOT NULL,
    out_unit               TEXT NOT NULL,
    bandwidth              TEXT NOT NULL,
    switch_code            TEXT NOT NULL CHECK (length(switch_code) = 18),
    in_range               INTEGER NOT NULL,
    out_range              INTEGER NOT NULL,
    setting_key            TEXT NOT NULL,
    -- The entries as numbers in the units on the page, and the output span.
    in_start               REAL NOT NULL,
    in_end                 REAL NOT NULL,
    out_start              REAL NOT NULL,
    out_end                REAL NOT NULL,
    span                   REAL NOT NULL,
    falling                INTEGER NOT NULL,          -- 1: the falling points too
    tolerance_typed        TEXT NOT NULL,
    tolerance_accepted     INTEGER NOT NULL,
    tolerance              REAL NOT NULL,             -- % of span
    tolerance_text         TEXT NOT NULL,
    tolerance_error        TEXT NOT NULL DEFAULT '',  -- key of the message, '' none
    tolerance_error_text   TEXT NOT NULL DEFAULT '',
    -- Each column's verdict ('passed', 'failed', 'incomplete', 'undecided'),
    -- counts, worst point (-1 none), text and hysteresis.
    found_verdict          TEXT NOT NULL,
    found_read             INTEGER NOT NULL,
    found_unreadable       INTEGER NOT NULL,
    found_failed           INTEGER NOT NULL,
    found_worst            INTEGER NOT NULL,
    found_text             TEXT NOT NULL,
    found_has_hysteresis   INTEGER NOT NULL,
    found_hysteresis       REAL NOT NULL,
    found_hysteresis_text  TEXT NOT NULL,
    left_verdict           TEXT NOT NULL,
    left_read              INTEGER NOT NULL,
    left_unreadable        INTEGER NOT NULL,
    left_failed            INTEGER NOT NULL,
    left_worst             INTEGER NOT NULL,
    left_text              TEXT NOT NULL,
    left_has_hysteresis    INTEGER NOT NULL,
    left_hysteresis        REAL NOT NULL,
    left_hysteresis_text   TEXT NOT NULL,
    deciding               TEXT NOT NULL CHECK (deciding IN ('found', 'left')),
    verdict                TEXT NOT NULL CHECK (verdict IN ('passed', 'failed', 'incomplete', 'undecided')),
    verdict_text           TEXT NOT NULL,
    no_adjustment_needed   INTEGER NOT NULL,
    no_adjustment_text     TEXT NOT NULL,
    date_text              TEXT NOT NULL,             -- as the record shows them
    time_text              TEXT NOT NULL,
    reference_due_text     TEXT NOT NULL,
    -- The deciding column's largest error as shown ('' when none was read).
    worst_error            TEXT NOT NULL
);
CREATE INDEX check_record_of_tag ON check_record (tag_id, recorded_utc);

-- The check points of a record (0, 25, 50, 75, 100 %, then falling), with
-- the reading of each column: state 'empty', 'unreadable' or 'read'.
CREATE TABLE check_point (
    record_id        TEXT NOT NULL REFERENCES check_record (id),
    point            INTEGER NOT NULL,                -- from 0
    percent          INTEGER NOT NULL,
    falling          INTEGER NOT NULL,
    label            TEXT NOT NULL,
    apply            REAL NOT NULL,
    apply_text       TEXT NOT NULL,
    expect           REAL NOT NULL,
    expect_text      TEXT NOT NULL,
    found_typed      TEXT NOT NULL,
    found_state      TEXT NOT NULL CHECK (found_state IN ('empty', 'unreadable', 'read')),
    found_value      REAL NOT NULL,
    found_value_text TEXT NOT NULL,
    found_error      REAL NOT NULL,
    found_error_text TEXT NOT NULL,
    found_pass       INTEGER NOT NULL,
    left_typed       TEXT NOT NULL,
    left_state       TEXT NOT NULL CHECK (left_state IN ('empty', 'unreadable', 'read')),
    left_value       REAL NOT NULL,
    left_value_text  TEXT NOT NULL,
    left_error       REAL NOT NULL,
    left_error_text  TEXT NOT NULL,
    left_pass        INTEGER NOT NULL,
    PRIMARY KEY (record_id, point)
);

-- The warnings a record showed, in order (e.g. a reference past its due date).
CREATE TABLE check_warning (
    record_id TEXT NOT NULL REFERENCES check_record (id),
    position  INTEGER NOT NULL,
    key       TEXT NOT NULL,
    text      TEXT NOT NULL,
    PRIMARY KEY (record_id, position)
);

-- A record being typed: saved with every keystroke, kept when the dialog
-- closes, and turned into a check_record when the technician closes the
-- record. While it exists the tag's status is 'incomplete'. At most one
-- per tag; it is local work and never merged into another file.
CREATE TABLE open_record (
    tag_id           INTEGER PRIMARY KEY REFERENCES tag (id),
    started_utc      TEXT NOT NULL,
    saved_utc        TEXT NOT NULL,
    technician       TEXT NOT NULL DEFAULT '',
    reference_model  TEXT NOT NULL DEFAULT '',
    reference_serial TEXT NOT NULL DEFAULT '',
    reference_due    TEXT NOT NULL DEFAULT '',        -- as typed
    tolerance        TEXT NOT NULL,                   -- as typed
    falling          INTEGER NOT NULL DEFAULT 0,
    adjusted         INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE open_reading (
    tag_id INTEGER NOT NULL REFERENCES open_record (tag_id) ON DELETE CASCADE,
    kind   TEXT NOT NULL CHECK (kind IN ('found', 'left')),
    point  INTEGER NOT NULL CHECK (point BETWEEN 0 AND 8),
    typed  TEXT NOT NULL,
    PRIMARY KEY (tag_id, kind, point)
);

-- What was imported and merged, and when: the dossier names its sources.
CREATE TABLE project_event (
    id           INTEGER PRIMARY KEY,
    kind         TEXT NOT NULL CHECK (kind IN ('import', 'merge')),
    recorded_utc TEXT NOT NULL,
    source_file  TEXT NOT NULL,                       -- the list, or the other project
    source_sheet TEXT NOT NULL DEFAULT '',
    added        INTEGER NOT NULL DEFAULT 0,          -- tags
    changed      INTEGER NOT NULL DEFAULT 0,
    unchanged    INTEGER NOT NULL DEFAULT 0,
    left_list    INTEGER NOT NULL DEFAULT 0,
    records      INTEGER NOT NULL DEFAULT 0,          -- merge: records and confirmations added
    conflicts    INTEGER NOT NULL DEFAULT 0
);

-- Append-only: records and confirmations are never changed or removed.
CREATE TRIGGER check_record_kept BEFORE UPDATE ON check_record
BEGIN SELECT RAISE(ABORT, 'check records are append-only'); END;
CREATE TRIGGER check_record_not_deleted BEFORE DELETE ON check_record
BEGIN SELECT RAISE(ABORT, 'check records are append-only'); END;
CREATE TRIGGER check_point_kept BEFORE UPDATE ON check_point
BEGIN SELECT RAISE(ABORT, 'check records are append-only'); END;
CREATE TRIGGER check_point_not_deleted BEFORE DELETE ON check_point
BEGIN SELECT RAISE(ABORT, 'check records are append-only'); END;
CREATE TRIGGER check_warning_kept BEFORE UPDATE ON check_warning
BEGIN SELECT RAISE(ABORT, 'check records are append-only'); END;
CREATE TRIGGER check_warning_not_deleted BEFORE DELETE ON check_warning
BEGIN SELECT RAISE(ABORT, 'check records are append-only'); END;
CREATE TRIGGER setting_event_kept BEFORE UPDATE ON setting_event
BEGIN SELECT RAISE(ABORT, 'setting confirmations are append-only'); END;
CREATE TRIGGER setting_event_not_deleted BEFORE DELETE ON setting_event
BEGIN SELECT RAISE(ABORT, 'setting confirmations are append-only'); END;
CREATE TRIGGER tag_not_deleted BEFORE DELETE ON tag
BEGIN SELECT RAISE(ABORT, 'tags are marked, never deleted'); END;

-- Each tag's status, worked out from the facts above:
--   not_settable  the tag has no setting (switch_code IS NULL)
--   incomplete    a record is being typed (open_record), or the latest record
--                 of the current setting is incomplete or undecided
--   passed/failed the latest record of the current setting passed / failed
--   set           no record of the current setting, but its switches were
--                 confirmed set (setting_event)
--   to_do         none of these
-- "Latest" is the largest recorded_utc, then the largest id. last_* name the
-- latest record of any setting, for the tables.
CREATE VIEW tag_state AS
SELECT t.id AS tag_id,
       (SELECT count(*) FROM check_record r WHERE r.tag_id = t.id) AS records,
       last.id AS last_record_id,
       last.verdict AS last_verdict,
       last.recorded_date AS last_date,
       last.recorded_time AS last_time,
       last.technician AS last_technician,
       last.worst_error AS last_worst_error,
       EXISTS (SELECT 1 FROM open_record o WHERE o.tag_id = t.id) AS open_record,
       CASE
           WHEN t.switch_code IS NULL THEN 'not_settable'
           WHEN EXISTS (SELECT 1 FROM open_record o WHERE o.tag_id = t.id) THEN 'incomplete'
           WHEN current.verdict = 'passed' THEN 'passed'
           WHEN current.verdict = 'failed' THEN 'failed'
           WHEN current.verdict IS NOT NULL THEN 'incomplete'
           WHEN EXISTS (SELECT 1 FROM setting_event e WHERE e.tag_id = t.id AND e.setting_key = t.setting_key)
               THEN 'set'
           ELSE 'to_do'
       END AS status
FROM tag t
LEFT JOIN check_record last ON last.id =
    (SELECT r.id FROM check_record r WHERE r.tag_id = t.id ORDER BY r.recorded_utc DESC, r.id DESC LIMIT 1)
LEFT JOIN check_record current ON current.id =
    (SELECT r.id FROM check_record r WHERE r.tag_id = t.id AND r.setting_key = t.setting_key
     ORDER BY r.recorded_utc DESC, r.id DESC LIMIT 1);
