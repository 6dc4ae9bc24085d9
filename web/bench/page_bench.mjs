// Figures of the web page, measured in headless chromium: the time from
// navigation to the first result, requests per second of the WebAssembly
// core in the browser, a tag list of 1,000 and 10,000 tags opened from the
// file input until its table is shown, and the size of the page's files.
//   node page_bench.mjs SITE_DIR
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {extname, join} from 'node:path';
import {gzipSync} from 'node:zlib';

import puppeteer from 'puppeteer-core';

import {requests} from '../tests/requests.mjs';
import {serve} from '../tools/serve.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node page_bench.mjs SITE_DIR');
  process.exit(2);
}
const RUNS = 7;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (v) => `${v.toFixed(0)} ms`;

function sizes() {
  const rows = readdirSync(site).map((name) => {
    const bytes = readFileSync(join(site, name));
    return {name, raw: bytes.length, gzip: gzipSync(bytes, {level: 9}).length};
  });
  const sum = (filter) => rows.filter(filter).reduce((t, r) => ({raw: t.raw + r.raw, gzip: t.gzip + r.gzip}),
                                                     {raw: 0, gzip: 0});
  return {
    wasm: sum((r) => r.name === 'cx7-core.wasm'),
    loader: sum((r) => r.name === 'cx7-core.mjs'),
    pageJs: sum((r) => ['.js', '.mjs'].includes(extname(r.name)) && r.name !== 'cx7-core.mjs'),
    htmlCss: sum((r) => ['.html', '.css', '.webmanifest'].includes(extname(r.name))),
    pictures: sum((r) => ['.png', '.webp', '.json'].includes(extname(r.name))),
    all: sum(() => true),
  };
}

// From navigation start: the core ready, and the first result shown after
// an OK pressed at that moment (entries as a returning visitor has them).
async function firstResult(browser, url, warm) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    localStorage.setItem('calvix-cx7', JSON.stringify({
      lang: 'en', separator: '.', bandwidth: '10kHz', note: '',
      entries: {EditEMin: '20', EditEMax: '80', EditAMin: '0', EditAMax: '10', inUnit: 'mV', outUnit: 'V'},
    }));
  });
  await page.goto(url);
  if (warm) {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
  }
  await page.waitForSelector('body[data-ready]');
  const figures = await page.evaluate(() => new Promise((resolve) => {
    const ready = performance.getEntriesByName('cx7-ready')[0].startTime;
    const pressed = performance.now();
    document.getElementById('BitBtnWeiter').click();
    requestAnimationFrame(() => setTimeout(() => resolve({
      ready, pressed, shown: performance.now(), switches: document.querySelector('[data-switch][data-on]') !== null,
    })));
  }));
  await context.close();
  if (!figures.switches) throw new Error('no result shown');
  return {ready: figures.ready, result: figures.ready + (figures.shown - figures.pressed)};
}

async function requestsPerSecond(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector('body[data-ready]');
  const result = await page.evaluate(async () => {
    const {default: createCx7} = await import('./cx7.mjs');
    const cx7 = await createCx7();
    const requests = [['4', '20', 'mA', '0', '10', 'V'], ['20', '80', 'mV', '0', '10', 'V'],
                      ['0', '10', 'V', '4', '20', 'mA'], ['-10', '10', 'V', '0', '20', 'mA']]
                         .map(([inMin, inMax, inUnit, outMin, outMax, outUnit]) =>
                           ({inMin, inMax, inUnit, outMin, outMax, outUnit, lang: 'en'}));
    const rate = (call) => {
      // Warm up until the engine has optimised the module (about a second).
      for (const until = performance.now() + 1000; performance.now() < until;) call(requests[0]);
      let n = 0;
      const start = performance.now();
      while (performance.now() - start < 2000) call(requests[n++ % 4]);
      return n / ((performance.now() - start) / 1000);
    };
    return {json: rate((r) => cx7.calculateJson(r)), object: rate((r) => cx7.calculate(r))};
  });
  await page.close();
  return result;
}

