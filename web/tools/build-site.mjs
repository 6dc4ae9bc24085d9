// Puts the web page together in one folder: the page's own files, the core
// as WebAssembly, the pictures and switch geometry that cx7-artwork writes
// (the large ones also as WebP, made with Debian's cwebp), and the service
// worker with the list of every file and a version. The page's style sheet
// goes into index.html itself, so that the first paint waits for no second
// request. Libraries the page loads come from web/node_modules (npm ci,
// the committed lock file), under names of their own.
//   node build-site.mjs SITE_DIR CORE_DIR ARTWORK_DIR OUT_DIR
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';

const ARTWORK = ['device.png', 'banner.png', 'switches.png', 'print.png', 'logo.png', 'amplifier.png', 'input.png',
                 'output.png', 'ok.png', 'calvix-cx7-32.png', 'calvix-cx7-192.png', 'calvix-cx7-512.png',
                 'calvix-cx7-maskable-192.png', 'calvix-cx7-maskable-512.png', 'switch-slots.json'];
// Shown on screen, large: lossy WebP at a quality that keeps the drawn
// lettering clean (the switch positions are drawn over them as vectors).
const WEBP = ['device.png', 'banner.png', 'switches.png'];
const WEBP_QUALITY = '90';
const CORE = ['cx7-core.mjs', 'cx7-core.wasm'];
// fflate: zip archives, for reading and writing workbooks.
// SQLite's own WebAssembly build: project files (the page loads it with
// the project view).
const VENDOR = [['fflate/esm/browser.js', 'fflate.js'], ['@sqlite.org/sqlite-wasm/dist/index.mjs', 'sqlite3.mjs'],
                ['@sqlite.org/sqlite-wasm/dist/sqlite3.wasm', 'sqlite3.wasm']];
// The project file's schema and its upgrades, as the desktop program embeds
// them: one owner, src/project.
const PROJECT_DIR = fileURLToPath(new URL('../../src/project/', import.meta.url));
const PROJECT_SQL = [['schema.sql', 'project-schema.sql'], ['upgrade_2.sql', 'project-upgrade-2.sql']];
const NODE_MODULES = fileURLToPath(new URL('../node_modules/', import.meta.url));
const INLINE_STYLE = 'style.css';
const NOT_COPIED = ['sw.js', INLINE_STYLE];

const [siteDir, coreDir, artworkDir, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node build-site.mjs SITE_DIR CORE_DIR ARTWORK_DIR OUT_DIR');
  process.exit(2);
}

function toWebp(name) {
  const webp = name.replace(/\.png$/, '.webp');
  try {
    execFileSync('cwebp', ['-quiet', '-q', WEBP_QUALITY, '-m', '6', join(artworkDir, name), '-o', join(outDir, webp)],
                 {stdio: ['ignore', 'inherit', 'inherit']});
  } catch (e) {
    console.error(`build-site: cwebp failed for ${name} (${e.message}); scripts/install-deps.sh installs it`);
    process.exit(1);
  }
  return webp;
}

function inlineStyle() {
  const link = `<link rel="stylesheet" href="${INLINE_STYLE}">`;
  const page = readFileSync(join(siteDir, 'index.html'), 'utf8');
  if (!page.includes(link)) {
    console.error(`build-site: index.html has no ${link}`);
    process.exit(1);
  }
  const style = readFileSync(join(siteDir, INLINE_STYLE), 'utf8');
  writeFileSync(join(outDir, 'index.html'), page.replace(link, () => `<style>\n${style}</style>`));
}

rmSync(outDir, {recursive: true, force: true});
mkdirSync(outDir, {recursive: true});
const copy = (dir, name) => copyFileSync(join(dir, name), join(outDir, name));
const siteFiles = readdirSync(siteDir).filter((name) => !NOT_COPIED.includes(name));
siteFiles.filter((name) => name !== 'index.html').forEach((name) => copy(siteDir, name));
inlineStyle();
CORE.forEach((name) => copy(coreDir, name));
for (const [from, to] of VENDOR) {
  try {
    copyFileSync(join(NODE_MODULES, from), join(outDir, to));
  } catch (e) {
    console.error(`build-site: ${from} is missing (${e.message}); make web-npm installs it`);
    process.exit(1);
  }
}
ARTWORK.forEach((name) => copy(artworkDir, name));
for (const [from, to] of PROJECT_SQL) copyFileSync(join(PROJECT_DIR, from), join(outDir, to));
const webpFiles = WEBP.map(toWebp);

const files = [...siteFiles, ...CORE, ...VENDOR.map(([, to]) => to), ...ARTWORK, ...PROJECT_SQL.map(([, to]) => to),
               ...webpFiles].sort();
const hash = createHash('sha256');
for (const name of files) hash.update(name).update(readFileSync(join(outDir, name)));
const version = hash.digest('hex').slice(0, 16);
// A PNG with a WebP twin is asked for only by a browser without WebP: the
// worker keeps the twin, not both.
const kept = files.filter((name) => !WEBP.includes(name));
const worker = readFileSync(join(siteDir, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(kept));
writeFileSync(join(outDir, 'sw.js'), worker);
console.log(`web page in ${outDir}: ${files.length + 1} files, version ${version}`);
