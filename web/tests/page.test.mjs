// The page in real browsers: Debian's chromium and firefox-esr, headless,
// driven by puppeteer-core (Chromium over CDP, Firefox over WebDriver BiDi),
// against the page served from $CX7_BUILD/web. What the page shows is
// compared with what the native cx7 gives for the same request; axe-core
// checks every view for accessibility faults.
//   CX7_BUILD=build node --test web/tests/page.test.mjs
//   CX7_BROWSERS=chromium (or firefox) for one browser
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';

import axe from 'axe-core';
import {strToU8, zipSync} from 'fflate';
import puppeteer from 'puppeteer-core';

import {serve} from '../tools/serve.mjs';

const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const BUILD = resolve(REPO, process.env.CX7_BUILD ?? 'build');
const CX7 = join(BUILD, 'src/cli/cx7');
const SCREENSHOTS = resolve(REPO, process.env.CX7_SCREENSHOTS ?? 'docs/screenshots');
const BROWSERS = {
  chromium: {executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', cdp: true},
  firefox: {executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr', cdp: false},
};
const CHOSEN = (process.env.CX7_BROWSERS ?? 'chromium,firefox').split(',');
const PHONE = {width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 1};
const DESKTOP = {width: 1024, height: 720};
// A phone's and WCAG's comfortable target.
const TARGET = 44;
const TAGLIST_DATA = join(REPO, 'tests/taglist/data');
const FILES = mkdtempSync(join(tmpdir(), 'cx7-page-files-'));
const LABELS = ['LabelEinstellungen', 'Label1Help', 'Label2Index', 'Label2Help', 'Label3Index', 'Label3Help',
                'Label4Help'];

let browser;
let browserName;
let server;
let url;

// cx7's answer; its exit code tells the outcome, not a failure.
async function cx7(...args) {
  try {
    return (await promisify(execFile)(CX7, args, {env: {...process.env, LC_ALL: 'C'}})).stdout;
  } catch (e) {
    if (typeof e.code === 'number') return e.stdout;
    throw e;
  }
}

async function cx7Json(entries, {lang = 'en', separator = '.', bandwidth = '10kHz'} = {}) {
  return JSON.parse(await cx7('--json', '--lang', lang, '--decimal-separator', separator, '--bandwidth', bandwidth,
                              '--', ...entries));
}

// A page in a fresh profile of its own, in the given browser language;
// viewport as puppeteer takes it (PHONE for a phone with touch).
async function openPage({language = 'en-US', viewport = DESKTOP} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => assert.fail(`page error: ${e.message}`));
  await page.evaluateOnNewDocument((lang) => {
    Object.defineProperty(navigator, 'language', {get: () => lang});
    Object.defineProperty(navigator, 'languages', {get: () => [lang]});
  }, language);
  await page.emulate({viewport, userAgent: await browser.userAgent()});
  await page.goto(url);
  await page.waitForSelector('body[data-ready]');
  return {page, close: () => context.close()};
}

async function enter(page, [inMin, inMax, inUnit, outMin, outMax, outUnit]) {
  for (const [id, value] of [['EditEMin', inMin], ['EditEMax', inMax], ['EditAMin', outMin], ['EditAMax', outMax]]) {
    await page.click(`#${id}`);
    await page.$eval(`#${id}`, (e) => e.select());  // Firefox's triple click over BiDi selects no text
    await page.keyboard.press('Backspace');
    await page.type(`#${id}`, value);
  }
  await page.click(`input[name="inUnit"][value="${inUnit}"]`);
  await page.click(`input[name="outUnit"][value="${outUnit}"]`);
}

async function pressOk(page) {
  await page.focus('#EditAMax');
  await page.keyboard.press('Enter');
}

// The 18 drawn switches: '1' ON, '0' OFF, '-' not drawn.
const shownSwitches = (page, selector = '#ImageS [data-switch]') =>
  page.$$eval(selector, (groups) => groups.map((g) => g.dataset.on ?? '-').join(''));

// The setting as text, item by item: [name, text, block].
const switchList = (page, list = '#SwitchList') =>
  page.$$eval(`${list} li`, (items) => items.map((li) => [li.getAttribute('data-switch') ??
                                                        li.getAttribute('data-print-switch-text'),
                                                        li.textContent, li.parentElement.getAttribute('aria-label')]));

// The switches in the order of cx7's switch code.
const SWITCH_NAMES = [...Array.from({length: 10}, (_, i) => `S1-${i + 1}`),
                      ...Array.from({length: 5}, (_, i) => `S2-${i + 1}`),
                      ...Array.from({length: 3}, (_, i) => `S3-${i + 1}`)];

// What the list must say for a switch code of cx7: every switch in code
// order, "S1-1 ON" and so on, in the lists S1, S2 and S3.
const expectedList = (code) =>
  SWITCH_NAMES.map((name, p) => [name, `${name} ${code[p] === '1' ? 'ON' : 'OFF'}`, name.split('-')[0]]);

// axe-core in the page: the rules of WCAG 2.2 A and AA and the best
// practices; every violation with the elements it names.
async function axeViolations(page) {
  await page.evaluate(axe.source);
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      resultTypes: ['violations'],
      runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice']},
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return violations;
}

// Every control that can take the focus and is shown, with the box a finger
// hits: a radio button's label belongs to it, as a file input's. The switch picture's targets
// are extra ways for a pointer; each has a button of its own.
const smallTargets = (page, minimum) => page.evaluate((min) => {
  const controls = document.querySelectorAll('button, input, select, textarea, a[href], [tabindex="0"]');
  return [...controls].filter((c) => c.getClientRects().length && !c.disabled).map((c) => {
    // a radio button's or check box's label, and the label a file input is
    // chosen through, are what a finger hits
    const label = (c.type === 'radio' || c.type === 'checkbox') ? c.closest('label') : c.type === 'file' && c.labels[0];
    const box = label || c;
    const r = box.getBoundingClientRect();
    return {id: c.id || c.dataset.checkButton || c.textContent.trim(), width: r.width, height: r.height};
  }).filter((t) => t.width < min || t.height < min);
}, minimum);

const shownLabels = (page) =>
  page.evaluate((names) => Object.fromEntries(names.map((n) => [n, document.getElementById(n).textContent])), LABELS);

function labelsOf(json) {
  return Object.fromEntries(LABELS.map((n) => [n, json.labels[n].replace(/\r\n/g, '\n')]));
}

const text = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);

async function screenshot(page, name, options = {}) {
  mkdirSync(SCREENSHOTS, {recursive: true});
  await page.screenshot({path: join(SCREENSHOTS, name), ...options});
}

