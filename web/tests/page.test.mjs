// The page in a real browser: Debian's chromium, headless, driven by
// puppeteer-core, against the page served from $CX7_BUILD/web. What the page
// shows is compared with what the native cx7 gives for the same request.
//   CX7_BUILD=build node --test web/tests/page.test.mjs
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';

import puppeteer from 'puppeteer-core';

import {serve} from '../tools/serve.mjs';

const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const BUILD = resolve(REPO, process.env.CX7_BUILD ?? 'build');
const CX7 = join(BUILD, 'src/cli/cx7');
const SCREENSHOTS = resolve(REPO, process.env.CX7_SCREENSHOTS ?? 'docs/screenshots');
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const LABELS = ['LabelEinstellungen', 'Label1Help', 'Label2Index', 'Label2Help', 'Label3Index', 'Label3Help',
                'Label4Help'];

let browser;
let server;
let url;
let profile;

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

// A page in a fresh profile of its own, in the given browser language.
async function openPage({language = 'en-US', width = 1024, height = 720} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => assert.fail(`page error: ${e.message}`));
  await page.evaluateOnNewDocument((lang) => {
    Object.defineProperty(navigator, 'language', {get: () => lang});
    Object.defineProperty(navigator, 'languages', {get: () => [lang]});
  }, language);
  await page.setViewport({width, height});
  await page.goto(url);
  await page.waitForSelector('body[data-ready]');
  return {page, close: () => context.close()};
}

async function enter(page, [inMin, inMax, inUnit, outMin, outMax, outUnit]) {
  for (const [id, value] of [['EditEMin', inMin], ['EditEMax', inMax], ['EditAMin', outMin], ['EditAMax', outMax]]) {
    await page.click(`#${id}`, {clickCount: 3});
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
const shownSwitches = (page, attribute = 'data-switch') =>
  page.$$eval(`[${attribute}]`, (groups) => groups.map((g) => g.dataset.on ?? '-').join(''));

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

before(async () => {
  server = await serve(join(BUILD, 'web'), 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  profile = mkdtempSync(join(tmpdir(), 'cx7-chromium-'));
  const asRoot = process.getuid?.() === 0;
  browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...(asRoot ? ['--no-sandbox'] : [])],
  });
});

after(async () => {
  await browser?.close();
  server?.closeAllConnections?.();
  server?.close();
  if (profile) rmSync(profile, {recursive: true, force: true});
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
    assert.deepEqual(await shownLabels(page), labelsOf(expected));
    assert.equal(await page.$eval('#MenuItemDrucken', (b) => b.disabled), false);
    await close();
  });

  test('20…80 mV → 0…10 V with the OK button: both adjustment steps, numbered', async () => {
    const {page, close} = await openPage({width: 1024, height: 600});
    const entries = ['20', '80', 'mV', '0', '10', 'V'];
    await enter(page, entries);
    await page.click('#BitBtnWeiter');
    const expected = await cx7Json(entries);
    assert.equal(await shownSwitches(page), expected.switches);
    assert.deepEqual(await shownLabels(page), labelsOf(expected));
    assert.equal(await text(page, 'Label2Index'), '2.');
    await screenshot(page, 'web-desktop-en.png');
    await close();
  });

  test('the switch halves lie where the window draws them', async () => {
    const {page, close} = await openPage();
    const rect = (name, half) => page.$eval(`[data-switch="${name}"] .${half}`,
                                            (r) => ['x', 'y', 'width', 'height'].map((a) => Number(r.getAttribute(a))));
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
  test('at 360 × 740 one column without horizontal scrolling', async () => {
    const {page, close} = await openPage({width: 360, height: 740});
    await page.emulate({viewport: {width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 1},
                        userAgent: await browser.userAgent()});
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    const entries = ['4', '20', 'mA', '0', '10', 'V'];
    await enter(page, entries);
    await pressOk(page);
    assert.equal(await shownSwitches(page), (await cx7Json(entries)).switches);
    const overflow = () => page.evaluate(() => {
      const wide = [...document.querySelectorAll('body *')]
                       .filter((e) => e instanceof HTMLElement && e.getClientRects().length &&
                                      e.getBoundingClientRect().right > 360.5)
                       .map((e) => e.id || e.className || e.tagName);
      return {scroll: document.documentElement.scrollWidth, wide};
    });
    assert.deepEqual(await overflow(), {scroll: 360, wide: []});
    const ok = await page.$eval('#BitBtnWeiter', (b) => b.getBoundingClientRect().toJSON());
    assert.ok(ok.height >= 44, 'OK is a comfortable target');
    await screenshot(page, 'web-phone-en.png', {fullPage: true});
    await page.click('#MenuCheck');
    assert.deepEqual(await overflow(), {scroll: 360, wide: []});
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
    assert.equal(await shownSwitches(page, 'data-check-switch'), code);
    const expected = await cx7('--lang', 'en', '--decode', code);
    const shown = await text(page, 'CheckResult');
    assert.match(shown, /Input: 4\.\.20 mA\nOutput: 0\.\.10V/);
    assert.ok(expected.trimEnd().endsWith(shown), `${shown}\nis not the end of\n${expected}`);
    assert.equal(await page.$eval('#CheckResult', (e) => e.dataset.status), 'ok');
    await screenshot(page, 'web-check-en.png');

    // A tap on the picture's S3-1 turns it OFF: no table row gives that.
    await page.click('[data-check-switch="S3-1"] .tap');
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

    await page.emulateMediaType('print');
    const expected = await cx7Json(entries);
    assert.equal(await page.$eval('#Report', (e) => getComputedStyle(e).display), 'block');
    assert.equal(await page.$eval('#Form1', (e) => getComputedStyle(e).display), 'none');
    assert.equal(await text(page, 'ReportNote'), 'Note: Boiler 3, SN 4711');
    assert.equal(await text(page, 'ReportInMin'), 'Start value: 20 mV');
    assert.equal(await text(page, 'ReportOutMax'), 'End value: 10 V');
    assert.equal(await text(page, 'ReportSettings'), 'Settings');
    assert.equal(await shownSwitches(page, 'data-print-switch'), expected.switches);
    const steps = await page.$$eval('.report-step', (s) => s.map((e) => e.textContent));
    assert.deepEqual(steps, ['2.' + labelsOf(expected).Label2Help, '3.' + labelsOf(expected).Label3Help,
                             'Terminals 7 and 8: Power supply 24 V DC / 100...230 V AC']);

    const pdf = await page.pdf({preferCSSPageSize: true, printBackground: true});
    const pages = (Buffer.from(pdf).toString('latin1').match(/\/Type\s*\/Page[^s]/g) ?? []).length;
    assert.equal(pages, 1);
    if (process.env.CX7_REPORT_PDF) writeFileSync(process.env.CX7_REPORT_PDF, pdf);
    await close();
  });
});
