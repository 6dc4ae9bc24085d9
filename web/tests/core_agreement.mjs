// The WebAssembly core against the native cx7: for generated requests (both
// languages, both decimal separators, both bandwidths, every unit, entries
// that read, that do not, and that lie outside the device's limits) the
// JSON text must be byte for byte what `cx7 --json` prints when the 96-pair
// table is asked for, and what `cx7 --batch` writes for the line (without
// "line") when it is not; both forms agree on every field they share. The
// same for `cx7 --decode --json` on switch codes.
//   node core_agreement.mjs CX7_BINARY CX7_MJS [COUNT] [START]
import {spawn} from 'node:child_process';
import {resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {isDeepStrictEqual} from 'node:util';

import {nativeAnswers as nativeRun, firstDifference} from './native.mjs';
import {requests as requestSource} from './requests.mjs';

const [binary, modulePath, countText = '20000', startText = '20240916'] = process.argv.slice(2);
if (!binary || !modulePath) {
  console.error('usage: node core_agreement.mjs CX7_BINARY CX7_MJS [COUNT] [START]');
  process.exit(2);
}
const COUNT = Number(countText);
const source = requestSource(Number(startText));
const next = source.random;

function arguments_(r) {
  return ['--json', '--lang', r.lang, '--bandwidth', r.bandwidth, '--decimal-separator', r.decimalSeparator, '--',
          r.inMin, r.inMax, r.inUnit, r.outMin, r.outMax, r.outUnit];
}

// cx7 --batch with the settings of the group, the lines on standard input.
function batchLines(settings, lines) {
  return new Promise((resolvePromise, reject) => {
    const cx7 = spawn(binary, ['--lang', settings.lang, '--bandwidth', settings.bandwidth, '--decimal-separator',
                               settings.decimalSeparator, '--batch', '-'],
                      {env: {...process.env, LC_ALL: 'C'}, stdio: ['pipe', 'pipe', 'inherit']});
    const chunks = [];
    cx7.stdout.on('data', (chunk) => chunks.push(chunk));
    cx7.on('error', reject);
    cx7.on('close', () => resolvePromise(Buffer.concat(chunks).toString('utf8').split('\n').slice(0, -1)));
    cx7.stdin.end(lines.map((line) => `${line}\n`).join(''));
  });
}

const ENTRY_FIELDS = ['inMin', 'inMax', 'inUnit', 'outMin', 'outMax', 'outUnit'];

// What cx7 --batch answers for each request a batch line can carry (no TAB,
// CR or LF in an entry), without its "line"; undefined for the others.
async function batchAnswers(list) {
  const groups = new Map();
  list.forEach((r, i) => {
    if (ENTRY_FIELDS.some((name) => /[\t\r\n]/.test(r[name]))) return;
    const key = `${r.lang} ${r.bandwidth} ${r.decimalSeparator}`;
    if (!groups.has(key)) groups.set(key, {settings: r, indexes: []});
    groups.get(key).indexes.push(i);
  });
  const answers = new Array(list.length);
  await Promise.all([...groups.values()].map(async ({settings, indexes}) => {
    const lines = await batchLines(settings, indexes.map((i) => ENTRY_FIELDS.map((name) => list[i][name]).join('\t')));
    indexes.forEach((i, k) => {
      answers[i] = lines[k].replace(/^\{"line":\d+,/, '{');
    });
  }));
  return answers;
}

const nativeAnswers = (argumentLists) => nativeRun(binary, argumentLists);

const {default: createCx7} = await import(pathToFileURL(resolve(modulePath)).href);
const cx7 = await createCx7();
const started = Date.now();
const failures = [];
const outcomes = {};

function compare(what, r, expected, actual) {
  if (actual === expected || failures.length >= 10) return;
  const at = firstDifference(actual, expected);
  failures.push(`${what} ${JSON.stringify(r)}\n  cx7:  …${expected.slice(Math.max(0, at - 40), at + 60)}\n` +
                `  wasm: …${actual.slice(Math.max(0, at - 40), at + 60)}`);
}

// The answer without the table, from the one with it: the shared fields,
// then the chosen candidate in place of the table and the candidate list.
function withoutMatrix(full) {
  const {matrix, candidates, ...shared} = full;
  return {...shared, chosen: candidates[full.index] ?? null};
}

const requests = Array.from({length: COUNT}, source.next);
const [expectedAnswers, batchExpected] = await Promise.all([nativeAnswers(requests.map(arguments_)),
                                                           batchAnswers(requests)]);
let batchCompared = 0;
requests.forEach((r, i) => {
  const full = cx7.calculateJson(r, {matrix: true});
  const lean = cx7.calculateJson(r);
  const status = /"status":"([a-z_]+)"/.exec(expectedAnswers[i])?.[1] ?? '?';
  outcomes[status] = (outcomes[status] ?? 0) + 1;
  compare('with the table:', r, expectedAnswers[i], full);
  if (batchExpected[i] !== undefined) {
    compare('without the table:', r, batchExpected[i], lean);
    ++batchCompared;
  }
  if (!isDeepStrictEqual(JSON.parse(lean), withoutMatrix(JSON.parse(full))) && failures.length < 10)
    failures.push(`with and without the table differ: ${JSON.stringify(r)}\n  ${full}\n  ${lean}`);
});
if (batchCompared < COUNT * 0.9) failures.push(`only ${batchCompared} of ${COUNT} requests fit a batch line`);

// Switch codes: those of real settings and arbitrary ones.
const codes = new Set(['000000000000000000', '111111111111111111', '111100000010011110']);
while (codes.size < 300) codes.add(Array.from({length: 18}, () => (next() < 0.5 ? '1' : '0')).join(''));
const codeList = [...codes];
const decoded = await nativeAnswers(codeList.map((code) => ['--json', '--decode', code]));
codeList.forEach((code, i) => {
  const expected = `${decoded[i]}\n`;
  const actual = `${cx7.decodeJson(code)}\n`;
  if (actual !== expected && failures.length < 20) failures.push(`decode ${code}\n  cx7:  ${expected}  wasm: ${actual}`);
});

// What cx7 refuses as a usage error, the module refuses with a TypeError.
const good = {inMin: '4', inMax: '20', inUnit: 'mA', outMin: '0', outMax: '10', outUnit: 'V'};
const refusals = [[() => cx7.calculate({...good, inUnit: 'kV'}), /unknown input unit 'kV'/],
                  [() => cx7.calculate({...good, outUnit: 'mV'}), /unknown output unit 'mV'/],
                  [() => cx7.calculate({...good, lang: 'fr'}), /de or en/],
                  [() => cx7.calculate({...good, bandwidth: '1kHz'}), /10Hz or 10kHz/],
                  [() => cx7.calculate({...good, decimalSeparator: '.,'}), /exactly one character/],
                  [() => cx7.decode('0101'), /18 characters/]];
for (const [call, reason] of refusals) {
  try {
    call();
    failures.push(`not refused: ${call}`);
  } catch (e) {
    if (!(e instanceof TypeError) || !reason.test(e.message)) failures.push(`refused wrongly: ${call}: ${e}`);
  }
}
if (cx7.calculate(good).status !== 'ok') failures.push('a good request after refusals does not work');

// The page places the labels by the core's table: the same names as the
// answers' labels, in their order.
const tableNames = cx7.texts().resultLabels.map((row) => row.name).join(' ');
const answerNames = Object.keys(cx7.calculate(good).labels).join(' ');
if (tableNames !== answerNames) failures.push(`label table ${tableNames} against the answers' labels ${answerNames}`);

const seconds = ((Date.now() - started) / 1000).toFixed(1);
console.log(`${COUNT} requests (${JSON.stringify(outcomes)}; ${batchCompared} also as batch lines) and ` +
            `${codes.size} switch codes in ${seconds} s`);
if (failures.length > 0) {
  console.error(`WebAssembly and native cx7 differ:\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('WebAssembly core and native cx7: identical JSON for every request');