async function launch(name) {
  const profile = mkdtempSync(join(tmpdir(), `cx7-${name}-`));
  const options = {executablePath: BROWSERS[name].executablePath, headless: true, userDataDir: profile};
  if (name === 'firefox') {
    options.browser = 'firefox';
  } else {
    options.args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                    '--disable-component-update', '--disable-sync',
                    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
  }
  const launched = await puppeteer.launch(options);
  return {
    launched,
    close: async () => {
      await launched.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

before(async () => {
  server = await serve(join(BUILD, 'web'), 0);
  url = `http://127.0.0.1:${server.address().port}/`;
});

after(() => {
  server?.closeAllConnections?.();
  server?.close();
  rmSync(FILES, {recursive: true, force: true});
});

// A file for the page's file input, written where the browser can read it.
function file(name, bytes) {
  const path = join(FILES, name);
  writeFileSync(path, bytes);
  return path;
}

// What the page hands the browser to download, caught in the page: its
// name and bytes (base64).
async function catchDownloads(page) {
  await page.evaluate(() => {
    window.downloads = [];
    HTMLAnchorElement.prototype.click = function click() {
      const link = this;
      fetch(link.href).then((r) => r.arrayBuffer()).then((buffer) => {
        let text = '';
        for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
        window.downloads.push({name: link.download, base64: btoa(text)});
      });
    };
  });
}

async function downloaded(page, count) {
  await page.waitForFunction((n) => window.downloads.length >= n, {}, count);
  const {name, base64} = await page.evaluate((n) => window.downloads[n - 1], count);
  return {name, bytes: Buffer.from(base64, 'base64')};
}

// The whole keyboard path to a control: Tab until it has the focus.
async function tabTo(page, id, limit = 40) {
  for (let i = 0; i < limit; ++i) {
    if (await page.evaluate(() => document.activeElement?.id) === id) return;
    await page.keyboard.press('Tab');
  }
  assert.fail(`Tab never reached #${id}`);
}

// Until the page has not scrolled for a few frames.
const scrollSettled = (page) => page.evaluate(() => new Promise((resolve) => {
  let last = -1;
  let still = 0;
  const frame = () => {
    still = window.scrollY === last ? still + 1 : 0;
    last = window.scrollY;
    if (still >= 5) resolve();
    else requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}));

const focused = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return e?.dataset.kind ? `${e.dataset.kind} ${e.dataset.point} ${e.dataset.direction}` : e?.id;
});

// An OpenDocument spreadsheet of rows of texts, as LibreOffice writes one.
function odsOf(rows, {doctype = ''} = {}) {
  const escape = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const cell = (t) => (t === '' ? '<table:table-cell/>'
    : /^-?\d+(\.\d+)?$/.test(t) ? `<table:table-cell office:value-type="float" office:value="${t}"><text:p>${t}</text:p></table:table-cell>`
      : `<table:table-cell office:value-type="string"><text:p>${escape(t)}</text:p></table:table-cell>`);
  const content = `<?xml version="1.0" encoding="UTF-8"?>${doctype}<office:document-content ` +
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" ' +
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" ' +
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>' +
    '<table:table table:name="Loops">' +
    rows.map((cells) => `<table:table-row>${cells.map(cell).join('')}</table:table-row>`).join('') +
    '<table:table-row table:number-rows-repeated="1048000"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>' +
    '</table:table></office:spreadsheet></office:body></office:document-content>';
  return Buffer.from(zipSync({mimetype: strToU8('application/vnd.oasis.opendocument.spreadsheet'),
                              'content.xml': strToU8(content)}));
}

for (const name of CHOSEN) {
  describe(name, () => {
    let closeBrowser;
    const cdp = BROWSERS[name].cdp;
    // Screenshots for the README come from Chromium.
    const screenshotHere = (...args) => (cdp ? screenshot(...args) : undefined);

    before(async () => {
      ({launched: browser, close: closeBrowser} = await launch(name));
      browserName = name;
    });
    after(async () => {
      await closeBrowser?.();
    });

    describe('main page', () => {
      test('4…20 mA → 0…10 V with Enter shows the switches and steps that cx7 gives', async () => {
        const {page, close} = await openPage();
        const entries = ['4', '20', 'mA', '0', '10', 'V'];
        await enter(page, entries);
        assert.equal(await shownSwitches(page), '-'.repeat(18), 'nothing drawn before OK');
        await pressOk(page);
        const expected = await cx7Json(entries);
        assert.equal(await shownSwitches(page), expected.switches);
        assert.deepEqual(await switchList(page), expectedList(expected.switches), 'the setting as text');
        // Selected and copied, the list gives one switch a line.
        const copied = await page.evaluate(() => {
          getSelection().selectAllChildren(document.getElementById('SwitchList'));
          return getSelection().toString();
        });
        assert.deepEqual(copied.split('\n').map((line) => line.trim()).filter(Boolean),
                         expectedList(expected.switches).map(([, line]) => line));
        assert.deepEqual(await shownLabels(page), labelsOf(expected));
        assert.equal(await page.$eval('#MenuItemDrucken', (b) => b.disabled), false);
        await close();
      });

      test('20…80 mV → 0…10 V with the OK button: both adjustment steps, numbered', async () => {
        const {page, close} = await openPage();
        const entries = ['20', '80', 'mV', '0', '10', 'V'];
        await enter(page, entries);
        await page.click('#BitBtnWeiter');
        const expected = await cx7Json(entries);
        assert.equal(await shownSwitches(page), expected.switches);
        assert.deepEqual(await switchList(page), expectedList(expected.switches));
        assert.deepEqual(await shownLabels(page), labelsOf(expected));
        assert.equal(await text(page, 'Label2Index'), '2.');
        await screenshotHere(page, 'web-desktop-en.png', {fullPage: true});
        await close();
      });

      test('the switch halves lie where the window draws them', async () => {
        const {page, close} = await openPage();
        const rect = (name, half) => page.$eval(`#ImageS [data-switch="${name}"] .${half}`, (r) =>
          ['x', 'y', 'width', 'height'].map((a) => Number(r.getAttribute(a))));
        assert.deepEqual(await rect('S1-1', 'on'), [64, 192, 7, 5]);
        assert.deepEqual(await rect('S1-10', 'off'), [71, 120, 7, 5]);
        assert.deepEqual(await rect('S2-1', 'on'), [99, 87, 5, 7]);
        assert.deepEqual(await rect('S3-3', 'off'), [187, 78, 5, 7]);
        await close();
      });

      test('a change of an entry or unit clears the result; OK without a change does nothing more', async () => {
        const {page, close} = await openPage();
        await enter(page, ['4', '20', 'mA', '0', '10', 'V']);
        await pressOk(page);
        const shown = await shownSwitches(page);
        await page.evaluate(() => {
          window.okRuns = 0;
          document.getElementById('Entries').addEventListener('submit', () => ++window.okRuns);
        });
        await pressOk(page);
        assert.equal(await shownSwitches(page), shown);
        await page.type('#EditEMin', '1');
        assert.equal(await shownSwitches(page), '-'.repeat(18));
        assert.deepEqual(await switchList(page), [], 'no setting, no list');
        assert.equal(await page.$eval('#SwitchListBox', (e) => e.hidden), true);
        assert.equal(await text(page, 'Label4Help'), '');
        assert.equal(await page.$eval('#MenuItemDrucken', (b) => b.disabled), true);
        await page.keyboard.press('Backspace');
        await pressOk(page);
        assert.equal(await shownSwitches(page), shown, 'the same entries again give the same result');
        await page.click('input[name="outUnit"][value="mA"]');
        assert.equal(await shownSwitches(page), '-'.repeat(18));
        await close();
      });

      test('an unreadable entry shows the message; a range error shows its reason in the steps', async () => {
        const {page, close} = await openPage();
        await enter(page, ['abc', '20', 'mA', '0', '10', 'V']);
        await pressOk(page);
        const expected = await cx7Json(['abc', '20', 'mA', '0', '10', 'V']);
        assert.equal(await page.$eval('#MessageBox', (d) => d.open), true);
        assert.equal(await text(page, 'MessageCaption'), expected.error.caption);
        assert.equal(await text(page, 'MessageText'), expected.error.text);
        await page.keyboard.press('Enter');
        assert.equal(await page.$eval('#MessageBox', (d) => d.open), false);
        assert.equal(await shownSwitches(page), '-'.repeat(18));
        await pressOk(page);  // still waiting: the message comes again
        assert.equal(await page.$eval('#MessageBox', (d) => d.open), true);
        await page.keyboard.press('Escape');

        const tooShort = ['4', '20', 'mA', '0', '0.01', 'V'];
        await enter(page, tooShort);
        await pressOk(page);
        const rangeError = await cx7Json(tooShort);
        assert.equal(rangeError.status, 'out_of_range');
        assert.deepEqual(await shownLabels(page), labelsOf(rangeError));
        assert.deepEqual(await switchList(page), []);
        assert.equal(await page.$eval('#MenuItemDrucken', (b) => b.disabled), true);
        await close();
      });

      test('German browser: German texts and the decimal comma; both can be switched', async () => {
        const {page, close} = await openPage({language: 'de-DE'});
        assert.equal(await page.$eval('#LanguageChoice', (s) => s.value), 'de');
        assert.equal(await page.$eval('#SeparatorChoice', (s) => s.value), ',');
        assert.equal(await text(page, 'LabelEingang'), 'Eingang');
        assert.equal(await text(page, 'LabelEMin'), 'Anfangswert');
        const entries = ['20', '80', 'mV', '0', '10', 'V'];
        await enter(page, entries);
        await pressOk(page);
        const german = await cx7Json(entries, {lang: 'de', separator: ','});
        assert.deepEqual(await shownLabels(page), labelsOf(german));
        assert.match(await text(page, 'Label2Help'), /-3,333 V/);

        await page.select('#LanguageChoice', 'en');
        assert.equal(await text(page, 'LabelEingang'), 'Input');
        assert.equal(await text(page, 'Label1Help'), '', 'a new language clears the result');
        await page.select('#SeparatorChoice', '.');
        await pressOk(page);
        assert.deepEqual(await shownLabels(page), labelsOf(await cx7Json(entries)));
        assert.match(await text(page, 'Label2Help'), /-3\.333 V/);
        await close();
      });

      test('the bandwidth decides S3-3 of a shown result', async () => {
        const {page, close} = await openPage();
        const entries = ['4', '20', 'mA', '0', '10', 'V'];
        await enter(page, entries);
        await pressOk(page);
        await page.select('#BandwidthChoice', '10Hz');
        const below = await cx7Json(entries, {bandwidth: '10Hz'});
        assert.equal(await shownSwitches(page), below.switches);
        assert.deepEqual(await switchList(page), expectedList(below.switches));
        assert.notEqual(below.switches, (await cx7Json(entries)).switches);
        await close();
      });

      test('the settings are kept for the next visit', async () => {
        const {page, close} = await openPage();
        await enter(page, ['2', '10', 'V', '4', '20', 'mA']);
        await page.select('#LanguageChoice', 'de');
        await page.reload();
        await page.waitForSelector('body[data-ready]');
        assert.equal(await page.$eval('#EditEMin', (e) => e.value), '2');
        assert.equal(await page.$eval('#RBtnEV', (e) => e.checked), true);
        assert.equal(await page.$eval('#RBtnAmA', (e) => e.checked), true);
        assert.equal(await page.$eval('#LanguageChoice', (s) => s.value), 'de');
        await close();
      });
    });

    describe('phone', () => {
      // Every element that reaches past the right edge of the page.
      const overflow = (page) => page.evaluate(() => {
        const width = document.documentElement.clientWidth;
        const wide = [...document.querySelectorAll('body *')]
                         .filter((e) => e instanceof HTMLElement && e.getClientRects().length &&
                                        e.getBoundingClientRect().right > width + 0.5)
                         .map((e) => e.id || e.className || e.tagName);
        return {scroll: document.documentElement.scrollWidth - width, wide};
      });

      test('at 360 × 740: one column, the switch blocks enlarged, the result brought into view', async () => {
        const {page, close} = await openPage({viewport: PHONE});
        const entries = ['4', '20', 'mA', '0', '10', 'V'];
        await enter(page, entries);
        await pressOk(page);
        const expected = await cx7Json(entries);
        assert.equal(await shownSwitches(page, '#SwitchZoom [data-zoom-switch]'), expected.switches);
        assert.deepEqual(await switchList(page), expectedList(expected.switches));
        assert.equal(await page.$eval('#ImageS', (e) => getComputedStyle(e).display), 'none',
                     'the blocks in its place');
        // A lever in the enlarged view is large enough to read without zooming.
        const lever = await page.$eval('#SwitchZoom [data-zoom-switch="S1-1"] .on',
                                       (r) => r.getBoundingClientRect().toJSON());
        assert.ok(lever.width >= 20 && lever.height >= 14, `S1-1's lever is ${lever.width} × ${lever.height}`);
        await page.waitForFunction(() => {
          const top = document.getElementById('Result').getBoundingClientRect().top;
          return top >= 0 && top < 40;
        }, {timeout: 3000});
        assert.equal(await page.evaluate(() => document.activeElement.id), 'LabelEinstellungen',
                     'the focus left the entry, so the on-screen keyboard closes');
        assert.deepEqual(await overflow(page), {scroll: 0, wide: []});
        await screenshotHere(page, 'web-phone-en.png', {fullPage: true});
        await close();
      });

      test(`every control a finger can reach is at least ${TARGET} × ${TARGET} px: page, check view, dialog`,
           async () => {
        const {page, close} = await openPage({viewport: PHONE});
        // the result is brought into view at once, so the menu is where a
        // click finds it; Firefox over BiDi emulates no media feature, so
        // there the scrolling is waited for
        if (cdp) await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
        await enter(page, ['20', '80', 'mV', '0', '10', 'V']);
        await pressOk(page);
        await scrollSettled(page);
        assert.deepEqual(await smallTargets(page, TARGET), []);
        await page.click('#MenuItemDrucken');
        assert.deepEqual(await smallTargets(page, TARGET), []);
        await page.keyboard.press('Escape');
        await page.click('#MenuCheck');
        assert.deepEqual(await smallTargets(page, TARGET), []);
        assert.deepEqual(await overflow(page), {scroll: 0, wide: []});
        await close();
      });

      test('a touch screen held sideways gets the touch layout', {skip: !cdp && 'Firefox emulates no coarse pointer'},
           async () => {
        const {page, close} = await openPage({viewport: {...PHONE, width: 915, height: 412, isLandscape: true}});
        await enter(page, ['20', '80', 'mV', '0', '10', 'V']);
        await pressOk(page);
        assert.equal(await page.$eval('#SwitchZoom', (e) => getComputedStyle(e).display), 'block');
        assert.deepEqual(await smallTargets(page, TARGET), []);
        await close();
      });
    });

    describe('offline', () => {
      test('once opened, the page reloads and calculates without a network', async () => {
        const {page, close} = await openPage();
        await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          if (!navigator.serviceWorker.controller) {
            await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, {once: true}));
          }
        });
        await page.setOfflineMode(true);
        await page.reload();
        await page.waitForSelector('body[data-ready]');
        const entries = ['0', '10', 'V', '4', '20', 'mA'];
        await enter(page, entries);
        await pressOk(page);
        assert.equal(await shownSwitches(page), (await cx7Json(entries)).switches);
        await page.click('#MenuCheck');
        assert.notEqual(await text(page, 'CheckResult'), '');
        await page.setOfflineMode(false);
        await close();
      });
    });

    describe('reverse check', () => {
      test('the switches of an installed unit give their ranges, or no valid setting', async () => {
        const {page, close} = await openPage();
        await page.click('#MenuCheck');
        assert.equal(await page.$eval('#TabSheet1', (e) => e.hidden), true);
        const code = '111100000010011110';
        const names = await page.$$eval('[data-check-button]', (b) => b.map((e) => e.dataset.checkButton));
        for (let p = 0; p < 18; ++p) if (code[p] === '1') await page.click(`[data-check-button="${names[p]}"]`);
        assert.equal(await text(page, 'CheckCode'), code);
        assert.equal(await shownSwitches(page, '[data-check-switch]'), code);
        // Each button and each target on the picture is a switch whose state a
        // screen reader announces; the picture has a name.
        const states = (selector) => page.$$eval(selector, (s) =>
          s.map((e) => (e.getAttribute('aria-checked') === 'true' ? '1' : '0')).join(''));
        assert.equal(await states('[data-check-button][role="switch"]'), code);
        assert.equal(await states('#CheckPicture .tap[role="switch"][aria-label]'), code);
        assert.match(await page.$eval('#CheckPicture svg', (e) => e.getAttribute('aria-label')), /picture/i);
        if (cdp) {
          // What the browser hands a screen reader: the button and the picture's target.
          const tree = await page.accessibility.snapshot();
          const named = (node, name) => [...(node.name === name ? [{role: node.role, checked: node.checked}] : []),
                                         ...(node.children ?? []).flatMap((c) => named(c, name))];
          assert.deepEqual(named(tree, 'S1-1'), Array(2).fill({role: 'switch', checked: true}));
          assert.deepEqual(named(tree, 'S1-5'), Array(2).fill({role: 'switch', checked: false}));
        }
        const expected = await cx7('--lang', 'en', '--decode', code);
        const shown = await text(page, 'CheckResult');
        assert.match(shown, /Input: 4\.\.20 mA\nOutput: 0\.\.10V/);
        assert.ok(expected.trimEnd().endsWith(shown), `${shown}\nis not the end of\n${expected}`);
        assert.equal(await page.$eval('#CheckResult', (e) => e.dataset.status), 'ok');
        await screenshotHere(page, 'web-check-en.png');

        // A tap on the picture's S3-1 turns it OFF: no table row gives that.
        await page.click('[data-check-switch="S3-1"] .tap');
        assert.equal(await page.$eval('[data-check-button="S3-1"]', (b) => b.getAttribute('aria-checked')), 'false');
        const changed = '111100000010011010';
        assert.equal(await text(page, 'CheckCode'), changed);
        assert.equal(JSON.parse(await cx7('--json', '--decode', changed)).status, 'no_setting');
        assert.equal(await page.$eval('#CheckResult', (e) => e.dataset.status), 'no_setting');
        assert.match(await text(page, 'CheckResult'), /No valid setting/);

        await page.click('#CheckAllOff');
        assert.equal(await text(page, 'CheckCode'), '0'.repeat(18));
        await close();
      });
    });

    describe('printing', () => {
      test('the note dialog, then one page with the report of the shown result', async () => {
        const {page, close} = await openPage();
        const entries = ['20', '80', 'mV', '0', '10', 'V'];
        await enter(page, entries);
        await pressOk(page);
        await page.evaluate(() => {
          window.prints = 0;
          window.print = () => ++window.prints;
        });

        await page.click('#MenuItemDrucken');
        await page.type('#NoteEdit', 'Kessel 3');
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => !document.getElementById('AlphaCodeBox').open);
        assert.equal(await page.evaluate(() => window.prints), 0, 'Esc prints nothing');

        await page.click('#MenuItemDrucken');
        assert.equal(await page.$eval('#NoteEdit', (e) => e.value), '', 'Esc kept the old note');
        await page.type('#NoteEdit', 'Boiler 3, SN 4711');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => window.prints === 1);

        const expected = await cx7Json(entries);
        if (cdp) {  // Firefox over BiDi cannot switch to print media
          await page.emulateMediaType('print');
          assert.equal(await page.$eval('#Report', (e) => getComputedStyle(e).display), 'block');
          assert.equal(await page.$eval('#Form1', (e) => getComputedStyle(e).display), 'none');
        }
        assert.equal(await text(page, 'ReportNote'), 'Note: Boiler 3, SN 4711');
        assert.equal(await text(page, 'ReportInMin'), 'Start value: 20 mV');
        assert.equal(await text(page, 'ReportOutMax'), 'End value: 10 V');
        assert.equal(await text(page, 'ReportSettings'), 'Settings');
        assert.equal(await shownSwitches(page, '[data-print-switch]'), expected.switches);
        assert.deepEqual(await switchList(page, '#ReportSwitchList'), expectedList(expected.switches));
        const steps = await page.$$eval('.report-step', (s) => s.map((e) => e.textContent));
        assert.deepEqual(steps, ['2.' + labelsOf(expected).Label2Help, '3.' + labelsOf(expected).Label3Help,
                                 'Terminals 7 and 8: Power supply 24 V DC / 100...230 V AC']);

        if (cdp) {
          const pdf = await page.pdf({preferCSSPageSize: true, printBackground: true});
          const pages = (Buffer.from(pdf).toString('latin1').match(/\/Type\s*\/Page[^s]/g) ?? []).length;
          assert.equal(pages, 1);
          if (process.env.CX7_REPORT_PDF) writeFileSync(process.env.CX7_REPORT_PDF, pdf);
        }
        await close();
      });
    });


    describe('check record', () => {
      const ENTRIES = ['4', '20', 'mA', '0', '10', 'V'];
      const FOUND = ['0.004', '2.51', '5.02', '7.524', '10.031'];
      const LEFT = ['0.001', '2.5', '5.003', '7.501', '9.998'];

      test('typed with the keyboard only: reading to reading down each column, the verdict as cx7 gives it',
           async () => {
        const {page, close} = await openPage();
        await enter(page, ENTRIES);
        await pressOk(page);
        await page.focus('#CheckRecordOpen');
        await page.keyboard.press('Enter');
        await page.waitForSelector('#CheckRecordBox[open]');
        assert.equal(await focused(page), 'found 0 rising', 'the first empty reading has the focus');
        for (const [i, reading] of FOUND.entries()) {
          await page.keyboard.type(reading);
          await page.keyboard.press(i % 2 ? 'Tab' : 'Enter');  // both go down the column
        }
        assert.equal(await focused(page), 'left 0 rising', 'after the last as found, the first as left');
        for (const reading of LEFT) {
          await page.keyboard.type(reading);
          await page.keyboard.press('Tab');
        }
        assert.equal(await focused(page), 'CheckTolerance');
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        assert.equal(await focused(page), 'left 100 rising', 'Shift+Tab goes back up');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        assert.equal(await focused(page), 'CheckFalling');
        await page.keyboard.press('Tab');
        await page.keyboard.type('FT-101');
        await page.keyboard.press('Tab');
        await page.keyboard.type('M. Huber');
        for (const text of ['Fluke 754', '4711-0815', '2099-03-31']) {
          await page.keyboard.press('Tab');
          await page.keyboard.type(text);
        }
        await page.keyboard.press('Tab');
        assert.equal(await focused(page), 'CheckRecordOk');

        const expected = JSON.parse(await cx7('--json', '--lang', 'en', '--check', '--as-found', FOUND.join(';'),
                                              '--as-left', LEFT.join(';'), '--tag', 'FT-101', '--technician',
                                              'M. Huber', '--reference', 'Fluke 754;4711-0815;2099-03-31', '--',
                                              ...ENTRIES)).check;
        assert.equal(expected.verdict, 'passed');
        assert.equal(await page.$eval('#CheckVerdict', (e) => e.dataset.verdict), expected.verdict);
        const cells = await page.$$eval('#CheckRows tr:not([hidden])', (rows) => rows.map((r) =>
          [r.querySelector('.c-error-found').textContent, r.querySelector('.c-error-left').textContent]));
        assert.deepEqual(cells, expected.points.map((p) => [`${p.errorFoundText} % ${p.passFound ? 'pass' : 'fail'}`,
                                                             `${p.errorLeftText} % ${p.passLeft ? 'pass' : 'fail'}`]));
        assert.match(await text(page, 'CheckVerdictLines'), /As found: failed, worst error 0\.310 % at 100 %/);
        await screenshotHere(page, 'web-check-record-en.png');

        // Enter on OK closes; what was typed stays, across a reload too.
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => !document.getElementById('CheckRecordBox').open);
        await page.reload();
        await page.waitForSelector('body[data-ready]');
        await pressOk(page);
        await page.click('#CheckRecordOpen');
        assert.equal(await focused(page), 'CheckRecordOk', 'every reading filled: OK has the focus');
        const kept = await page.$$eval('#CheckRows input[data-direction="rising"]', (inputs) => inputs.map((i) => i.value));
        assert.deepEqual(kept, FOUND.flatMap((found, p) => [found, LEFT[p]]));
        assert.equal(await page.$eval('#CheckTag', (e) => e.value), 'FT-101');

        // Falling points: nine rows, the four new ones empty and taken in order.
        await page.click('#CheckFalling');
        assert.equal(await page.$$eval('#CheckRows tr:not([hidden])', (r) => r.length), 9);
        assert.equal(await page.$eval('#CheckVerdict', (e) => e.dataset.verdict), 'incomplete');
        await page.focus('input[data-kind="found"][data-point="100"]');
        await page.keyboard.press('Enter');
        assert.equal(await focused(page), 'found 75 falling');
        await page.keyboard.press('Escape');
        await close();
      });

      test('a reading that is no number is marked, never taken as 0; a key past a full field says why', async () => {
        const {page, close} = await openPage({viewport: PHONE});
        await enter(page, ENTRIES);
        await pressOk(page);
        await page.$eval('#CheckRecordOpen', (b) => b.click());
        await page.waitForSelector('#CheckRecordBox[open]');
        await page.keyboard.type('abc');
        assert.equal(await page.$eval('input[data-point="0"][data-kind="found"]', (e) => e.getAttribute('aria-invalid')), '');
        assert.equal(await page.$eval('#CheckRows tr .c-error-found', (e) => e.textContent), 'unreadable');
        assert.equal(await page.$eval('#CheckVerdict', (e) => e.dataset.verdict), 'incomplete');
        await page.keyboard.press('Enter');
        await page.keyboard.type('1234567890123456');  // 16: the field is full
        assert.equal(await text(page, 'CheckFieldFull'), '');
        await page.keyboard.type('7');
        assert.equal(await text(page, 'CheckFieldFull'), 'This field takes at most 16 characters.');
        assert.equal(await page.$eval('input[data-point="25"][data-kind="found"]', (e) => e.value), '1234567890123456');
        await screenshotHere(page, 'web-check-record-phone-en.png');
        await close();
      });

      test('readings of other check points: OK asks first; Cancel keeps them, Discard clears them', async () => {
        const {page, close} = await openPage();
        await enter(page, ENTRIES);
        await pressOk(page);
        await page.click('#CheckRecordOpen');
        await page.keyboard.type('0.004');
        await page.keyboard.press('Escape');
        await enter(page, ['4', '20', 'mA', '0', '5', 'V']);
        await pressOk(page);
        await page.waitForSelector('#DiscardBox[open]');
        assert.match(await text(page, 'DiscardText'), /Input: 4 … 20 mA {4}Output: 0 … 10 V/);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'DiscardCancel', 'Cancel is the default');
        await page.keyboard.press('Escape');
        assert.equal(await page.$eval('#CheckRecordOpen', (b) => b.disabled), true, 'Cancel: no result, waiting');
        assert.equal(await shownSwitches(page), '-'.repeat(18));
        await pressOk(page);
        await page.waitForSelector('#DiscardBox[open]');
        await page.click('#DiscardOk');
        await page.click('#CheckRecordOpen');
        assert.equal(await page.$eval('input[data-point="0"][data-kind="found"]', (e) => e.value), '');
        assert.match(await text(page, 'CheckRanges'), /Output: 0 … 5 V/);
        // The language is no other check point: nothing is asked.
        await page.keyboard.type('0.002');
        await page.keyboard.press('Escape');
        await page.select('#LanguageChoice', 'de');
        await pressOk(page);
        assert.equal(await page.$eval('#DiscardBox', (d) => d.open), false);
        await close();
      });

      test('printed: the report and the check record as its second page', async () => {
        const {page, close} = await openPage();
        await enter(page, ENTRIES);
        await pressOk(page);
        await page.click('#CheckRecordOpen');
        for (const reading of FOUND) {
          await page.keyboard.type(reading);
          await page.keyboard.press('Enter');
        }
        await page.type('#CheckTag', 'FT-101');
        await page.keyboard.press('Escape');
        await page.evaluate(() => {
          window.print = () => {};
        });
        await page.click('#MenuItemDrucken');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => !document.getElementById('ReportCheck').hidden);
        assert.equal(await text(page, 'ReportCheckTag'), 'Tag: FT-101');
        const rows = await page.$$eval('#ReportCheckTable tr', (r) => r.map((tr) => tr.children[3].textContent));
        assert.deepEqual(rows, ['As found', ...FOUND.map((f) => `${f} V`)]);
        assert.match(await text(page, 'ReportCheckVerdicts'), /Verdict: Check failed/);
        if (cdp) {
          await page.emulateMediaType('print');
          const pdf = await page.pdf({preferCSSPageSize: true, printBackground: true});
          const pages = (Buffer.from(pdf).toString('latin1').match(/\/Type\s*\/Page[^s]/g) ?? []).length;
          assert.equal(pages, 2);
          if (process.env.CX7_REPORT_PDF) writeFileSync(process.env.CX7_REPORT_PDF.replace(/\.pdf$/, '-check.pdf'), pdf);
        }
        await close();
      });
    });

    describe('tag list', () => {
      const openList = async (page, path) => {
        await page.click('#MenuTagList');
        const input = await page.waitForSelector('#TagListFile');
        await input.uploadFile(path);
      };
      const shownRows = (page) => page.$$eval('tr[data-tag]', (rows) => rows.map((r) => [r.dataset.tag,
                                                                                        r.dataset.switches]));
      const expectedRows = async (path, lang = 'en') =>
        (await cx7('--lang', lang, '--tags', path, '--json')).trim().split('\n').map((line) => JSON.parse(line))
          .map((row) => [row.tag, row.switches ?? '']);

      test('a CSV opened from the file input: the rows and the results file of cx7, a row taken', async () => {
        const {page, close} = await openPage();
        await catchDownloads(page);
        const path = join(TAGLIST_DATA, 'statuses.csv');
        await openList(page, path);
        await page.waitForSelector('tr[data-tag]');
        assert.deepEqual(await shownRows(page), await expectedRows(path));
        assert.match(await text(page, 'TagListSummary'), /^9 tags, 1 of them OK\. 9 of 9 rows shown\./);

        await page.click('#TagListCsv');
        const csv = await downloaded(page, 1);
        assert.equal(csv.name, 'statuses-results.csv');
        const native = await promisify(execFile)(CX7, ['--lang', 'en', '--tags', path, '--csv', '-'],
                                                 {encoding: 'buffer', env: {...process.env, LC_ALL: 'C'}})
          .catch((e) => e);
        assert.ok(csv.bytes.equals(native.stdout), 'the bytes of cx7 --tags --csv');

        await page.click('#TagListProblemsOnly');
        assert.equal((await shownRows(page)).length, 8);
        await page.click('#TagListProblemsOnly');
        await page.type('#TagListFind', 'twice');
        assert.deepEqual((await shownRows(page)).map(([tag]) => tag), ['S-twice', 's-twice']);

        // Enter on a row's tag takes it into the main page, which shows its result.
        await page.focus('tr[data-tag="s-twice"] button.take');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.body.dataset.state === 'result');
        const taken = (await expectedRows(path)).find(([tag]) => tag === 's-twice');
        assert.equal(await shownSwitches(page), taken[1]);
        assert.equal(await page.$eval('#EditAMin', (e) => e.value), '4');
        await close();
      });

      test('workbooks: the results as .xlsx read back, an .ods, and hostile files refused', async () => {
        const {page, close} = await openPage();
        await catchDownloads(page);
        const list = join(TAGLIST_DATA, 'range_texts.csv');
        await openList(page, list);
        await page.waitForSelector('tr[data-tag]');
        const rows = await shownRows(page);
        await page.click('#TagListXlsx');
        const xlsx = await downloaded(page, 1);
        assert.equal(xlsx.name, 'range_texts-results.xlsx');
        // The results workbook opens again as the same list; its codes are text.
        await page.$eval('#TagListFile', (e) => { e.value = ''; });
        await (await page.$('#TagListFile')).uploadFile(file('results.xlsx', xlsx.bytes));
        await page.waitForFunction(() => document.getElementById('TagListTitle').textContent.endsWith('results.xlsx'));
        assert.deepEqual(await shownRows(page), rows);

        const ods = file('loops.ods', odsOf([['Plant B'], [], ['Tag', 'In min', 'In max', 'In unit', 'Out min', 'Out max',
                                                              'Out unit'],
                                             ['FT-1', '4', '20', 'mA', '0', '10', 'V'],
                                             ['TT-2', '0.5', '2.5', 'mA', '4', '20', 'mA']]));
        await (await page.$('#TagListFile')).uploadFile(ods);
        await page.waitForFunction(() => document.getElementById('TagListTitle').textContent.endsWith('loops.ods'));
        const csv = file('loops.csv', 'Plant B\n\nTag,In min,In max,In unit,Out min,Out max,Out unit\n' +
                                      'FT-1,4,20,mA,0,10,V\nTT-2,0.5,2.5,mA,4,20,mA\n');
        assert.deepEqual(await shownRows(page), await expectedRows(csv));

        const bomb = odsOf([['Tag', 'Input', 'Output'], ['&lol9;', '4-20 mA', '0-10 V']],
                           {doctype: '<!DOCTYPE d [<!ENTITY lol "lol"><!ENTITY lol9 "&lol;&lol;&lol;">]>'});
        const refusals = [
          [file('bomb.ods', bomb), /document type declaration/],
          [file('old.xls', Buffer.from([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1, 0, 0, 0, 0])), /old \(\.xls\)/],
          [file('cut.xlsx', xlsx.bytes.subarray(0, 200)), /damaged/],
          [file('notes.csv', 'Name;Remark\nA;B\n'), /header names no tag column/],
        ];
        for (const [path, reason] of refusals) {
          await (await page.$('#TagListFile')).uploadFile(path);
          await page.waitForFunction((name) => !document.getElementById('TagListProblem').hidden &&
                                                document.getElementById('TagListProblem').textContent.includes(name),
                                     {}, path.split('/').pop());
          assert.match(await text(page, 'TagListProblem'), reason);
          assert.deepEqual(await shownRows(page), await expectedRows(csv), 'the list shown before stays');
        }
        await close();
      });

      test('print all: an index, then a page for each tag that can be set', {skip: !cdp && 'PDF over CDP only'},
           async () => {
        const {page, close} = await openPage();
        await page.evaluate(() => {
          window.print = () => {};
        });
        const path = join(TAGLIST_DATA, 'statuses.csv');
        await openList(page, path);
        await page.waitForSelector('tr[data-tag]');
        await page.click('#TagListPrint');
        const settable = (await expectedRows(path)).filter(([, switches]) => switches).length;
        assert.equal(await page.$$eval('#TagReport .tag-page', (p) => p.length), settable);
        const pictures = await page.$$eval('#TagReport .tag-page', (pages) => pages.map((p) =>
          [...p.querySelectorAll('[data-print-switch]')].map((g) => g.dataset.on).join('')));
        assert.deepEqual(pictures, (await expectedRows(path)).filter(([, s]) => s).map(([, s]) => s));
        await page.emulateMediaType('print');
        const pdf = await page.pdf({preferCSSPageSize: true, printBackground: true});
        const pages = (Buffer.from(pdf).toString('latin1').match(/\/Type\s*\/Page[^s]/g) ?? []).length;
        assert.equal(pages, 1 + settable);
        if (process.env.CX7_REPORT_PDF) writeFileSync(process.env.CX7_REPORT_PDF.replace(/\.pdf$/, '-tags.pdf'), pdf);
        await close();
      });
    });

    describe('project', () => {
      const LIST = join(TAGLIST_DATA, 'range_texts.csv');
      // A project as cx7 makes it: the list imported, one record of R-01.
      const nativeProject = async (name) => {
        const path = join(FILES, name);
        rmSync(path, {force: true});
        await cx7('--lang', 'en', '--project', path, '--import', LIST);
        await cx7('--project', path, '--record', 'R-01', '--as-found', '0.01;2.5;5;7.5;10', '--technician', 'A. Native');
        return path;
      };
      const openProject = async (page, path) => {
        await page.click('#MenuProject');
        await (await page.waitForSelector('#ProjectFile')).uploadFile(path);
        await page.waitForSelector('tr[data-project-tag]');
      };
      const projectRows = (page) => page.$$eval('tr[data-project-tag]', (rows) => rows.map((r) =>
        [r.dataset.projectTag, r.dataset.status, r.dataset.lastVerdict, Number(r.dataset.records)]));
      const nativeRows = async (path) => (await cx7('--project', path, '--list', '--json')).trim().split('\n')
        .map((line) => JSON.parse(line)).map((t) => [t.tag, t.status, t.last?.verdict ?? '', t.records]);
      const history = async (path, tag) => (await cx7('--project', path, '--history', tag, '--json')).trim()
        .split('\n').filter(Boolean).map((line) => JSON.parse(line));
      // A record without what tells one making from another: id and moment.
      const sameRecord = (record) => {
        const {id, recordedUtc, ...rest} = record;
        const check = {...rest.check};
        for (const key of Object.keys(check)) if (/date|time/i.test(key)) delete check[key];
        return {...rest, check};
      };
      const FOUND_HERE = ['0.004', '2.51', '5', '7.49', '10.01'];

      test('a project of cx7: its tags and history here; a record typed here is the record cx7 makes', async () => {
        const path = await nativeProject('plant.cx7proj');
        const {page, close} = await openPage();
        await catchDownloads(page);
        await openProject(page, path);
        assert.deepEqual(await projectRows(page), await nativeRows(path));
        await page.click('tr[data-project-tag="R-01"] td.actions button:last-child');
        assert.deepEqual(await page.$$eval('#ProjectHistoryRows tr[data-record]', (rows) =>
          rows.map((r) => [r.dataset.record, r.dataset.verdict, r.children[1].textContent])),
                         (await history(path, 'R-01')).map((r) => [r.id, r.check.verdict, 'A. Native']));

        // The keyboard: the tag's check button, readings with Enter, the
        // technician, then Add.
        await page.focus('tr[data-project-tag="R-02"] td.actions button');
        await page.keyboard.press('Enter');
        await page.waitForSelector('#CheckRecordBox[open]');
        assert.equal(await page.$eval('#CheckTag', (e) => [e.value, e.readOnly].join()), 'R-02,true');
        for (const reading of FOUND_HERE) {
          await page.keyboard.type(reading);
          await page.keyboard.press('Enter');
        }
        await page.type('#CheckTechnician', 'B. Browser');
        await page.waitForFunction(() => document.querySelector('tr[data-project-tag="R-02"]').dataset.status ===
                                         'incomplete');  // typed, not yet added: as the desktop shows it
        await page.focus('#CheckRecordAdd');
        await page.keyboard.press('Enter');
        await page.waitForSelector('tr[data-project-tag="R-02"][data-records="1"]');
        assert.equal(await page.$eval('#CheckRecordBox', (d) => d.open), false);

        await page.click('#ProjectSave');
        const saved = await downloaded(page, 1);
        assert.equal(saved.name, 'plant.cx7proj');
        const back = file('saved.cx7proj', saved.bytes);
        assert.deepEqual(await projectRows(page), await nativeRows(back));
        const [here] = await history(back, 'R-02');
        assert.match(here.id, /^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
        // The same readings recorded by cx7 give the same record.
        await cx7('--project', path, '--record', 'R-02', '--as-found', FOUND_HERE.join(';'), '--technician',
                  'B. Browser');
        const [native] = await history(path, 'R-02');
        assert.deepEqual(sameRecord(here), sameRecord(native));
        assert.deepEqual(here.typed.found, FOUND_HERE);
        assert.equal((await history(back, 'R-01')).length, 1, 'the records made before stay');
        await page.setViewport({width: 1366, height: 768});  // the smallest screen the program is made for
        await page.$eval('#ProjectTableWrap', (e) => { e.scrollLeft = 0; });
        await screenshotHere(page, 'web-project-en.png');
        await close();
      });

      test('kept in the browser: reloaded with the network off, offered and reopened with what was typed',
           async () => {
        const path = await nativeProject('kept.cx7proj');
        const {page, close} = await openPage();
        await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          if (!navigator.serviceWorker.controller) {
            await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, {once: true}));
          }
        });
        await openProject(page, path);
        await page.click('tr[data-project-tag="R-03"] td.actions button');
        await page.waitForSelector('#CheckRecordBox[open]');
        const typedAt = await page.evaluate(() => Date.now());
        await page.keyboard.type('0.02');
        await page.waitForFunction(() => document.querySelector('tr[data-project-tag="R-03"]').dataset.status ===
                                         'incomplete');
        // kept a moment after the last key: the page then notes when
        await page.waitForFunction((t) => JSON.parse(localStorage.getItem('calvix-cx7-project'))?.at > t, {},
                                   typedAt);
        await page.setOfflineMode(true);
        await page.reload();
        await page.waitForSelector('body[data-ready]');
        await page.waitForSelector('#ProjectKept:not([hidden])');
        assert.match(await text(page, 'ProjectKeptText'), /kept\.cx7proj/);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'ProjectContinue');
        await page.keyboard.press('Enter');
        await page.waitForSelector('tr[data-project-tag]');
        assert.deepEqual((await projectRows(page)).find(([tag]) => tag === 'R-03'), ['R-03', 'incomplete', '', 0]);
        await page.click('tr[data-project-tag="R-03"] td.actions button');
        await page.waitForSelector('#CheckRecordBox[open]');
        assert.equal(await page.$eval('input[data-point="0"][data-kind="found"]', (e) => e.value), '0.02');
        await page.keyboard.press('Escape');
        // Another file over work not saved: asked first; Esc keeps the work.
        await (await page.$('#ProjectFile')).uploadFile(await nativeProject('other.cx7proj'));
        await page.waitForSelector('#DiscardBox[open]');
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => !document.getElementById('DiscardBox').open);
        assert.match(await text(page, 'ProjectTitle'), /kept\.cx7proj/);
        await page.setOfflineMode(false);
        await close();
      });

      test('an older project (format 1) is upgraded as cx7 upgrades it, and saved as format 2', async () => {
        const v1 = join(FILES, 'v1.cx7proj');
        rmSync(v1, {force: true});
        await promisify(execFile)('sh', ['-c', `sqlite3 '${v1}' < '${join(REPO, 'tests/project/data/project_v1.sql')}'`]);
        const {page, close} = await openPage();
        await catchDownloads(page);
        await openProject(page, v1);
        const rows = await nativeRows(v1);  // cx7 reads it upgraded in memory
        assert.deepEqual(await projectRows(page), rows);
        assert.ok(rows.some(([, status]) => status === 'incomplete'), 'a record being typed came along');
        await page.click('#ProjectSave');
        const saved = file('v2.cx7proj', (await downloaded(page, 1)).bytes);
        assert.equal((await promisify(execFile)('sqlite3', [saved, 'PRAGMA user_version'])).stdout, '2\n');
        assert.deepEqual(await nativeRows(saved), rows);
        await close();
      });

      // A list started as a project here and imported by cx7: the same tags,
      // settings and statuses, the same list columns (the export's bytes),
      // and cx7 records into the file the page made.
      const STARTED = [['range_texts.csv', LIST, 'en'],
                       ['messstellenliste.xlsx', join(REPO, 'docs/examples/messstellenliste.xlsx'), 'de']];
      for (const [name, list, lang] of STARTED) {
        test(`a project started here from ${name} is the project cx7 makes of it`, async () => {
          const stem = name.replace(/\.[^.]*$/, '');
          const native = join(FILES, `native-${stem}.cx7proj`);
          rmSync(native, {force: true});
          await cx7('--lang', lang, '--decimal-separator', lang === 'de' ? ',' : '.', '--project', native, '--import',
                    list);
          const {page, close} = await openPage({language: lang === 'de' ? 'de-DE' : 'en-US'});
          await catchDownloads(page);
          await page.click('#MenuTagList');
          await (await page.waitForSelector('#TagListFile')).uploadFile(list);
          await page.waitForSelector('tr[data-tag]');
          await page.focus('#TagListToProject');
          await page.keyboard.press('Enter');
          await page.waitForSelector('tr[data-project-tag]');
          assert.match(await text(page, 'ProjectTitle'), new RegExp(`${stem}\\.cx7proj`));
          // Started again over the new project, not saved yet: asked first; Esc keeps it.
          await page.click('#MenuTagList');
          await page.click('#TagListToProject');
          await page.waitForSelector('#DiscardBox[open]');
          await page.keyboard.press('Escape');
          await page.waitForFunction(() => !document.getElementById('DiscardBox').open);
          assert.equal((await projectRows(page)).length, (await nativeRows(native)).length);
          await page.click('#ProjectSave');
          const saved = await downloaded(page, 1);
          assert.equal(saved.name, `${stem}.cx7proj`);
          const here = file(`started-${stem}.cx7proj`, saved.bytes);
          assert.deepEqual(await projectRows(page), await nativeRows(native));
          const listed = async (path) => (await cx7('--project', path, '--list', '--json')).trim().split('\n')
            .map((line) => JSON.parse(line));
          assert.deepEqual(await listed(here), await listed(native));
          const exported = async (path) => {
            const out = `${path}.csv`;
            await cx7('--project', path, '--export', out);
            return readFileSync(out);
          };
          assert.ok((await exported(here)).equals(await exported(native)), 'the same results file as cx7 exports');
          const tag = (await listed(native)).find((t) => t.switches)?.tag;
          await cx7('--project', here, '--record', tag, '--as-found', '0.01;2.5;5;7.5;10', '--technician', 'A. Native');
          assert.equal((await history(here, tag)).length, 1);
          await close();
        });
      }

      test('a newer project, another database and no database are refused with a reason', async () => {
        const bytes = readFileSync(await nativeProject('newer.cx7proj'));
        const withInt = (offset, value) => {
          const copy = Buffer.from(bytes);
          copy.writeUInt32BE(value, offset);
          return copy;
        };
        const {page, close} = await openPage();
        await openProject(page, file('good.cx7proj', bytes));
        const refusals = [
          [file('newer.cx7proj', withInt(60, 3)), /made by a newer Calvix CX 7 \(project format 3; this page knows up to 2\)/],
          [file('other.cx7proj', withInt(68, 0)), /other\.cx7proj is not a Calvix CX 7 project/],
          [file('list.cx7proj', readFileSync(LIST)), /list\.cx7proj is not a Calvix CX 7 project/],
          [file('cut.cx7proj', bytes.subarray(0, 3000)), /cut\.cx7proj is damaged/],
        ];
        for (const [path, reason] of refusals) {
          await (await page.$('#ProjectFile')).uploadFile(path);
          await page.waitForFunction((name) => !document.getElementById('ProjectProblem').hidden &&
                                                document.getElementById('ProjectProblem').textContent.includes(name),
                                     {}, path.split('/').pop());
          assert.match(await text(page, 'ProjectProblem'), reason);
          assert.match(await text(page, 'ProjectTitle'), /good\.cx7proj/, 'the project shown before stays');
        }
        await close();
      });
    });

    describe('accessibility', () => {
      for (const [size, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
        test(`axe finds no fault at ${size} size: before and after OK, a range error, the check view`, async () => {
          const {page, close} = await openPage({viewport});
          const faults = {};
          faults.empty = await axeViolations(page);
          await enter(page, ['20', '80', 'mV', '0', '10', 'V']);
          await pressOk(page);
          faults.result = await axeViolations(page);
          await enter(page, ['4', '20', 'mA', '0', '0.01', 'V']);
          await pressOk(page);
          faults.rangeError = await axeViolations(page);
          await page.click('#MenuCheck');
          await page.click('[data-check-button="S1-2"]');
          faults.check = await axeViolations(page);
          assert.deepEqual(faults, {empty: [], result: [], rangeError: [], check: []});
          await close();
        });

        test(`axe finds no fault at ${size} size: the check record and the tag list`, async () => {
          const {page, close} = await openPage({viewport});
          await enter(page, ['4', '20', 'mA', '0', '10', 'V']);
          await pressOk(page);
          await page.$eval('#CheckRecordOpen', (b) => b.click());
          await page.waitForSelector('#CheckRecordBox[open]');
          await page.keyboard.type('abc');  // a marked reading too
          await page.type('#CheckReferenceDue', '2020-13-01');
          const faults = {record: await axeViolations(page)};
          if (size === 'phone') assert.deepEqual(await smallTargets(page, TARGET), [], 'the record\'s targets');
          await page.keyboard.press('Escape');
          await page.$eval('#MenuTagList', (b) => b.click());
          await (await page.waitForSelector('#TagListFile')).uploadFile(join(TAGLIST_DATA, 'statuses.csv'));
          await page.waitForSelector('tr[data-tag]');
          faults.tagList = await axeViolations(page);
          if (size === 'phone') assert.deepEqual(await smallTargets(page, TARGET), [], 'the list\'s targets');
          if (size === 'phone') await screenshotHere(page, 'web-taglist-phone-en.png', {fullPage: true});
          else await screenshotHere(page, 'web-taglist-en.png');
          await page.$eval('#MenuProject', (b) => b.click());
          const project = join(FILES, `axe-${size}.cx7proj`);
          rmSync(project, {force: true});
          await cx7('--lang', 'en', '--project', project, '--import', join(TAGLIST_DATA, 'range_texts.csv'));
          await cx7('--project', project, '--record', 'R-01', '--as-found', '0;2.5;5;7.5;10', '--technician', 'A. N.');
          await (await page.waitForSelector('#ProjectFile')).uploadFile(project);
          await page.waitForSelector('tr[data-project-tag]');
          await page.$eval('tr[data-project-tag="R-01"] td.actions button:last-child', (b) => b.click());
          faults.project = await axeViolations(page);
          if (size === 'phone') assert.deepEqual(await smallTargets(page, TARGET), [], 'the project\'s targets');
          assert.deepEqual(faults, {record: [], tagList: [], project: []});
          if (size === 'phone') {
            await page.evaluate(() => window.scrollTo(0, 0));
            await screenshotHere(page, 'web-project-phone-en.png');
          }
          await close();
        });
      }

      test('installable: a manifest with id, lang and a maskable icon, and nothing that stops installing',
           {skip: !cdp && 'the manifest is read over CDP'}, async () => {
        // In the browser's own profile: a private context cannot install.
        const page = await browser.newPage();
        await page.goto(url);
        await page.waitForSelector('body[data-ready]');
        const client = await page.createCDPSession();
        const {errors, data} = await client.send('Page.getAppManifest');
        assert.deepEqual(errors, []);
        const manifest = JSON.parse(data);
        assert.equal(manifest.id, './');
        assert.equal(manifest.lang, 'en');
        const maskable = manifest.icons.filter((icon) => icon.purpose === 'maskable').map((icon) => icon.sizes);
        assert.deepEqual(maskable, ['192x192', '512x512']);
        const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        await page.close();
      });
    });
  });
}
