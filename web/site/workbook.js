// Workbooks in the page: the first sheet of an .xlsx (Office Open XML) or
// .ods (OpenDocument) file as rows of cell texts for the tag lists' reader
// in the core, and the results written as an .xlsx whose every cell is
// text (so switch codes keep their leading zeros).
//
// The archive is fflate's (unzipSync, zipSync); the XML the browser's own
// DOMParser. The cells become texts as the desktop program's reader makes
// them: numbers in their shortest form, dates as ISO dates, booleans as
// TRUE/FALSE. A hostile file is refused with a reason before it can take
// much memory: every part's unpacked size is bounded before it is unpacked,
// a document type declaration (entity expansion) is refused, and so are
// rows, columns and cells beyond what a spreadsheet holds.
import {strToU8, unzipSync, zipSync} from './fflate.js';

export const LIMITS = {
  partBytes: 64 << 20,    // one part unpacked
  totalBytes: 128 << 20,  // all parts read
  parts: 10000,
  columns: 1000,          // as a CSV list may have
  rows: 1048576,
  cells: 4000000,         // kept, blanks before a value included
  cellCharacters: 32767,  // what a spreadsheet cell holds
};

const MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const RELATIONSHIPS = 'http://schemas.openxmlformats.org/package/2006/relationships';
const OFFICE = 'urn:oasis:names:tc:opendocument:xmlns:office:1.0';
const TABLE = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0';
const TEXT = 'urn:oasis:names:tc:opendocument:xmlns:text:1.0';
const ODS_MIME = 'application/vnd.oasis.opendocument.spreadsheet';

// Why a workbook was refused: `reason` names a text of WEB_TEXTS, `values`
// fill its placeholders.
export class WorkbookRefusal extends Error {
  constructor(reason, values = {}) {
    super(reason);
    this.reason = reason;
    this.values = values;
  }
}

const refuse = (reason, values) => {
  throw new WorkbookRefusal(reason, values);
};

export function looksLikeWorkbook(bytes) {
  const starts = (magic) => magic.every((b, i) => bytes[i] === b);
  return starts([0x50, 0x4b, 0x03, 0x04]) || starts([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]);
}

// ---- the archive ----

// The parts asked for, each unpacked only when its size (as the archive
// states it, which bounds what fflate writes) is within the limits.
function unpack(bytes, wanted) {
  if (bytes[0] === 0xd0 && bytes[1] === 0xcf) refuse('workbookOldOrEncrypted');
  let parts = 0;
  let total = 0;
  let files;
  try {
    files = unzipSync(bytes, {
      filter(file) {
        if (++parts > LIMITS.parts) refuse('workbookTooManyParts', {N: LIMITS.parts});
        if (!wanted(file.name)) return false;
        if (file.originalSize > LIMITS.partBytes) refuse('workbookPartTooLarge', {F: file.name, N: LIMITS.partBytes >> 20});
        total += file.originalSize;
        if (total > LIMITS.totalBytes) refuse('workbookPartTooLarge', {F: file.name, N: LIMITS.totalBytes >> 20});
        return true;
      },
    });
  } catch (e) {
    if (e instanceof WorkbookRefusal) throw e;
    refuse(looksLikeWorkbook(bytes) ? 'workbookDamaged' : 'workbookNotZip', {R: e.message});
  }
  return files;
}

const decoder = new TextDecoder();

// A part as an XML document; no document type (it could define entities
// that expand without end), nothing malformed.
function xml(files, name, {required = true} = {}) {
  const bytes = files[name];
  if (!bytes) return required ? refuse('workbookPartMissing', {F: name}) : null;
  const text = decoder.decode(bytes);
  if (/<!DOCTYPE/i.test(text)) refuse('workbookDoctype', {F: name});
  const doc = new DOMParser().parseFromString(text, 'application/xml');
  const error = doc.getElementsByTagName('parsererror')[0];
  if (error) refuse('workbookXml', {F: name, R: error.textContent.trim().split('\n')[0]});
  return doc;
}

const elements = (node, ns, name) => [...node.getElementsByTagNameNS(ns, name)];

// ---- cell values, as the desktop program's reader writes them ----

