// The calculation core as an ES module, for the page and for Node:
//   const cx7 = await createCx7();
//   cx7.calculate({inMin: '4', inMax: '20', inUnit: 'mA', outMin: '0', outMax: '10', outUnit: 'V',
//                  lang: 'en', bandwidth: '10kHz', decimalSeparator: '.'})
// gives the object that `cx7 --batch` writes for the same request (without
// its "line"), with the chosen pair; calculate(request, {matrix: true}) the
// whole object of `cx7 --json`, with the 96 pairs and every candidate.
// cx7.decode('111100000010011110') gives that of `cx7 --decode --json`.
// cx7.check(request, input) gives the check record as `cx7 --check --json`
// writes its "check"; cx7.readTagList(bytes, settings) reads a tag list as
// `cx7 --tags` does, and tagsJson(), tagsCsv() give what it writes.
import createCx7Core from './cx7-core.mjs';

const FIELD_COUNT = 9;

// A field as text: entries may be numbers, units and settings not; a
// missing entry is empty, a missing setting takes its default.
function fieldText(value, name, {number = false, fallback = ''} = {}) {
  if (value === undefined || value === null) return fallback;
  if (typeof value === 'string') return value;
  if (number && typeof value === 'number') return String(value);
  throw new TypeError(`calculate: ${name} must be a string`);
}

// The nine fields in the order the core reads them. Named reads: a loop over
// field names costs more than the calculation itself.
function requestTexts(r) {
  return [
    fieldText(r.inMin, 'inMin', {number: true}), fieldText(r.inMax, 'inMax', {number: true}),
    fieldText(r.inUnit, 'inUnit'),
    fieldText(r.outMin, 'outMin', {number: true}), fieldText(r.outMax, 'outMax', {number: true}),
    fieldText(r.outUnit, 'outUnit'),
    fieldText(r.lang, 'lang', {fallback: 'en'}), fieldText(r.bandwidth, 'bandwidth', {fallback: '10kHz'}),
    fieldText(r.decimalSeparator, 'decimalSeparator', {fallback: '.'}),
  ];
}

// Under Node the module's bytes are read from the file next to this one;
// browsers fetch them.
async function nodeOptions(moduleOptions) {
  const isNode = typeof process === 'object' && typeof process.versions?.node === 'string';
  if (!isNode || moduleOptions.wasmBinary) return moduleOptions;
  const {readFile} = await import('node:fs/promises');
  return {...moduleOptions, wasmBinary: await readFile(new URL('./cx7-core.wasm', import.meta.url))};
}

// The check record's input: what the dialog holds, as typed.
function checkTexts(input) {
  const text = (value, name) => fieldText(value, name, {number: true});
  const readings = (kind) => Array.from({length: 9}, (_, p) => text(input[kind]?.[p], `${kind}[${p}]`));
  return [
    fieldText(input.tolerance, 'tolerance', {number: true, fallback: '0.2'}),
    ...readings('found'), ...readings('left'),
    text(input.tag, 'tag'), text(input.technician, 'technician'), text(input.referenceModel, 'referenceModel'),
    text(input.referenceSerial, 'referenceSerial'), text(input.referenceDue, 'referenceDue'),
  ];
}

// The local moment a record is made, as its date and time show it.
export function localMoment(date = new Date()) {
  return {year: date.getFullYear(), month: date.getMonth() + 1, day: date.getDate(), hour: date.getHours(),
          minute: date.getMinutes()};
}

// The run settings of a tag list as the core reads them.
function settingsTexts({lang = 'en', bandwidth = '10kHz', decimalSeparator = '.'} = {}) {
  return [fieldText(lang, 'lang'), fieldText(bandwidth, 'bandwidth'), fieldText(decimalSeparator, 'decimalSeparator')];
}

