// The WebAssembly core against the native cx7: for generated requests (both
// languages, both decimal separators, both bandwidths, every unit, entries
// that read, that do not, and that lie outside the device's limits) the
// JSON text must be byte for byte what `cx7 --json` prints; the same for
// `cx7 --decode --json` on switch codes.
//   node core_agreement.mjs CX7_BINARY CX7_MJS [COUNT] [START]
import {spawn} from 'node:child_process';
import {availableParallelism, cpus} from 'node:os';
import {resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

const [binary, modulePath, countText = '20000', startText = '20240916'] = process.argv.slice(2);
if (!binary || !modulePath) {
  console.error('usage: node core_agreement.mjs CX7_BINARY CX7_MJS [COUNT] [START]');
  process.exit(2);
}
const COUNT = Number(countText);

// A small repeatable generator: the same start gives the same requests, so
// that a failure can be run again.
function generator(start) {
  let s = start >>> 0;
  const next = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (list) => list[Math.floor(next() * list.length)];
  return {next, pick};
}

const {next, pick} = generator(Number(startText));

// Values a technician types, with the given decimal separator, and some
// that fail in every way the entry check knows.
const COMMON = ['0', '4', '20', '10', '-10', '5', '1', '2', '100', '60', '80', '0.5', '12.5', '-5', '0.1', '200',
                '1000', '0.004', '0.02', '3.3', '-0.5', '50', '25', '500', '0.25'];
const ODD = ['', ' ', 'abc', '1e', '--1', '+', '.', ',', '1.2.3', '1e400', '1e-400', '1e-310', '2E3', '1e2', '12 V',
             ' 7', '7 ', '0x10', '∞', 'NaN', 'inf', '１２', '1,2,3', '-', '1e+2', '99999999', '-99999999', '0.0000001',
             '123456789012', '3,', ',5', '.5', '-,5', '5e-3', '\t4', '4\u00a0', 'ä', '1;2', '"1"', '12\\'];

function decimal(separator) {
  const digits = Math.floor(next() * 6);
  const scale = 10 ** Math.floor(next() * 4);
  const value = (next() * 2 - 0.4) * 10 ** Math.floor(next() * 5 - 2);
  const text = (Math.round(value * scale) / scale).toFixed(Math.min(digits, 6));
  return separator === ',' ? text.replace('.', ',') : text;
}

function entry(separator) {
  const r = next();
  if (r < 0.45) return separator === ',' ? pick(COMMON).replace('.', ',') : pick(COMMON);
  if (r < 0.55) return pick(COMMON);  // a point where a comma is expected, and the reverse
  if (r < 0.8) return decimal(separator);
  return pick(ODD);
}

// Spans as they occur at a plant, in either direction (reversed polarity),
// now and then stretched: most of these find a setting.
const SPANS = {
  mA: [[0, 20], [4, 20], [0, 10], [-20, 20], [0, 1], [0.5, 2.5], [0, 100], [-5, 5]],
  mV: [[0, 60], [20, 80], [0, 100], [-50, 50], [0, 20], [10, 30], [0, 500], [-200, 200]],
  V: [[0, 10], [1, 5], [-10, 10], [0, 100], [0, 200], [2, 10], [0, 1], [-0.5, 0.5]],
};
const OUT_SPANS = {mA: [[0, 20], [4, 20], [0, 10], [0, 5]], V: [[0, 10], [0, 5], [-10, 10], [2, 10], [1, 5]]};

function spanTexts(spans, separator) {
  let [low, high] = pick(spans);
  if (next() < 0.3) {
    const factor = pick([0.5, 0.9, 1.1, 1.5, 2, 3, 0.333]);
    [low, high] = [low * factor, high * factor];
  }
  if (next() < 0.25) [low, high] = [high, low];
  const text = (v) => {
    const t = String(Math.round(v * 1000) / 1000);
    return separator === ',' ? t.replace('.', ',') : t;
  };
  return [text(low), text(high)];
}

function plantRequest(decimalSeparator) {
  const inUnit = pick(['mA', 'mV', 'V']);
  const outUnit = pick(['mA', 'V']);
  const [inMin, inMax] = spanTexts(SPANS[inUnit], decimalSeparator);
  const [outMin, outMax] = spanTexts(OUT_SPANS[outUnit], decimalSeparator);
  return {inMin, inMax, inUnit, outMin, outMax, outUnit};
}

function request() {
  const decimalSeparator = pick(['.', ',']);
  const settings = {lang: pick(['de', 'en']), bandwidth: pick(['10Hz', '10kHz']), decimalSeparator};
  if (next() < 0.45) return {...plantRequest(decimalSeparator), ...settings};
  return {
    inMin: entry(decimalSeparator), inMax: entry(decimalSeparator), inUnit: pick(['mA', 'mV', 'V', 'ma', 'MV']),
    outMin: entry(decimalSeparator), outMax: entry(decimalSeparator), outUnit: pick(['mA', 'V', 'v']),
    ...settings,
  };
}

function arguments_(r) {
  return ['--json', '--lang', r.lang, '--bandwidth', r.bandwidth, '--decimal-separator', r.decimalSeparator, '--',
          r.inMin, r.inMax, r.inUnit, r.outMin, r.outMax, r.outUnit];
}

const WORKERS = availableParallelism?.() ?? cpus().length;

// Runs the native tool once per request: xargs starts it, so that the
// requests of one share cost no more than a process start each. Every
// answer of cx7 --json is one line.
function nativeLines(argumentLists) {
  return new Promise((resolvePromise, reject) => {
    const xargs = spawn('xargs', ['-0', '-n', String(argumentLists[0].length), binary],
                        {env: {...process.env, LC_ALL: 'C'}, stdio: ['pipe', 'pipe', 'inherit']});
    const chunks = [];
    xargs.stdout.on('data', (chunk) => chunks.push(chunk));
    xargs.on('error', reject);
    xargs.on('close', () => resolvePromise(Buffer.concat(chunks).toString('utf8').split('\n').slice(0, -1)));
    xargs.stdin.end(argumentLists.map((args) => args.map((a) => `${a}\0`).join('')).join(''));
  });
}

// The requests split into one share per core, each share run in order.
async function nativeAnswers(argumentLists) {
  const shares = Array.from({length: WORKERS}, (_, w) => argumentLists.filter((_, i) => i % WORKERS === w));
  const answers = await Promise.all(shares.map((share) => (share.length ? nativeLines(share) : [])));
  return argumentLists.map((_, i) => answers[i % WORKERS][Math.floor(i / WORKERS)]);
}

function firstDifference(a, b) {
  let i = 0;
  while (i < a.length && a[i] === b[i]) ++i;
  return i;
}

const {default: createCx7} = await import(pathToFileURL(resolve(modulePath)).href);
const cx7 = await createCx7();
const started = Date.now();
const failures = [];
const outcomes = {};

const requests = Array.from({length: COUNT}, request);
const expectedAnswers = await nativeAnswers(requests.map(arguments_));
requests.forEach((r, i) => {
  const expected = `${expectedAnswers[i]}\n`;
  const actual = `${cx7.calculateJson(r)}\n`;
  const status = /"status":"([a-z_]+)"/.exec(expected)?.[1] ?? '?';
  outcomes[status] = (outcomes[status] ?? 0) + 1;
  if (actual !== expected && failures.length < 10) {
    const at = firstDifference(actual, expected);
    failures.push(`request ${JSON.stringify(r)}\n  cx7:  …${expected.slice(Math.max(0, at - 40), at + 60)}\n` +
                  `  wasm: …${actual.slice(Math.max(0, at - 40), at + 60)}`);
  }
});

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
console.log(`${COUNT} requests (${JSON.stringify(outcomes)}) and ${codes.size} switch codes in ${seconds} s`);
if (failures.length > 0) {
  console.error(`WebAssembly and native cx7 differ:\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('WebAssembly core and native cx7: identical JSON for every request');