// The shortest text that reads back as the same double, as C++'s to_chars
// writes it ("0.1", "1e+20", "1.5e-07"); the text itself when it is none.
export function numberText(text) {
  if (!/^-?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(text)) return text;
  const value = Number(text);
  if (!Number.isFinite(value)) return text;
  if (value === 0) return Object.is(value, -0) ? '-0' : '0';
  const sign = value < 0 ? '-' : '';
  const [mantissa, exponentText] = Math.abs(value).toExponential().split('e');
  const digits = mantissa.replace('.', '');
  const exponent = Number(exponentText);
  const scientific = `${digits[0]}${digits.length > 1 ? `.${digits.slice(1)}` : ''}e${exponent < 0 ? '-' : '+'}` +
                     String(Math.abs(exponent)).padStart(2, '0');
  let fixed;
  if (exponent >= digits.length - 1) fixed = digits + '0'.repeat(exponent - digits.length + 1);
  else if (exponent >= 0) fixed = `${digits.slice(0, exponent + 1)}.${digits.slice(exponent + 1)}`;
  else fixed = `0.${'0'.repeat(-exponent - 1)}${digits}`;
  return sign + (scientific.length < fixed.length ? scientific : fixed);
}

const two = (n) => String(n).padStart(2, '0');

function clock(seconds) {
  const h = Math.floor(seconds / 3600);
  const m = Math.floor(seconds / 60) % 60;
  const s = seconds % 60;
  return s ? `${two(h)}:${two(m)}:${two(s)}` : `${two(h)}:${two(m)}`;
}

// A spreadsheet's serial date: "2026-05-04", "09:30", "2026-05-04 09:30".
export function serialDateText(text, kind, date1904) {
  const serial = Number(text);
  if (!/^-?[\d.]+([eE][+-]?\d+)?$/.test(text) || !(serial >= 0) || serial > 2958465) return numberText(text);
  let days = Math.trunc(serial);
  let seconds = Math.trunc((serial - days) * 86400 + 0.5);
  if (seconds >= 86400) {
    ++days;
    seconds -= 86400;
  }
  if (kind === 'time') return clock(seconds);
  // Day 0 is 1899-12-30 (1900 system: day 60 is the 29 February 1900 that
  // never was, so days before it are one off) or 1904-01-01.
  let fromEpoch = date1904 ? -24107 + days : -25569 + days + (days < 61 ? 1 : 0);
  if (!date1904 && days === 60) fromEpoch = -25569 + 60;  // shown as 1900-02-28
  const d = new Date(fromEpoch * 86400000);
  const date = `${String(d.getUTCFullYear()).padStart(4, '0')}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())}`;
  return kind === 'date' || seconds === 0 ? date : `${date} ${clock(seconds)}`;
}

function builtInFormatKind(id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58)) return 'date';
  if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47)) return 'time';
  return id === 22 ? 'datetime' : null;
}

// A format code shows a date when it has y or d, a time when it has h or s,
// outside quotes, brackets and escaped characters.
export function customFormatKind(code) {
  let date = false;
  let time = false;
  for (let i = 0; i < code.length; ++i) {
    const c = code[i];
    if (c === '"') {
      const close = code.indexOf('"', i + 1);
      if (close < 0) break;
      i = close;
    } else if (c === '[') {
      const close = code.indexOf(']', i + 1);
      if (close < 0) break;
      if (['h', 'hh', 'm', 'mm', 's', 'ss'].includes(code.slice(i + 1, close))) time = true;
      i = close;
    } else if (c === '\\' || c === '_' || c === '*') {
      ++i;
    } else if ('yYdD'.includes(c)) {
      date = true;
    } else if ('hHsS'.includes(c)) {
      time = true;
    }
  }
  if (date && time) return 'datetime';
  return date ? 'date' : time ? 'time' : null;
}

// Office Open XML writes characters XML cannot hold as _xHHHH_.
function unescapeOoxml(text) {
  return text.replace(/_x([0-9A-Fa-f]{4})_/g, (all, hex) => {
    const code = parseInt(hex, 16);
    return code >= 0xd800 && code <= 0xdfff ? all : String.fromCharCode(code);
  });
}

// The text of the <t> elements below an item, phonetic runs left out.
function runText(item) {
  let text = '';
  for (const t of item.getElementsByTagNameNS(MAIN, 't')) {
    if (!t.parentElement.closest('rPh')) text += t.textContent;
  }
  return text;
}

// ---- the sheet being read ----

class SheetBuilder {
  constructor(name) {
    this.name = name;
    this.rows = new Map();
    this.cells = 0;
  }

