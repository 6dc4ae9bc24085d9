-- A project file as schema version 1 of Calvix CX 7 wrote it (sqlite3 .dump):
-- four tags (LT-103 no longer in the list, XX-104 not settable), two check
-- records, a setting confirmation and a record being typed.
PRAGMA application_id = 1129854800;
PRAGMA user_version = 1;
PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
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
    created_by        TEXT NOT NULL                   -- program and version
);
INSERT INTO project VALUES(1,'Cooling plant 2','Orbeck Chemicals','4711','','0.2','en','.','10kHz','2026-12-14T23:28:52.360Z','Calvix CX 7 1.1.2');
CREATE TABLE list_column (
    position INTEGER PRIMARY KEY,                     -- from 0
    name     TEXT NOT NULL
);
INSERT INTO list_column VALUES(0,'Tag');
INSERT INTO list_column VALUES(1,'Description');
INSERT INTO list_column VALUES(2,'Input');
INSERT INTO list_column VALUES(3,'Output');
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
    updated_utc  TEXT NOT NULL
);
INSERT INTO tag VALUES(1,'FT-101','ft-101',0,'Flow cooling water',1,'loops2.csv','',2,'4','20','mA','0','10','V','10kHz','4…20 mA','0…10 V','ok','','111100000010011110',15,0,'','','-','4;20;mA;0;10;V;111100000010011110','2026-12-14T23:28:52.696Z');
INSERT INTO tag VALUES(2,'PT-102','pt-102',1,'Steam, main',1,'loops2.csv','',3,'0','10','V','4','20','mA','10kHz','0…10 V','4…20 mA','ok','','111010100001011000',7,5,'','','-','0;10;V;4;20;mA;111010100001011000','2026-12-14T23:28:52.696Z');
INSERT INTO tag VALUES(3,'LT-103','lt-103',2,'Tank level',0,'loops.csv','',4,'20','4','mA','0','10','V','10kHz','20…4 mA','0…10 V','ok','','101100000110000110',13,0,'Terminals 4 (+) and 1 (-): apply 0 mA; terminals 5 (+) and 6 (-): read 12.500 V','Terminals 4 (+) and 1 (-): apply 20 mA; terminals 5 (+) and 6 (-): read 0 V','ZERO SPAN','20;4;mA;0;10;V;101100000110000110','2026-12-14T23:28:52.696Z');
INSERT INTO tag VALUES(4,'XX-104','xx-104',2,'Too wide',1,'loops2.csv','',4,'4','20','mA','0','500','V','10kHz','4…20 mA','0…500 V','out_of_range','Sorry, this setting is invalid: Output range too large. Maximum output value is (±)10 V or (±)20 mA.',NULL,NULL,NULL,'','','',NULL,'2026-12-14T23:28:52.696Z');
CREATE TABLE tag_cell (
    tag_id   INTEGER NOT NULL REFERENCES tag (id),
    position INTEGER NOT NULL,
    name     TEXT NOT NULL,
    value    TEXT NOT NULL,
    PRIMARY KEY (tag_id, position)
);
INSERT INTO tag_cell VALUES(1,0,'Tag','FT-101');
INSERT INTO tag_cell VALUES(1,1,'Description','Flow cooling water');
INSERT INTO tag_cell VALUES(1,2,'Input','4-20 mA');
INSERT INTO tag_cell VALUES(1,3,'Output','0-10 V');
INSERT INTO tag_cell VALUES(2,0,'Tag','PT-102');
INSERT INTO tag_cell VALUES(2,1,'Description','Steam, main');
INSERT INTO tag_cell VALUES(2,2,'Input','0-10 V');
INSERT INTO tag_cell VALUES(2,3,'Output','4-20 mA');
INSERT INTO tag_cell VALUES(3,0,'Tag','LT-103');
INSERT INTO tag_cell VALUES(3,1,'Description','Tank level');
INSERT INTO tag_cell VALUES(3,2,'Input','20 … 4 mA');
INSERT INTO tag_cell VALUES(3,3,'Output','0-10 V');
INSERT INTO tag_cell VALUES(3,4,'Cabinet','C2');
INSERT INTO tag_cell VALUES(4,0,'Tag','XX-104');
INSERT INTO tag_cell VALUES(4,1,'Description','Too wide');
INSERT INTO tag_cell VALUES(4,2,'Input','4-20 mA');
INSERT INTO tag_cell VALUES(4,3,'Output','0-500 V');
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
INSERT INTO setting_event VALUES('01a276e3-3994-72a9-88ca-230a447d2c80',2,'PT-102','2026-12-14T23:28:52.628Z','2026-12-14','23:28','A. Jung','111010100001011000','0;10;V;4;20;mA;111010100001011000');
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
INSERT INTO check_record VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',1,'FT-101','2026-12-14T23:28:52.434Z','2026-12-14','23:28','J. Weber','Fluke 754','SN 1','2020-01-31',1,'en','.','4','20','mA','0','10','V','10kHz','111100000010011110',15,0,'4;20;mA;0;10;V;111100000010011110',4.0,20.0,0.0,10.0,10.0,1,'0.2',1,0.2000000000000000111,'0.2','','','failed',9,0,1,2,'failed, worst error 1.000 % at 50 %',1,0.99999999999999644728,'1.000','passed',9,0,0,-1,'passed',1,0.0,'0.000','left','passed','Check passed',0,'','2026-12-14','23:28','2020-01-31','0.000');
INSERT INTO check_record VALUES('01a276e3-3949-71bd-8612-f1c3d7f6bad4',3,'LT-103','2026-12-14T23:28:52.553Z','2026-12-14','23:28','','','',NULL,0,'en','.','20','4','mA','0','10','V','10kHz','101100000110000110',13,0,'20;4;mA;0;10;V;101100000110000110',20.0,4.0,0.0,10.0,10.0,0,'0.2',1,0.2000000000000000111,'0.2','','','passed',5,0,0,-1,'passed',0,0.0,'','incomplete',0,0,0,-1,'incomplete, 0 of 5 points read',0,0.0,'','found','passed','Check passed',1,'As found within tolerance: no adjustment needed','2026-12-14','23:28','','0.000');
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
INSERT INTO check_point VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',0,0,0,'0 %',4.0,'4 mA',0.0,'0 V','0','read',0.0,'0 V',0.0,'0.000',1,'0','read',0.0,'0 V',0.0,'0.000',1);
INSERT INTO check_point VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',1,25,0,'25 %',8.0,'8 mA',2.5,'2.5 V','2.5','read',2.5,'2.5 V',0.0,'0.000',1,'2.5','read',2.5,'2.5 V',0.0,'0.000',1);
INSERT INTO check_point VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',2,50,0,'50 %',12.0,'12 mA',5.0,'5 V','5.1','read',5.0999999999999996447,'5.1 V',0.99999999999999644728,'1.000',0,'5','read',5.0,'5 V',0.0,'0.000',1);
INSERT INTO check_point VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',3,75,0,'75 %',16.0,'16 mA',7.5,'7.5 V','7.5','read',7.5,'7.5 V',0.0,'0.000',1,'7.5','read',7.5,'7.5 V',0.0,'0.000',1);
INSERT INTO check_point VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',4,100,0,'100 %',20.0,'20 mA',10.0,'10 V','10','read',10.0,'10 V',0.0,'0.000',1,'10','read',10.0,'10 V',0.0,'0.000',1);
INSERT INTO check_point VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',5,75,1,'75 % ↓',16.0,'16 mA',7.5,'7.5 V','7.5','read',7.5,'7.5 V',0.0,'0.000',1,'7.5','read',7.5,'7.5 V',0.0,'0.000',1);
INSERT INTO check_point VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',6,50,1,'50 % ↓',12.0,'12 mA',5.0,'5 V','5','read',5.0,'5 V',0.0,'0.000',1,'5','read',5.0,'5 V',0.0,'0.000',1);
INSERT INTO check_point VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',7,25,1,'25 % ↓',8.0,'8 mA',2.5,'2.5 V','2.5','read',2.5,'2.5 V',0.0,'0.000',1,'2.5','read',2.5,'2.5 V',0.0,'0.000',1);
INSERT INTO check_point VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',8,0,1,'0 % ↓',4.0,'4 mA',0.0,'0 V','0','read',0.0,'0 V',0.0,'0.000',1,'0','read',0.0,'0 V',0.0,'0.000',1);
INSERT INTO check_point VALUES('01a276e3-3949-71bd-8612-f1c3d7f6bad4',0,0,0,'0 %',20.0,'20 mA',0.0,'0 V','0','read',0.0,'0 V',0.0,'0.000',1,'','empty',0.0,'',0.0,'',0);
INSERT INTO check_point VALUES('01a276e3-3949-71bd-8612-f1c3d7f6bad4',1,25,0,'25 %',16.0,'16 mA',2.5,'2.5 V','2.5','read',2.5,'2.5 V',0.0,'0.000',1,'','empty',0.0,'',0.0,'',0);
INSERT INTO check_point VALUES('01a276e3-3949-71bd-8612-f1c3d7f6bad4',2,50,0,'50 %',12.0,'12 mA',5.0,'5 V','5','read',5.0,'5 V',0.0,'0.000',1,'','empty',0.0,'',0.0,'',0);
INSERT INTO check_point VALUES('01a276e3-3949-71bd-8612-f1c3d7f6bad4',3,75,0,'75 %',8.0,'8 mA',7.5,'7.5 V','7.5','read',7.5,'7.5 V',0.0,'0.000',1,'','empty',0.0,'',0.0,'',0);
INSERT INTO check_point VALUES('01a276e3-3949-71bd-8612-f1c3d7f6bad4',4,100,0,'100 %',4.0,'4 mA',10.0,'10 V','10','read',10.0,'10 V',0.0,'0.000',1,'','empty',0.0,'',0.0,'',0);
CREATE TABLE check_warning (
    record_id TEXT NOT NULL REFERENCES check_record (id),
    position  INTEGER NOT NULL,
    key       TEXT NOT NULL,
    text      TEXT NOT NULL,
    PRIMARY KEY (record_id, position)
);
INSERT INTO check_warning VALUES('01a276e3-38d2-7583-9bcd-1ced727acd7d',0,'TxtRecordDueDatePassed','The reference instrument''s calibration was due on 2020-01-31.');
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
INSERT INTO open_record VALUES(2,'2026-05-05T08:00:00.000Z','2026-05-05T08:01:00.000Z','A. Jung','','','','0.2',0,0);
CREATE TABLE open_reading (
    tag_id INTEGER NOT NULL REFERENCES open_record (tag_id) ON DELETE CASCADE,
    kind   TEXT NOT NULL CHECK (kind IN ('found', 'left')),
    point  INTEGER NOT NULL CHECK (point BETWEEN 0 AND 8),
    typed  TEXT NOT NULL,
    PRIMARY KEY (tag_id, kind, point)
);
INSERT INTO open_reading VALUES(2,'found',0,'4');
INSERT INTO open_reading VALUES(2,'found',1,'8.01');
CREATE INDEX setting_event_of_tag ON setting_event (tag_id, setting_key);
CREATE INDEX check_record_of_tag ON check_record (tag_id, recorded_utc);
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
COMMIT;
