// Tag lists in the WebAssembly core against the native cx7: generated lists
// (two-column and six-column forms, title rows, blank lines, quoted fields,
// duplicate and missing tags, bandwidth cells, cells that do not read, every
// delimiter, line break and encoding the reader knows) and the reader's own
// fixtures, read by the module from their bytes. Each row must be byte for
// byte the line of `cx7 --tags FILE --json`, the results file the bytes of
// `--csv`, and a list cx7 refuses refused with the same message. The same
// lists given as a workbook's rows (readTagRows) must give the same rows.
//   node taglist_agreement.mjs CX7_BINARY CX7_MJS FIXTURE_DIR [COUNT] [START]
import {mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import {difference, runOnce} from './native.mjs';
import {generator, requests as requestSource} from './requests.mjs';

const [binary, modulePath, fixtureDir, countText = '40', startText = '20260301'] = process.argv.slice(2);
if (!binary || !modulePath || !fixtureDir) {
  console.error('usage: node taglist_agreement.mjs CX7_BINARY CX7_MJS FIXTURE_DIR [COUNT] [START]');
  process.exit(2);
}
const COUNT = Number(countText);
const source = requestSource(Number(startText));
const {next, pick} = generator(Number(startText) + 1);

const SPAN_SEPARATORS = ['-', '…', '..', ' - ', ' bis ', ' to '];
const ODD_CELLS = ['', 'four…20 mA', '4…20', '4-20 kV', '±10 V', '20…4 mA', '-10-10 V', '4…20 mA;x', '=1+2', '1e3…2e3 mV',
                   '0,5…2,5 mA', '"4…20 mA"'];
const DESCRIPTIONS = ['Durchfluss Kühlwasser', 'Pumpe P1, Motorstrom', 'Temperatur "Zulauf"', 'Ölstand', '',
                      'Naïve café ✓'];
// A quoted cell over two lines, in some lists only.
const TWO_LINES = 'Zeile\nzwei';

function spanText(min, max, unit, separator) {
  return `${min}${pick(SPAN_SEPARATORS)}${max} ${unit}`.replaceAll('.', separator === ',' ? ',' : '.');
}

function tagRow(index, sixColumns, separator, twoLines) {
  const r = source.plant();
  const tag = next() < 0.05 ? '' : next() < 0.06 ? 'FT-001' : `${pick(['FT', 'TT', 'PT', 'LT'])}-${100 + index}`;
  const description = twoLines && next() < 0.2 ? TWO_LINES : pick(DESCRIPTIONS);
  const bandwidth = pick(['', '', '10Hz', '10kHz', '< 10 Hz', '> 10 KHZ', 'fast']);
  if (sixColumns) {
    const cell = (v) => (separator === ',' ? v.replace('.', ',') : v);
    const odd = next() < 0.1;
    return [tag, description, cell(r.inMin), odd ? 'x' : cell(r.inMax), r.inUnit, cell(r.outMin), cell(r.outMax),
            next() < 0.05 ? 'kV' : r.outUnit, bandwidth];
  }
  const input = next() < 0.1 ? pick(ODD_CELLS) : spanText(r.inMin, r.inMax, r.inUnit, separator);
  return [tag, description, input, spanText(r.outMin, r.outMax, r.outUnit, separator), bandwidth];
}

function csvField(text, delimiter) {
  return /["\r\n]/.test(text) || text.includes(delimiter) || next() < 0.05 ? `"${text.replaceAll('"', '""')}"` : text;
}

const ENCODINGS = ['utf8', 'utf8bom', 'utf16le', 'windows1252'];

function encode(text, encoding) {
  if (encoding === 'utf8') return Buffer.from(text, 'utf8');
  if (encoding === 'utf8bom') return Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text, 'utf8')]);
  if (encoding === 'utf16le') return Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]);
  // Windows-1252: the generator's characters beyond ASCII are all Latin-1.
  return Buffer.from(text.replace(/[^\u0000-\u00ff]/g, '?'), 'latin1');
}

// A list: its header, rows and format chosen at random; rows as arrays of
// cells, with the row number each would have on a sheet.
function makeList(index) {
  const sixColumns = next() < 0.3;
  const separator = pick(['.', ',']);
  const header = sixColumns
    ? pick([['Tag', 'Description', 'In min', 'In max', 'In unit', 'Out min', 'Out max', 'Out unit', 'Bandwidth'],
            ['Messstelle', 'Beschreibung', 'Eingang von', 'Eingang bis', 'Eingang Einheit', 'Ausgang von',
             'Ausgang bis', 'Ausgang Einheit', 'Grenzfrequenz']])
    : pick([['Tag', 'Description', 'Input', 'Output', 'Bandwidth'],
            ['PLT-Stelle', 'Bezeichnung', 'Messbereich', 'Ausgangsbereich', 'Grenzfrequenz']]);
  const rows = [];
  let number = 1;
  if (next() < 0.3) {
    rows.push({number: number++, cells: [`Tag list ${index}`]});
    number += Math.floor(next() * 2);
  }
  rows.push({number: number++, cells: header});
  const count = 1 + Math.floor(next() * (next() < 0.1 ? 300 : 25));
  const twoLines = next() < 0.15;
  for (let i = 0; i < count; ++i) {
    if (next() < 0.05) ++number;  // a blank line
    rows.push({number: number++, cells: tagRow(i, sixColumns, separator, twoLines)});
  }
  const delimiter = sixColumns && separator === ',' ? pick([';', '\t']) : pick([',', ';', '\t']);
  const lineBreak = pick(['\r\n', '\n', '\r']);
  return {rows, delimiter, lineBreak, encoding: pick(ENCODINGS), separator, lang: pick(['de', 'en'])};
}

