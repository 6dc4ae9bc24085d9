// Puts the web page together in one folder: the page's own files, the core
// as WebAssembly, the pictures and switch geometry that cx7-artwork writes,
// and the service worker with the list of every file and a version.
//   node build-site.mjs SITE_DIR CORE_DIR ARTWORK_DIR OUT_DIR
import {createHash} from 'node:crypto';
import {copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const ARTWORK = ['device.png', 'switches.png', 'print.png', 'logo.png', 'amplifier.png', 'input.png', 'output.png',
                 'ok.png', 'calvix-cx7-32.png', 'calvix-cx7-192.png', 'calvix-cx7-512.png', 'switch-slots.json'];
const CORE = ['cx7-core.mjs', 'cx7-core.wasm'];

const [siteDir, coreDir, artworkDir, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node build-site.mjs SITE_DIR CORE_DIR ARTWORK_DIR OUT_DIR');
  process.exit(2);
}

rmSync(outDir, {recursive: true, force: true});
mkdirSync(outDir, {recursive: true});
const copy = (dir, name) => copyFileSync(join(dir, name), join(outDir, name));
const siteFiles = readdirSync(siteDir).filter((name) => name !== 'sw.js');
siteFiles.forEach((name) => copy(siteDir, name));
CORE.forEach((name) => copy(coreDir, name));
ARTWORK.forEach((name) => copy(artworkDir, name));

const files = [...siteFiles, ...CORE, ...ARTWORK].sort();
const hash = createHash('sha256');
for (const name of files) hash.update(name).update(readFileSync(join(outDir, name)));
const version = hash.digest('hex').slice(0, 16);
const worker = readFileSync(join(siteDir, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(files));
writeFileSync(join(outDir, 'sw.js'), worker);
console.log(`web page in ${outDir}: ${files.length + 1} files, version ${version}`);
