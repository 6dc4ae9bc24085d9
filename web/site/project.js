// A commissioning project (.cx7proj) in the page: the desktop program's
// SQLite file, opened with SQLite's WebAssembly build as a database in
// memory. Its tags come with the status and last verdict the file's own
// view (tag_state) works out; a check record is made by the core
// (cx7.projectRecord: the desktop's rows, column by column) and appended in
// one transaction. After every change the whole file goes to the browser's
// private storage (OPFS), so a closed tab loses nothing; Save writes it back
// to the file it came from where the browser lets a page do that, else it
// is downloaded.
import {KEPT_KEY, keptInfo} from './project-kept.js';
import {WEB_TEXTS} from './web-texts.js';

const $ = (id) => document.getElementById(id);

// The desktop's marks of a project file (schema.sql): PRAGMA application_id
// and the newest PRAGMA user_version this page reads.
const APPLICATION_ID = 1129854800;
const SCHEMA_VERSION = 2;
// The schema of a new file, and one script per version step, from version
// 1 on (both copied from the desktop's sources when the site is built).
const SCHEMA = 'project-schema.sql';
const UPGRADES = ['project-upgrade-2.sql'];
const MAX_MIB = 512;
// The kept copy in OPFS and what the page tells about it.
const KEPT_FILE = 'kept.cx7proj';

export class ProjectRefusal extends Error {
  constructor(reason, values) {
    super(reason);
    this.reason = reason;
    this.values = values;
  }
}

function fill(text, values) {
  return text.replace(/%([A-Z1-9])/g, (all, key) => (key in values ? String(values[key]) : all));
}

let sqlitePromise = null;
function loadSqlite() {
  sqlitePromise ??= import('./sqlite3.mjs').then(({default: init}) => init({print: () => {}, printErr: () => {}}));
  return sqlitePromise;
}