function csvText({rows, delimiter, lineBreak}) {
  const lines = [];
  for (const row of rows) {
    while (lines.length < row.number - 1) lines.push('');
    lines.push(row.cells.map((cell) => csvField(cell, delimiter)).join(delimiter));
  }
  return lines.join(lineBreak) + lineBreak;
}

// Lists cx7 refuses, each for another reason.
const REFUSED = [
  ['empty.csv', Buffer.from(' \r\n\r\n')],
  ['no-tag-column.csv', Buffer.from('Name,Input,Output\r\nA,4-20 mA,0-10 V\r\n')],
  ['no-range-columns.csv', Buffer.from('Tag,Input\r\nA,4-20 mA\r\n')],
  ['no-rows.csv', Buffer.from('Tag,Input,Output\r\n')],
  ['unclosed-quote.csv', Buffer.from('Tag,Input,Output\r\nA,"4-20 mA,0-10 V\r\n')],
  ['nul.csv', Buffer.from('Tag,Input,Output\r\nA,4-20 mA\u0000,0-10 V\r\n')],
  ['column-twice.csv', Buffer.from('Tag,Input,Output,Tag\r\nA,4-20 mA,0-10 V,B\r\n')],
  ['bad-utf16.txt', Buffer.from([0xff, 0xfe, 0x54, 0x00, 0x00, 0xd8, 0x41])],
];

const {default: createCx7} = await import(pathToFileURL(resolve(modulePath)).href);
const cx7 = await createCx7();
const started = Date.now();
const folder = mkdtempSync(join(tmpdir(), 'cx7-tags-'));
const failures = [];
let rowsCompared = 0;

async function compareFile(name, bytes, {lang = 'en', separator = '.', rows} = {}) {
  const path = join(folder, name);
  const out = join(folder, `${name}.results`);
  writeFileSync(path, bytes);
  rmSync(out, {force: true});
  const native = await runOnce(binary, ['--lang', lang, '--decimal-separator', separator, '--tags', path, '--json',
                                        '--csv', out]);
  const settings = {lang, bandwidth: '10kHz', decimalSeparator: separator};
  const table = cx7.readTagList(new Uint8Array(bytes), settings);
  if (native.status === 65 || native.status === 66) {
    const message = native.stderr.replace(`cx7: ${path}: `, '').trimEnd();
    if (table.problem === 'none' || table.message !== message)
      failures.push(`${name}: cx7 refuses it with "${message}", the module gives ${JSON.stringify(table)}`);
    return;
  }
  if (table.problem !== 'none') {
    failures.push(`${name}: cx7 reads it (${native.status}), the module refuses it: ${table.message}`);
    return;
  }
  const expected = native.stdout.toString('utf8');
  const actual = cx7.tagsJson();
  if (actual !== expected) failures.push(`${name}: the rows as JSON\n${difference(expected, actual)}`);
  const csv = Buffer.from(cx7.tagsCsv());
  if (!csv.equals(readFileSync(out))) failures.push(`${name}: the results file differs from cx7's --csv`);
  rowsCompared += table.rows.length;
  if (rows) {
    // The same cells as a workbook's rows: the same rows, line for line.
    const fromRows = cx7.readTagRows(rows, settings);
    const rowsJson = fromRows.problem === 'none' ? cx7.tagsJson() : JSON.stringify(fromRows);
    if (rowsJson !== expected) failures.push(`${name}: read as a workbook's rows\n${difference(expected, rowsJson)}`);
  }
}

for (let i = 0; i < COUNT && failures.length < 10; ++i) {
  const list = makeList(i);
  const bytes = encode(csvText(list), list.encoding);
  // As a workbook's rows where each row is one line of the file (no cell
  // with a line break) and the cells are those of the file (1252 holds
  // fewer characters).
  const oneLineEach = list.rows.every((row) => row.cells.every((cell) => !/[\r\n]/.test(cell)));
  const rows = oneLineEach && list.encoding !== 'windows1252' ? list.rows : undefined;
  await compareFile(`generated-${i}.csv`, bytes, {lang: list.lang, separator: list.separator, rows});
}
for (const name of readdirSync(fixtureDir).filter((n) => /\.(csv|tsv|txt)$/.test(n)).sort()) {
  for (const lang of ['de', 'en']) await compareFile(name, readFileSync(join(fixtureDir, name)), {lang});
}
for (const [name, bytes] of REFUSED) await compareFile(name, bytes);
rmSync(folder, {recursive: true, force: true});

const seconds = ((Date.now() - started) / 1000).toFixed(1);
console.log(`${COUNT} generated tag lists, the reader's fixtures and ${REFUSED.length} refused lists ` +
            `(${rowsCompared} rows) in ${seconds} s`);
if (failures.length > 0) {
  console.error(`WebAssembly and native cx7 differ:\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('WebAssembly core and native cx7: identical tag lists, results files and refusals');