  // A value at row and column (both from 1).
  put(row, column, text) {
    if (text === '') return;
    if (row < 1 || row > LIMITS.rows) refuse('workbookTooManyRows', {S: this.name, N: row, M: LIMITS.rows});
    if (column < 1 || column > LIMITS.columns) refuse('workbookTooManyColumns', {S: this.name, N: column, M: LIMITS.columns});
    if ([...text].length > LIMITS.cellCharacters) refuse('workbookCellTooLong', {S: this.name, N: row, M: LIMITS.cellCharacters});
    let cells = this.rows.get(row);
    if (!cells) this.rows.set(row, cells = []);
    if (column > cells.length) {
      this.cells += column - cells.length;
      if (this.cells > LIMITS.cells) refuse('workbookTooManyCells', {S: this.name, N: LIMITS.cells});
      while (cells.length < column) cells.push('');
    }
    cells[column - 1] = text;
  }

  // Rows with at least one value, ascending: [{number, cells}].
  result() {
    return {sheet: this.name, rows: [...this.rows.entries()].sort((a, b) => a[0] - b[0])
      .map(([number, cells]) => ({number, cells}))};
  }
}

// "BC12": column 55, row 12; zeros for what is no reference.
function referenceOf(text) {
  const match = /^([A-Za-z]{1,3})(\d*)$/.exec(text ?? '');
  if (!match) return {column: 0, row: 0};
  let column = 0;
  for (const c of match[1].toUpperCase()) column = column * 26 + c.charCodeAt(0) - 64;
  return {column, row: Number(match[2]) || 0};
}

function count(value, fallback = 1) {
  const n = Number(value);
  return Number.isInteger(n) && n > 0 ? n : fallback;
}

// ---- Office Open XML ----

function resolvePart(folder, target) {
  const parts = [];
  for (const piece of (target.startsWith('/') ? target.slice(1) : folder + target).split('/')) {
    if (piece === '..') parts.pop();
    else if (piece && piece !== '.') parts.push(piece);
  }
  return parts.join('/');
}

const folderOf = (part) => part.slice(0, part.lastIndexOf('/') + 1);

function relationships(files, part, required) {
  const name = `${folderOf(part)}_rels/${part.slice(part.lastIndexOf('/') + 1)}.rels`;
  const doc = xml(files, name, {required});
  if (!doc) return [];
  return elements(doc, RELATIONSHIPS, 'Relationship').map((r) => ({
    id: r.getAttribute('Id'), type: (r.getAttribute('Type') ?? '').split('/').pop(), target: r.getAttribute('Target') ?? '',
  }));
}

function dateKinds(styles) {
  if (!styles) return [];
  const custom = new Map(elements(styles, MAIN, 'numFmt').map((f) => [count(f.getAttribute('numFmtId'), 0),
                                                                   customFormatKind(f.getAttribute('formatCode') ?? '')]));
  const cellXfs = elements(styles, MAIN, 'cellXfs')[0];
  if (!cellXfs) return [];
  return elements(cellXfs, MAIN, 'xf').map((xf) => {
    const id = count(xf.getAttribute('numFmtId'), 0);
    return custom.has(id) ? custom.get(id) : builtInFormatKind(id);
  });
}

function xlsxValue(c, strings, kinds, date1904) {
  const type = c.getAttribute('t') ?? '';
  if (type === 'inlineStr') {
    const is = c.getElementsByTagNameNS(MAIN, 'is')[0];
    return is ? unescapeOoxml(runText(is)) : '';
  }
  const v = c.getElementsByTagNameNS(MAIN, 'v')[0]?.textContent ?? '';
  if (type === 's') return strings[Number(v)] ?? '';
  if (type === 'str') return unescapeOoxml(v);
  if (type === 'b') return v === '1' ? 'TRUE' : v === '0' ? 'FALSE' : v;
  if (type === 'e') return v;
  if (type === 'd') return v.endsWith('T00:00:00') && v.length > 10 ? v.slice(0, 10) : v;
  if (v === '') return v;
  const kind = kinds[count(c.getAttribute('s'), 0)] ?? null;
  return kind ? serialDateText(v, kind, date1904) : numberText(v);
}

