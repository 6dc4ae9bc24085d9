// Lighthouse's scores of the page, for a phone (its default: a mid-range
// phone on a slow 4G network, simulated) and for a desktop, in Debian's
// chromium: performance, accessibility, best practices and SEO, with the
// paint times behind the performance score. Figures, not a test.
//   node lighthouse.mjs SITE_DIR
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import puppeteer from 'puppeteer-core';

import {serve} from '../tools/serve.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node lighthouse.mjs SITE_DIR');
  process.exit(2);
}
const RUNS = 3;
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const METRICS = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift'];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function audit(url, port, config) {
  const {lhr} = await lighthouse(url, {port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES}, config);
  return {
    scores: Object.fromEntries(CATEGORIES.map((c) => [c, Math.round(lhr.categories[c].score * 100)])),
    metrics: Object.fromEntries(METRICS.map((m) => [m, lhr.audits[m].displayValue])),
    failed: CATEGORIES.flatMap((c) => lhr.categories[c].auditRefs)
      .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 0.9)
      .map((ref) => ref.id),
  };
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'cx7-lighthouse-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--remote-debugging-port=0', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
try {
  const port = Number(new URL(browser.wsEndpoint()).port);
  console.log(`| Lighthouse ${(await import('lighthouse/package.json', {with: {type: 'json'}})).default.version}, ` +
              `median of ${RUNS} | ${CATEGORIES.join(' | ')} | ${METRICS.join(' | ')} | audits below 0.9 |`);
  console.log(`|---|${CATEGORIES.map(() => '---|').join('')}${METRICS.map(() => '---|').join('')}---|`);
  for (const [form, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    const runs = [];
    for (let i = 0; i < RUNS; ++i) runs.push(await audit(url, port, config));
    const middle = runs.find((r) => r.scores.performance === median(runs.map((x) => x.scores.performance)));
    const scores = CATEGORIES.map((c) => median(runs.map((r) => r.scores[c])));
    const failed = [...new Set(runs.flatMap((r) => r.failed))];
    console.log(`| ${form} | ${scores.join(' | ')} | ${METRICS.map((m) => middle.metrics[m]).join(' | ')} | ` +
                `${failed.join(', ') || 'none'} |`);
  }
} finally {
  await browser.close();
  server.closeAllConnections?.();
  server.close();
  rmSync(profile, {recursive: true, force: true});
}
