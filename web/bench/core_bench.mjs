// Requests per second of the WebAssembly core in Node beside the native
// cx7 --batch, on the same list of requests as they occur at a plant: the
// core's answer without the 96-pair table (what the page asks for), as text
// and as a parsed object, and with the table for comparison. Each figure
// from the wall clock and from the processor time spent (user + system,
// GNU time for cx7), which other work on the machine disturbs less.
//   node core_bench.mjs CX7_BINARY CX7_MJS [LINES]
import {spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {loadavg, tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import {requests} from '../tests/requests.mjs';

const [binary, modulePath, linesText = '200000'] = process.argv.slice(2);
if (!binary || !modulePath) {
  console.error('usage: node core_bench.mjs CX7_BINARY CX7_MJS [LINES]');
  process.exit(2);
}
const LINES = Number(linesText);
const RUNS = 5;
const FIELDS = ['inMin', 'inMax', 'inUnit', 'outMin', 'outMax', 'outUnit'];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const perSecond = (count, ms) => count / (ms / 1000);
const figure = (rate) => Math.round(rate).toLocaleString('en-US');

const source = requests(20240916);
const list = Array.from({length: LINES}, source.plant);

// {wall, cpu}: requests per second by each clock, medians of RUNS.
function rates(walls, cpus) {
  return {wall: perSecond(LINES, median(walls)), cpu: perSecond(LINES, median(cpus))};
}

function nativeRate(file) {
  const walls = [];
  const cpus = [];
  for (let run = 0; run < RUNS; ++run) {
    const start = performance.now();
    const done = spawnSync('/usr/bin/time', ['-f', '%U %S', binary, '--lang', 'en', '--bandwidth', '10kHz',
                                            '--decimal-separator', '.', '--batch', file],
                           {stdio: ['ignore', 'ignore', 'pipe'], env: {...process.env, LC_ALL: 'C'}});
    walls.push(performance.now() - start);
    if (done.status !== 0) throw new Error(`cx7 --batch ended with ${done.status}: ${done.stderr}`);
    const [user, system] = done.stderr.toString().trim().split('\n').pop().split(' ').map(Number);
    cpus.push((user + system) * 1000);
  }
  return rates(walls, cpus);
}

function wasmRate(call) {
  for (let i = 0; i < 20000; ++i) call(list[i % LINES]);  // until the engine has optimised the module
  const walls = [];
  const cpus = [];
  for (let run = 0; run < RUNS; ++run) {
    const start = performance.now();
    const cpuStart = process.cpuUsage();
    for (const request of list) call(request);
    const cpu = process.cpuUsage(cpuStart);
    walls.push(performance.now() - start);
    cpus.push((cpu.user + cpu.system) / 1000);
  }
  return rates(walls, cpus);
}

const folder = mkdtempSync(join(tmpdir(), 'cx7-core-bench-'));
try {
  const file = join(folder, 'requests.tsv');
  writeFileSync(file, list.map((r) => `${FIELDS.map((name) => r[name]).join('\t')}\n`).join(''));
  const native = nativeRate(file);
  const {default: createCx7} = await import(pathToFileURL(resolve(modulePath)).href);
  const cx7 = await createCx7();
  const json = wasmRate((r) => cx7.calculateJson(r));
  const object = wasmRate((r) => cx7.calculate(r));
  const withMatrix = wasmRate((r) => cx7.calculateJson(r, {matrix: true}));
  const row = (what, rate) => `| ${what} | ${figure(rate.wall)} | ${figure(rate.cpu)} | ` +
    `${(native.wall / rate.wall).toFixed(1)} × / ${(native.cpu / rate.cpu).toFixed(1)} × |`;
  console.log(`| ${LINES.toLocaleString('en-US')} plant requests, median of ${RUNS} | requests/s (wall) | ` +
              `requests/s (processor time) | native ÷ this (wall / processor) |
|---|---|---|---|
${row('native `cx7 --batch` (one thread, to /dev/null)', native)}
${row('WebAssembly in Node, `calculateJson` (the batch line\'s text)', json)}
${row('WebAssembly in Node, `calculate` (parsed object, what the page calls)', object)}
${row('WebAssembly in Node, `calculateJson(r, {matrix: true})` (with the 96 pairs)', withMatrix)}
load average ${loadavg().map((l) => l.toFixed(2)).join(' ')}`);
} finally {
  rmSync(folder, {recursive: true, force: true});
}