export default async function createCx7(moduleOptions = {}) {
  const core = await createCx7Core(await nodeOptions(moduleOptions));
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const sizes = core._malloc(4 * FIELD_COUNT);

  // A text as UTF-8 at `at`; the bytes written. Entries are mostly ASCII,
  // which a plain loop writes faster than a TextEncoder call.
  function writeUtf8(text, heap, at) {
    for (let i = 0; i < text.length; ++i) {
      const unit = text.charCodeAt(i);
      if (unit >= 0x80) return encoder.encodeInto(text, heap.subarray(at, at + 3 * text.length)).written;
      heap[at + i] = unit;
    }
    return text.length;
  }

  // Copies the texts into the core's scratch buffer, one after the other,
  // with their byte lengths in `sizes`; the length of the first is returned.
  function pass(texts) {
    let room = 0;
    for (const t of texts) room += 3 * t.length;  // UTF-8 takes at most 3 bytes per UTF-16 unit
    let at = core._cx7_scratch(room);
    const heap = core.HEAPU8;  // after the call: the memory may have grown
    const lengths = core.HEAPU32;
    texts.forEach((t, i) => {
      const n = writeUtf8(t, heap, at);
      lengths[(sizes >> 2) + i] = n;
      at += n;
    });
    return lengths[sizes >> 2];
  }

  // Texts and byte arrays one after the other in the scratch buffer, their
  // lengths in the core's size array, followed by `extra` numbers; the size
  // array's address.
  function passMany(parts, extra = []) {
    const count = parts.length + extra.length;
    const sizePointer = core._cx7_sizes(count);
    let room = 0;
    for (const part of parts) room += typeof part === 'string' ? 3 * part.length : part.length;
    let at = core._cx7_scratch(room);
    const heap = core.HEAPU8;  // after both calls: the memory may have grown
    const lengths = core.HEAPU32.subarray(sizePointer >> 2, (sizePointer >> 2) + count);
    parts.forEach((part, i) => {
      let n = part.length;
      if (typeof part === 'string') n = writeUtf8(part, heap, at);
      else heap.set(part, at);
      lengths[i] = n;
      at += n;
    });
    lengths.set(extra, parts.length);
    return {pointer: sizePointer, count};
  }

  function answer(pointer, what) {
    const start = pointer || core._cx7_refusal();
    const text = decoder.decode(core.HEAPU8.subarray(start, start + core._cx7_answer_size()));
    if (!pointer) throw new TypeError(`${what}: ${text}`);
    return text;
  }

  // An answer as bytes (a file in the list's encoding), copied out.
  function answerBytes(pointer, what) {
    if (!pointer) answer(pointer, what);
    return core.HEAPU8.slice(pointer, pointer + core._cx7_answer_size());
  }

  const api = {
    // The exact text of the answer, without a final line feed.
    calculateJson(request, {matrix = false} = {}) {
      pass(requestTexts(request));
      return answer(core._cx7_calculate(sizes, matrix ? 1 : 0), 'calculate');
    },
    calculate(request, options) {
      return JSON.parse(api.calculateJson(request, options));
    },
    decodeJson(switches) {
      return answer(core._cx7_decode(pass([String(switches)])), 'decode');
    },
    decode(switches) {
      return JSON.parse(api.decodeJson(switches));
    },
    // The settings of a switch code in words, as `cx7 --decode` prints them
    // below its switch blocks.
    decodeText(switches, lang = 'en') {
      return answer(core._cx7_decode_text(pass([String(switches)]), lang === 'de' ? 1 : 0), 'decodeText');
    },
    // The fixed texts of the window and the report in one language.
    texts(lang = 'en') {
      return JSON.parse(answer(core._cx7_texts(lang === 'de' ? 1 : 0), 'texts'));
    },

    // The check record of a request's result, made at `moment` (local time,
    // localMoment()): the exact text of cx7 --check --json's "check" (null
    // when the request has no setting). input: {tolerance, falling, found:
    // [9 texts], left: [9 texts], tag, technician, referenceModel,
    // referenceSerial, referenceDue}.
    checkJson(request, input = {}, moment = localMoment()) {
      const {pointer} = passMany([...requestTexts(request), ...checkTexts(input)]);
      const {year, month, day, hour, minute} = moment;
      return answer(core._cx7_check(pointer, input.falling ? 1 : 0, year, month, day, hour, minute), 'check');
    },
    check(request, input, moment) {
      return JSON.parse(api.checkJson(request, input, moment));
    },
    // The texts the dialog and the printed page show of the record made
    // last: cells, verdict and traceability lines, chosen ranges, switches.
    // printedDate: the date as the printed page's header writes it.
    checkView(printedDate = '') {
      pass([String(printedDate)]);
      return JSON.parse(answer(core._cx7_check_view(encoder.encode(String(printedDate)).length), 'checkView'));
    },
    // The rows of a check record for a project's tag (`tag`: the columns of
    // its row in the file; `project`: language, bandwidth, decimal
    // separator), with its id and UTC moment: {record, points, warnings},
    // each keyed by its table's columns.
    projectRecord(tag, project, input, {id, utc, moment, adjusted = false}) {
      const t = (value) => String(value ?? '');
      const {pointer} = passMany([
        t(tag.tag), t(tag.in_min), t(tag.in_max), t(tag.in_unit), t(tag.out_min), t(tag.out_max), t(tag.out_unit),
        t(tag.bandwidth), t(project.language), t(project.bandwidth), t(project.decimal_separator), t(id), t(utc),
        ...checkTexts(input)]);
      const {year, month, day, hour, minute} = moment;
      return JSON.parse(answer(core._cx7_project_record(pointer, input.falling ? 1 : 0, adjusted ? 1 : 0, year, month,
                                                        day, hour, minute), 'projectRecord'));
    },
    // A new project of the tag list read last, by the desktop's rules of
    // an import: the rows of a new project file, each keyed by its table's
    // columns ({project, list_columns, tags, events, summary}). settings:
    // the project's lang, bandwidth and decimal separator; source: the
    // list's file name and sheet; `at` a Date.
    projectNew(settings, {file = '', sheet = '', tolerance = ''} = {}, at = new Date()) {
      const {pointer} = passMany([...settingsTexts(settings), String(tolerance), String(file), String(sheet)]);
      const {year, month, day, hour, minute} = localMoment(at);
      return JSON.parse(answer(core._cx7_project_new(pointer, at.getTime(), year, month, day, hour, minute),
                               'projectNew'));
    },
    projectTexts(lang = 'en') {
      return JSON.parse(answer(core._cx7_project_texts(lang === 'de' ? 1 : 0), 'projectTexts'));
    },
    recordTexts(lang = 'en') {
      return JSON.parse(answer(core._cx7_record_texts(lang === 'de' ? 1 : 0), 'recordTexts'));
    },

    // A tag list from a CSV file's bytes (Uint8Array), read and evaluated:
    // {problem: 'none', summary, rows: [...]} or {problem, message}.
    readTagList(bytes, settings) {
      const {pointer} = passMany([bytes, ...settingsTexts(settings)]);
      return JSON.parse(answer(core._cx7_tags_read_csv(pointer), 'readTagList'));
    },
    // The same from a workbook's sheet: rows [{number, cells: [texts]}] in
    // ascending order of their numbers (from 1).
    readTagRows(rows, settings) {
      const encoded = rows.map((row) => row.cells.map((cell) => encoder.encode(String(cell))));
      let total = 0;
      const layout = [rows.length];
      rows.forEach((row, r) => {
        layout.push(row.number, encoded[r].length);
        for (const cell of encoded[r]) {
          layout.push(cell.length);
          total += cell.length;
        }
      });
      const cells = new Uint8Array(total);
      let at = 0;
      for (const cell of encoded.flat()) {
        cells.set(cell, at);
        at += cell.length;
      }
      const {pointer, count} = passMany([...settingsTexts(settings), cells], layout);
      return JSON.parse(answer(core._cx7_tags_read_rows(pointer, count), 'readTagRows'));
    },
    // Every row of the list as cx7 --tags --json writes it, each line with
    // its line feed.
    tagsJson() {
      return answer(core._cx7_tags_json(), 'tagsJson');
    },
    tagRow(index) {
      return JSON.parse(answer(core._cx7_tags_row_json(index), 'tagRow'));
    },
    // The results file as cx7 --tags --csv writes it, as bytes.
    tagsCsv() {
      return answerBytes(core._cx7_tags_csv(), 'tagsCsv');
    },
    // The same results as rows of cells, for a workbook.
    tagsTableCells() {
      return JSON.parse(answer(core._cx7_tags_table_cells(), 'tagsTableCells')).rows;
    },
    tagsTexts(lang = 'en') {
      return JSON.parse(answer(core._cx7_tags_texts(lang === 'de' ? 1 : 0), 'tagsTexts'));
    },
  };
  return api;
}
