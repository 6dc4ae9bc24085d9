// The native cx7 for the agreement tests: many runs of one command line
// each, started by xargs in one share per core, so that a run costs no more
// than a process start; every answer is one line of standard output.
import {spawn} from 'node:child_process';
import {availableParallelism, cpus} from 'node:os';

const WORKERS = availableParallelism?.() ?? cpus().length;

// The lines of standard output of the runs, in order. Runs whose arguments
// differ in number go through one xargs each.
function linesOf(binary, argumentLists) {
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

// One answer line per argument list, all of the same length, in order.
export async function nativeAnswers(binary, argumentLists) {
  const shares = Array.from({length: WORKERS}, (_, w) => argumentLists.filter((_, i) => i % WORKERS === w));
  const answers = await Promise.all(shares.map((share) => (share.length ? linesOf(binary, share) : [])));
  return argumentLists.map((_, i) => answers[i % WORKERS][Math.floor(i / WORKERS)]);
}

// One run: its standard output as bytes, its standard error as text and
// its exit status.
export function runOnce(binary, args, input) {
  return new Promise((resolvePromise, reject) => {
    const child = spawn(binary, args, {env: {...process.env, LC_ALL: 'C'}, stdio: ['pipe', 'pipe', 'pipe']});
    const out = [];
    const err = [];
    child.stdout.on('data', (chunk) => out.push(chunk));
    child.stderr.on('data', (chunk) => err.push(chunk));
    child.on('error', reject);
    child.stdin.on('error', () => {});  // a run that reads nothing may end before its input is written
    child.on('close', (status) => resolvePromise({stdout: Buffer.concat(out), stderr: Buffer.concat(err).toString('utf8'),
                                                 status}));
    child.stdin.end(input ?? '');
  });
}

export function firstDifference(a, b) {
  let i = 0;
  while (i < a.length && a[i] === b[i]) ++i;
  return i;
}

// Where two texts part, with a little of each around it.
export function difference(expected, actual) {
  const at = firstDifference(actual, expected);
  return `  cx7:  …${expected.slice(Math.max(0, at - 40), at + 60)}\n  wasm: …${actual.slice(Math.max(0, at - 40), at + 60)}`;
}