// A plant's list of `count` tags, two range columns, as a CSV file.
function tagListFile(folder, count) {
  const source = requests(20260301);
  const lines = ['Tag,Description,Input,Output'];
  for (let i = 0; i < count; ++i) {
    const r = source.plant();
    lines.push(`FT-${10000 + i},Loop ${i},${r.inMin}…${r.inMax} ${r.inUnit},${r.outMin}…${r.outMax} ${r.outUnit}`);
  }
  const path = join(folder, `tags-${count}.csv`);
  writeFileSync(path, lines.join('\r\n') + '\r\n');
  return path;
}

// Until n rows match the selector and a frame is painted, in ms from
// window.started.
function rowsShown(page, selector, n) {
  return page.evaluate((sel, count) => new Promise((resolve) => {
    const check = () => {
      if (document.querySelectorAll(sel).length === count) {
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - window.started)));
      } else {
        setTimeout(check, 5);
      }
    };
    check();
  }), selector, n);
}

// From the file chosen to its table shown (every row through the core, the
// table's rows in the page, a frame painted); then from "Start a project
// from this list" to the project's table (the import in the core, the new
// file written by SQLite, kept in OPFS, its rows shown).
async function openTagList(browser, url, path, count) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('body[data-ready]');
  await page.click('#MenuTagList');
  const input = await page.waitForSelector('#TagListFile');
  await page.evaluate(() => {
    document.getElementById('TagListFile').addEventListener('change', () => {
      window.started = performance.now();
    }, {capture: true, once: true});
  });
  await input.uploadFile(path);
  const opened = await rowsShown(page, 'tr[data-tag]', count);
  await page.evaluate(() => {
    document.getElementById('TagListToProject').addEventListener('click', () => {
      window.started = performance.now();
    }, {capture: true, once: true});
  });
  await page.click('#TagListToProject');
  const started = await rowsShown(page, 'tr[data-project-tag]', count);
  await context.close();
  return {opened, started};
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'cx7-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
try {
  const cold = [];
  const warm = [];
  for (let i = 0; i < RUNS; ++i) {
    cold.push(await firstResult(browser, url, false));
    warm.push(await firstResult(browser, url, true));
  }
  const rates = [];
  for (let i = 0; i < 3; ++i) rates.push(await requestsPerSecond(browser, url));
  const lists = {};
  for (const count of [1000, 10000]) {
    const path = tagListFile(profile, count);
    const times = [];
    for (let i = 0; i < 5; ++i) times.push(await openTagList(browser, url, path, count));
    lists[count] = {opened: median(times.map((t) => t.opened)), started: median(times.map((t) => t.started))};
  }
  const s = sizes();
  const kb = ({raw, gzip}) => `${(raw / 1024).toFixed(1)} KiB (gzip ${(gzip / 1024).toFixed(1)} KiB)`;
  console.log(`| what | figure |
|---|---|
| first load (empty cache): core ready / first result, median of ${RUNS} | ${ms(median(cold.map((f) => f.ready)))} / ${ms(median(cold.map((f) => f.result)))} |
| reload (service worker cache): core ready / first result, median of ${RUNS} | ${ms(median(warm.map((f) => f.ready)))} / ${ms(median(warm.map((f) => f.result)))} |
| requests/s in the browser, JSON text (calculateJson), median of 3 | ${median(rates.map((r) => r.json)).toFixed(0)} |
| requests/s in the browser, parsed object (calculate), median of 3 | ${median(rates.map((r) => r.object)).toFixed(0)} |
| a tag list of 1,000 / 10,000 tags (CSV) opened: file chosen to its table shown, median of 5 | ${ms(lists[1000].opened)} / ${ms(lists[10000].opened)} |
| a project started from that list: button to the project's table shown, median of 5 | ${ms(lists[1000].started)} / ${ms(lists[10000].started)} |
| cx7-core.wasm | ${kb(s.wasm)} |
| cx7-core.mjs (emscripten's loader) | ${kb(s.loader)} |
| the page's own JavaScript (cx7.mjs, app.js, …) | ${kb(s.pageJs)} |
| HTML, CSS, manifest | ${kb(s.htmlCss)} |
| pictures (PNG and WebP) and switch geometry | ${kb(s.pictures)} |
| every file | ${kb(s.all)} |`);
} finally {
  await browser.close();
  server.closeAllConnections?.();
  server.close();
  rmSync(profile, {recursive: true, force: true});
}