function readXlsx(files) {
  const root = relationships(files, '', false);  // _rels/.rels
  const office = root.find((r) => r.type === 'officeDocument');
  const workbookPart = office ? resolvePart('', office.target) : 'xl/workbook.xml';
  const workbook = xml(files, workbookPart);
  const sheets = elements(workbook, MAIN, 'sheet');
  if (sheets.length === 0) refuse('workbookNoSheets');
  const pr = elements(workbook, MAIN, 'workbookPr')[0];
  const date1904 = ['1', 'true'].includes(pr?.getAttribute('date1904'));
  const rels = relationships(files, workbookPart, true);
  const sheet = sheets[0];
  const name = sheet.getAttribute('name') ?? '';
  const id = sheet.getAttributeNS('http://schemas.openxmlformats.org/officeDocument/2006/relationships', 'id');
  const target = rels.find((r) => r.id === id);
  if (!target) refuse('workbookPartMissing', {F: name});
  const folder = folderOf(workbookPart);
  const part = (type) => rels.find((r) => r.type === type);
  const sharedStrings = part('sharedStrings') && xml(files, resolvePart(folder, part('sharedStrings').target), {required: false});
  const strings = sharedStrings ? elements(sharedStrings, MAIN, 'si').map((si) => unescapeOoxml(runText(si))) : [];
  const styles = part('styles') && xml(files, resolvePart(folder, part('styles').target), {required: false});
  const kinds = dateKinds(styles);
  const data = xml(files, resolvePart(folder, target.target));
  const builder = new SheetBuilder(name);
  let row = 0;
  for (const r of elements(data, MAIN, 'row')) {
    row = r.hasAttribute('r') ? count(r.getAttribute('r'), row + 1) : row + 1;
    let column = 0;
    for (const c of r.children) {
      if (c.localName !== 'c') continue;
      const at = referenceOf(c.getAttribute('r'));
      column = at.column > 0 ? at.column : column + 1;
      if (at.row > 0) row = at.row;
      builder.put(Math.max(row, 1), column, xlsxValue(c, strings, kinds, date1904));
    }
  }
  return builder.result();
}

// ---- OpenDocument ----

function odsDateText(value) {
  if (value.length >= 19 && value[10] === 'T') {
    const time = value.slice(11, 19);
    const date = value.slice(0, 10);
    if (time === '00:00:00') return date;
    return `${date} ${time.slice(6, 8) === '00' ? time.slice(0, 5) : time}`;
  }
  return value;
}

// The text of a cell's paragraphs, one line each; notes left out.
function paragraphText(cell) {
  const lines = [];
  for (const p of cell.getElementsByTagNameNS(TEXT, 'p')) {
    if (p.closest('annotation')) continue;
    let line = '';
    const walk = [p.firstChild];
    while (walk.length) {
      const node = walk.pop();
      if (!node) continue;
      walk.push(node.nextSibling);
      if (node.nodeType === Node.TEXT_NODE) {
        line += node.data;
      } else if (node.namespaceURI === TEXT && node.localName === 's') {
        line += ' '.repeat(Math.min(count(node.getAttributeNS(TEXT, 'c')), 1024));
      } else if (node.namespaceURI === TEXT && node.localName === 'tab') {
        line += '\t';
      } else if (node.namespaceURI === TEXT && node.localName === 'line-break') {
        line += '\n';
      } else if (node.localName !== 'annotation') {
        walk.push(node.firstChild);
      }
    }
    lines.push(line);
  }
  return lines.join('\n');
}

function odsValue(cell) {
  const type = cell.getAttributeNS(OFFICE, 'value-type') ?? '';
  if (['float', 'percentage', 'currency'].includes(type)) {
    const value = cell.getAttributeNS(OFFICE, 'value') ?? '';
    return value === '' ? paragraphText(cell) : numberText(value);
  }
  if (type === 'date' && cell.getAttributeNS(OFFICE, 'date-value')) return odsDateText(cell.getAttributeNS(OFFICE, 'date-value'));
  if (type === 'boolean' && cell.getAttributeNS(OFFICE, 'boolean-value')) {
    return cell.getAttributeNS(OFFICE, 'boolean-value') === 'true' ? 'TRUE' : 'FALSE';
  }
  return paragraphText(cell);
}

