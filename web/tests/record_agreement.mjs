// The check record of the WebAssembly core against the native cx7: for
// generated requests with readings as found and as left (near the expected
// outputs, at the bounds of the strict number grammar, empty), tolerances,
// falling points and traceability texts, the module's record must be byte
// for byte the "check" of `cx7 --check --json`, made at the same moment.
// cx7 refuses what the dialog marks (a reading that is no number, a refused
// tolerance), so only what cx7 takes is compared.
//   node record_agreement.mjs CX7_BINARY CX7_MJS [COUNT] [START]
import {resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import {difference, nativeAnswers} from './native.mjs';
import {generator, requests as requestSource} from './requests.mjs';

const [binary, modulePath, countText = '1500', startText = '20260504'] = process.argv.slice(2);
if (!binary || !modulePath) {
  console.error('usage: node record_agreement.mjs CX7_BINARY CX7_MJS [COUNT] [START]');
  process.exit(2);
}
const COUNT = Number(countText);
const source = requestSource(Number(startText));
const {next, pick} = generator(Number(startText) + 1);

const PERCENTS = [0, 25, 50, 75, 100, 75, 50, 25, 0];
// Numbers the strict grammar takes at its edges, and forms a meter shows.
const EDGES = ['0', '-0', '+0.000', '1E-300', '-1e-300', '9.99999999999999E299', '1234567890123456789012345678901234567.89',
               '5.001E0', '.5', '5.', ' 4.5 ', '+7', '-0.0001'];
const TEXTS = ['FT-101', 'Kessel 3 / Zulauf', 'M. Huber', 'Ünal Öztürk', 'µ-Meter', 'Fluke 754', '4711-0815', 'TT 1.2',
               'x'.repeat(48), '', ''];

function number(text, separator) {
  const value = Number(String(text).replace(',', '.'));
  return Number.isFinite(value) ? value : 0;
}

function readingText(expected, span, separator) {
  const r = next();
  if (r < 0.12) return '';
  if (r < 0.18) return pick(EDGES);
  const noise = (next() - 0.5) * span * pick([0.001, 0.004, 0.01, 0.05]);
  const text = (expected + noise).toFixed(pick([0, 1, 2, 3, 4, 6]));
  return separator === ',' ? text.replace('.', ',') : text;
}

function readings(request, falling) {
  const start = number(request.outMin);
  const end = number(request.outMax);
  const count = falling ? 9 : 5;
  const column = () => PERCENTS.slice(0, count).map((p) =>
    readingText(start + (p / 100) * (end - start), Math.abs(end - start) || 1, request.decimalSeparator));
  const found = next() < 0.9 ? column() : Array(count).fill('');
  const left = next() < 0.5 ? column() : Array(count).fill('');
  return {found, left};
}

// A due date some days before or after today, or none.
function dueDate() {
  if (next() < 0.4) return '';
  const day = new Date(Date.now() + Math.round((next() - 0.5) * 80) * 86400000);
  return `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, '0')}-${String(day.getDate()).padStart(2, '0')}`;
}

function makeCase() {
  const request = next() < 0.85 ? {...source.plant(), lang: pick(['de', 'en']), bandwidth: pick(['10Hz', '10kHz'])}
                                : source.next();
  if (request.decimalSeparator === undefined) request.decimalSeparator = '.';
  if (next() < 0.3 && request.lang === 'de') {
    request.decimalSeparator = ',';
    for (const key of ['inMin', 'inMax', 'outMin', 'outMax']) request[key] = request[key].replace('.', ',');
  }
  const falling = next() < 0.3;
  const tolerance = pick(['0.2', '0.2', '0.5', '0.001', '10', '1e-1', '0.25', '2']);
  const {found, left} = readings(request, falling);
  const input = {tolerance: request.decimalSeparator === ',' ? tolerance.replace('.', ',') : tolerance, falling,
                 found, left, tag: pick(TEXTS), technician: pick(TEXTS), referenceModel: pick(TEXTS),
                 referenceSerial: pick(TEXTS), referenceDue: dueDate()};
  return {request, input};
}

function nativeArguments({request: r, input}) {
  const args = ['--json', '--lang', r.lang, '--bandwidth', r.bandwidth, '--decimal-separator', r.decimalSeparator,
                '--check', '--tolerance', input.tolerance, '--as-found', input.found.join(';'),
                '--as-left', input.left.join(';'), '--tag', input.tag, '--technician', input.technician,
                '--reference', `${input.referenceModel};${input.referenceSerial};${input.referenceDue}`];
  // Every run has as many arguments: xargs hands them out by count.
  args.push(input.falling ? '--falling' : '--check');
  return [...args, '--', r.inMin, r.inMax, r.inUnit, r.outMin, r.outMax, r.outUnit];
}

// The "check" value of cx7's answer: its last field.
function checkOf(line) {
  const at = line.lastIndexOf(',"check":');
  return at < 0 ? undefined : line.slice(at + ',"check":'.length, -1);
}

const {default: createCx7} = await import(pathToFileURL(resolve(modulePath)).href);
const cx7 = await createCx7();
const started = Date.now();
const cases = Array.from({length: COUNT}, makeCase);
const answers = await nativeAnswers(binary, cases.map(nativeArguments));
const failures = [];
const verdicts = {};
cases.forEach((c, i) => {
  const expected = checkOf(answers[i] ?? '');
  if (expected === undefined) {
    if (failures.length < 10) failures.push(`cx7 gave no record for ${JSON.stringify(c)}: ${answers[i]}`);
    return;
  }
  let moment = {year: 2026, month: 5, day: 4, hour: 9, minute: 30};
  if (expected !== 'null') {
    const {date, time} = JSON.parse(expected);
    const [year, month, day] = date.split('-').map(Number);
    const [hour, minute] = time.split(':').map(Number);
    moment = {year, month, day, hour, minute};
  }
  const actual = cx7.checkJson(c.request, c.input, moment);
  const verdict = expected === 'null' ? 'none' : JSON.parse(expected).verdict;
  verdicts[verdict] = (verdicts[verdict] ?? 0) + 1;
  if (actual !== expected && failures.length < 10) failures.push(`${JSON.stringify(c)}\n${difference(expected, actual)}`);
});

// What the dialog shows besides: the cells and lines of the same record,
// for a case read both ways.
const good = {inMin: '4', inMax: '20', inUnit: 'mA', outMin: '0', outMax: '10', outUnit: 'V', lang: 'en',
              bandwidth: '10kHz', decimalSeparator: '.'};
const record = cx7.check(good, {found: ['0.002', '2.503', 'abc', '', '9.994'], tolerance: '0.2', tag: 'FT-101'});
const view = cx7.checkView('5/4/26');
const expectedView = {
  cells: [['0.002 V', '0.020 % pass'], ['2.503 V', '0.030 % pass'], ['unreadable', ''], ['', ''], ['9.994 V', '-0.060 % pass']],
  verdict: 'incomplete',
};
const cells = view.rows.map((row) => [row.found, row.errorFound]);
if (JSON.stringify(cells) !== JSON.stringify(expectedView.cells) || record.verdict !== expectedView.verdict)
  failures.push(`the view's cells ${JSON.stringify(cells)}, verdict ${record.verdict}`);
if (!view.printedTraceabilityLines.some((line) => line.endsWith('5/4/26 ' + record.time)))
  failures.push(`the printed date is not the header's: ${JSON.stringify(view.printedTraceabilityLines)}`);
if (view.printedTraceabilityLines.some((line) => line.includes('FT-101')))
  failures.push('the printed lines name the tag, which stands at the top of the page');

const seconds = ((Date.now() - started) / 1000).toFixed(1);
console.log(`${COUNT} check records (${JSON.stringify(verdicts)}) in ${seconds} s`);
if (failures.length > 0) {
  console.error(`WebAssembly and native cx7 differ:\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('WebAssembly core and native cx7: identical check records');