// A UUID of version 7, as the desktop makes record ids: the time in
// milliseconds, then random bits.
export function newId(unixMillis) {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  for (let i = 0; i < 6; ++i) bytes[i] = Math.floor(unixMillis / 2 ** (40 - 8 * i)) % 256;
  bytes[6] = 0x70 | (bytes[6] & 0x0f);
  bytes[8] = 0x80 | (bytes[8] & 0x3f);
  const hex = [...bytes].map((b) => b.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

async function keptDirectory() {
  if (!navigator.storage?.getDirectory) return null;
  try {
    return await navigator.storage.getDirectory();
  } catch {
    return null;  // private windows of some browsers have none
  }
}

// The bytes as the file behind the handle, whole, or the file left as it was.
export async function writeWhole(handle, bytes) {
  const writable = await handle.createWritable();
  try {
    await writable.write(bytes);
    await writable.close();
  } catch (e) {
    await writable.abort().catch(() => {});
    throw e;
  }
}

async function readKept() {
  const dir = await keptDirectory();
  if (!dir) return null;
  try {
    const file = await (await dir.getFileHandle(KEPT_FILE)).getFile();
    return new Uint8Array(await file.arrayBuffer());
  } catch {
    return null;
  }
}

// Inserts rows keyed by their table's columns (the core names them), one
// prepared statement per table and set of columns.
class RowWriter {
  constructor(db) {
    this.db = db;
    this.statements = new Map();
  }

  insert(table, values) {
    const names = Object.keys(values);
    const sql = `INSERT INTO ${table} (${names.join(', ')}) VALUES (${names.map(() => '?').join(', ')})`;
    let statement = this.statements.get(sql);
    if (!statement) {
      statement = this.db.prepare(sql);
      this.statements.set(sql, statement);
    }
    statement.bind(names.map((n) => (typeof values[n] === 'boolean' ? Number(values[n]) : values[n]))).stepReset();
  }

  finish() {
    for (const statement of this.statements.values()) statement.finalize();
    this.statements.clear();
  }
}

async function fetchText(file) {
  const response = await fetch(file);
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  return response.text();
}

export class ProjectFile {
  constructor(sqlite, db, name) {
    this.sqlite = sqlite;
    this.db = db;
    this.name = name;
    this.handle = null;  // where Save writes, when the browser gave one
    this.changed = false;  // since the last save
  }

  // The file's bytes as a project, or a ProjectRefusal naming why not. A
  // file of an older version is upgraded in memory, as the desktop does.
  static async open(bytes, name) {
    if (bytes.length > MAX_MIB * 1024 * 1024) throw new ProjectRefusal('projectTooLarge', {F: name, N: MAX_MIB});
    const magic = new TextDecoder().decode(bytes.subarray(0, 16));
    if (magic !== 'SQLite format 3\0') throw new ProjectRefusal('projectNotAProject', {F: name});
    const sqlite = await loadSqlite();
    const image = bytes.slice();
    // A file the desktop wrote is in WAL mode; a database in memory reads
    // it in rollback mode (the desktop turns WAL on again when it opens it).
    if (image[18] === 2) image[18] = 1;
    if (image[19] === 2) image[19] = 1;
    const db = new sqlite.oo1.DB(':memory:', 'c');
    try {
      const pointer = sqlite.wasm.allocFromTypedArray(image);
      const {capi} = sqlite;
      const rc = capi.sqlite3_deserialize(db.pointer, 'main', pointer, image.length, image.length,
                                          capi.SQLITE_DESERIALIZE_FREEONCLOSE | capi.SQLITE_DESERIALIZE_RESIZEABLE);
      db.checkRc(rc);
      const project = new ProjectFile(sqlite, db, name);
      await project.inspect();
      return project;
    } catch (e) {
      db.close();
      if (e instanceof ProjectRefusal) throw e;
      throw new ProjectRefusal('projectDamaged', {F: name, R: e.message.replace(/^SQLITE_\w+: (sqlite3 result code \d+: )?/, '')});
    }
  }

  // A new project of the rows the core made of a tag list
  // (cx7.projectNew), written as the desktop writes a new file: the schema,
  // the header, each list header once, the tags and the import's entry in
  // the log, in one transaction. Not saved anywhere yet.
  static async create(rows, name) {
    const sqlite = await loadSqlite();
    const schema = await fetchText(SCHEMA);
    const db = new sqlite.oo1.DB(':memory:', 'c');
    try {
      db.exec('PRAGMA foreign_keys = ON');
      const writer = new RowWriter(db);
      const headers = new Map();
      const headerId = (names) => {
        if (!headers.has(names)) {
          writer.insert('list_header', {names});
          headers.set(names, db.selectValue('SELECT id FROM list_header WHERE names = ?', [names]));
        }
        return headers.get(names);
      };
      try {
        db.transaction(() => {
          db.exec(schema);
          writer.insert('project', {id: 1, ...rows.project, list_header_id: headerId(rows.list_columns)});
          for (const {header_names: names, ...tag} of rows.tags) writer.insert('tag', {...tag, header_id: headerId(names)});
          for (const event of rows.events) writer.insert('project_event', event);
        });
      } finally {
        writer.finish();
      }
      const project = new ProjectFile(sqlite, db, name);
      await project.inspect();
      project.changed = true;
      return project;
    } catch (e) {
      db.close();
      throw e;
    }
  }

  async inspect() {
    const value = (sql) => this.db.selectValue(sql);
    if (value('PRAGMA quick_check') !== 'ok') throw new ProjectRefusal('projectDamaged', {F: this.name, R: 'quick_check'});
    if (value('PRAGMA application_id') !== APPLICATION_ID) {
      throw new ProjectRefusal('projectNotAProject', {F: this.name});
    }
    const version = value('PRAGMA user_version');
    if (version > SCHEMA_VERSION) {
      throw new ProjectRefusal('projectNewer', {F: this.name, N: version, M: SCHEMA_VERSION});
    }
    this.db.exec('PRAGMA foreign_keys = ON');
    if (version < SCHEMA_VERSION) {
      const scripts = await Promise.all(UPGRADES.slice(version - 1).map(fetchText));
      this.db.transaction(() => scripts.forEach((sql) => this.db.exec(sql)));
      this.changed = true;
    }
    if (value('SELECT count(*) FROM project') !== 1) throw new ProjectRefusal('projectNotAProject', {F: this.name});
  }

  close() {
    this.db.close();
  }

  bytes() {
    return this.sqlite.capi.sqlite3_js_db_export(this.db);
  }

  header() {
    return this.db.selectObject('SELECT * FROM project WHERE id = 1');
  }

  // Every tag in the list's order with its state (the file's view).
  tags() {
    return this.db.selectObjects(
      `SELECT t.id, t.tag, t.tag_key, t.position, t.description, t.in_list, t.source_line, t.in_min, t.in_max,
              t.in_unit, t.out_min, t.out_max, t.out_unit, t.bandwidth, t.input_text, t.output_text, t.row_status,
              t.message, t.switch_code, t.adjustments, s.status, s.records, s.open_record, s.last_verdict,
              s.last_date, s.last_time, s.last_technician, s.last_worst_error
       FROM tag t JOIN tag_state s ON s.tag_id = t.id ORDER BY t.position, t.id`);
  }

  // A tag's records, oldest first, as they were shown.
  records(tagId) {
    return this.db.selectObjects(
      `SELECT id, recorded_date, recorded_time, technician, verdict, verdict_text, worst_error, reference_model,
              reference_serial, adjusted
       FROM check_record WHERE tag_id = ? ORDER BY recorded_utc, id`, [tagId]);
  }

  // The readings being typed for a tag (open_record), as CheckTyped
  // members; null when there are none.
  openRecord(tagId) {
    const open = this.db.selectObject('SELECT * FROM open_record WHERE tag_id = ?', [tagId]);
    if (!open) return null;
    const typed = {tolerance: open.tolerance, falling: open.falling === 1, adjusted: open.adjusted === 1,
                   found: Array(9).fill(''), left: Array(9).fill(''), technician: open.technician,
                   referenceModel: open.reference_model, referenceSerial: open.reference_serial,
                   referenceDue: open.reference_due};
    for (const r of this.db.selectObjects('SELECT kind, point, typed FROM open_reading WHERE tag_id = ?', [tagId])) {
      typed[r.kind][r.point] = r.typed;
    }
    return typed;
  }

  // Keeps what is typed for a tag as the desktop's dialog does, one small
  // transaction; without any reading the open record goes.
  saveOpenRecord(tagId, typed, utc) {
    const readings = ['found', 'left'].flatMap((kind) => typed[kind].map((text, point) => ({kind, point, text})))
      .filter((r) => r.text !== '');
    this.db.transaction(() => {
      this.db.exec({sql: 'DELETE FROM open_reading WHERE tag_id = ?', bind: [tagId]});
      if (readings.length === 0) {
        this.db.exec({sql: 'DELETE FROM open_record WHERE tag_id = ?', bind: [tagId]});
        return;
      }
      this.db.exec({
        sql: `INSERT INTO open_record (tag_id, started_utc, saved_utc, technician, reference_model, reference_serial,
                reference_due, tolerance, falling, adjusted) VALUES (?1, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)
              ON CONFLICT (tag_id) DO UPDATE SET saved_utc = excluded.saved_utc, technician = excluded.technician,
                reference_model = excluded.reference_model, reference_serial = excluded.reference_serial,
                reference_due = excluded.reference_due, tolerance = excluded.tolerance, falling = excluded.falling,
                adjusted = excluded.adjusted`,
        bind: [tagId, utc, typed.technician, typed.referenceModel, typed.referenceSerial, typed.referenceDue,
               typed.tolerance, typed.falling ? 1 : 0, typed.adjusted ? 1 : 0]});
      for (const r of readings) {
        this.db.exec({sql: 'INSERT INTO open_reading (tag_id, kind, point, typed) VALUES (?, ?, ?, ?)',
                      bind: [tagId, r.kind, r.point, r.text]});
      }
    });
    this.changed = true;
  }

  // Appends the record's rows (cx7.projectRecord) and drops the tag's open
  // record, all in one transaction.
  addRecord(tagId, rows) {
    const writer = new RowWriter(this.db);
    try {
      this.db.transaction(() => {
        writer.insert('check_record', {...rows.record, tag_id: tagId});
        for (const point of rows.points) writer.insert('check_point', {record_id: rows.record.id, ...point});
        for (const warning of rows.warnings) writer.insert('check_warning', {record_id: rows.record.id, ...warning});
        this.db.exec({sql: 'DELETE FROM open_reading WHERE tag_id = ?', bind: [tagId]});
        this.db.exec({sql: 'DELETE FROM open_record WHERE tag_id = ?', bind: [tagId]});
      });
    } finally {
      writer.finish();
    }
    this.changed = true;
  }

  // The whole file into the browser's private storage, with its name.
  async keep() {
    const dir = await keptDirectory();
    if (!dir) return false;
    await writeWhole(await dir.getFileHandle(KEPT_FILE, {create: true}), this.bytes());
    try {
      localStorage.setItem(KEPT_KEY, JSON.stringify({name: this.name, changed: this.changed, at: Date.now()}));
    } catch {
      // the kept file is there; the page only cannot name it
    }
    return true;
  }

  static async reopenKept() {
    const info = keptInfo();
    const bytes = await readKept();
    if (!info || !bytes) return null;
    const project = await ProjectFile.open(bytes, info.name);
    project.changed = info.changed === true;
    return project;
  }

  static async forgetKept() {
    try {
      localStorage.removeItem(KEPT_KEY);
    } catch {
      // nothing to forget
    }
    const dir = await keptDirectory();
    await dir?.removeEntry(KEPT_FILE).catch(() => {});
  }
}

export function projectMessage(e, lang) {
  const w = WEB_TEXTS[lang];
  if (e instanceof ProjectRefusal) return fill(w[e.reason], e.values);
  return fill(w.projectDamaged, {F: '', R: e.message}).replace(/^ /, '');
}
