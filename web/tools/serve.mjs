// A small static server for the page, on 127.0.0.1 only:
//   node serve.mjs DIR [PORT]      (PORT 0 picks a free one)
// Prints "http://127.0.0.1:PORT/" once it listens. Text and WebAssembly go
// out gzip-compressed to a browser that takes it, as any web server would
// send them, so that measured load times are those of a real host.
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {createGzip} from 'node:zlib';
import {extname, join, normalize, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.sql': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webp': 'image/webp',
};
// Pictures are compressed already.
const COMPRESSED = ['.png', '.webp'];

export function serve(root, port = 0) {
  const base = normalize(root + sep);
  const server = createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(base, path));
    let size = -1;
    try {
      if (file.startsWith(base)) size = statSync(file).isFile() ? statSync(file).size : -1;
    } catch {
      // not there
    }
    const type = TYPES[extname(file)];
    if (size < 0 || !type) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    const gzip = !COMPRESSED.includes(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    const headers = {'Content-Type': type, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding'};
    if (gzip) headers['Content-Encoding'] = 'gzip';
    else headers['Content-Length'] = size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else if (gzip) createReadStream(file).pipe(createGzip()).pipe(response);
    else createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = '8745'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(root, Number(port));
  console.log(`Calvix CX 7 in the browser: http://127.0.0.1:${server.address().port}/  (Ctrl+C stops)`);
}