function readOds(files) {
  const content = xml(files, 'content.xml');
  const table = elements(content, TABLE, 'table')[0];
  if (!table) refuse('workbookNoSheets');
  const builder = new SheetBuilder(table.getAttributeNS(TABLE, 'name') ?? '');
  let row = 1;
  for (const r of elements(table, TABLE, 'table-row')) {
    if (r.parentElement.closest('table-cell') || row > LIMITS.rows) continue;  // a table inside a cell
    const rowRepeat = count(r.getAttributeNS(TABLE, 'number-rows-repeated'));
    const cells = [];
    let column = 1;
    for (const cell of r.children) {
      if (cell.localName !== 'table-cell' && cell.localName !== 'covered-table-cell') continue;
      const repeat = count(cell.getAttributeNS(TABLE, 'number-columns-repeated'));
      const value = odsValue(cell);
      if (value === '') {
        column = Math.min(column + repeat, LIMITS.columns + 1);
        continue;
      }
      if (column + repeat - 1 > LIMITS.columns) refuse('workbookTooManyColumns', {S: builder.name, N: column + repeat - 1, M: LIMITS.columns});
      for (let k = 0; k < repeat; ++k) cells.push([column++, value]);
    }
    if (cells.length) {
      if (row + rowRepeat - 1 > LIMITS.rows) refuse('workbookTooManyRows', {S: builder.name, N: row + rowRepeat - 1, M: LIMITS.rows});
      for (let k = 0; k < rowRepeat; ++k) for (const [column, value] of cells) builder.put(row + k, column, value);
    }
    row = Math.min(row + rowRepeat, LIMITS.rows + 1);
  }
  return builder.result();
}

// The first sheet of a workbook's bytes: {sheet, rows: [{number, cells}]}.
// Throws a WorkbookRefusal when it cannot be read.
export function readWorkbook(bytes) {
  const wanted = (name) => name === 'mimetype' || name === 'content.xml' || name === '[Content_Types].xml' ||
                           name.endsWith('.rels') || name.startsWith('xl/');
  const files = unpack(bytes, wanted);
  const mime = files.mimetype ? decoder.decode(files.mimetype).trim() : '';
  if (mime === ODS_MIME || (files['content.xml'] && !files['[Content_Types].xml'])) return readOds(files);
  if (files['[Content_Types].xml'] || files['xl/workbook.xml']) return readXlsx(files);
  return refuse('workbookNotZip');
}

// ---- writing ----

// Text for XML: the five characters XML reserves, and what it cannot hold
// at all (control characters) as _xHHHH_, as spreadsheets write it; a
// literal "_x" that would read as such an escape is escaped itself.
function xmlText(text) {
  return text.replace(/_(?=x[0-9A-Fa-f]{4}_)/g, '_x005F_')
    .replace(/[\u0000-\u0008\u000b\u000c\u000e-\u001f\ufffe\uffff]/g,
             (c) => `_x${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0')}_`)
    .replace(/[<>&"]/g, (c) => ({'<': '&lt;', '>': '&gt;', '&': '&amp;', '"': '&quot;'})[c]);
}

function columnName(index) {
  let name = '';
  for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26)) name = String.fromCharCode(65 + ((n - 1) % 26)) + name;
  return name;
}

// rows: arrays of texts, the first the header; every cell is written as
// text. The header row stays in view when scrolling.
export function writeXlsx(rows, sheetName = 'Results', headerRow = 1) {
  const sheetRows = rows.map((cells, r) => {
    const written = cells.map((cell, c) => (cell === '' ? '' :
      `<c r="${columnName(c)}${r + 1}" t="inlineStr"><is><t xml:space="preserve">${xmlText(cell)}</t></is></c>`));
    return `<row r="${r + 1}">${written.join('')}</row>`;
  });
  const pane = headerRow > 0
    ? `<sheetViews><sheetView workbookViewId="0"><pane ySplit="${headerRow}" topLeftCell="A${headerRow + 1}" ` +
      'activePane="bottomLeft" state="frozen"/></sheetView></sheetViews>'
    : '';
  const declaration = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n';
  const parts = {
    '[Content_Types].xml': `${declaration}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
      '<Default Extension="xml" ContentType="application/xml"/>' +
      '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>' +
      '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' +
      '</Types>',
    '_rels/.rels': `${declaration}<Relationships xmlns="${RELATIONSHIPS}">` +
      '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>' +
      '</Relationships>',
    'xl/workbook.xml': `${declaration}<workbook xmlns="${MAIN}" ` +
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">' +
      `<sheets><sheet name="${xmlText(sheetName.slice(0, 31))}" sheetId="1" r:id="rId1"/></sheets></workbook>`,
    'xl/_rels/workbook.xml.rels': `${declaration}<Relationships xmlns="${RELATIONSHIPS}">` +
      '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>' +
      '</Relationships>',
    'xl/worksheets/sheet1.xml': `${declaration}<worksheet xmlns="${MAIN}">${pane}<sheetData>${sheetRows.join('')}` +
      '</sheetData></worksheet>',
  };
  return zipSync(Object.fromEntries(Object.entries(parts).map(([name, text]) => [name, strToU8(text)])), {level: 6});
}
