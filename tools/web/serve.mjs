// Serves the web build on one address:
//   node tools/web/serve.mjs DIR PORT HOST
// with the MIME types a browser insists on (WebAssembly is compiled while
// it streams in only when served as application/wasm), gzip for what
// compresses (as any real host would), and nothing outside DIR.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const [dir = 'build/web', port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
const root = resolve(dir);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.ogg': 'audio/ogg', '.wav': 'audio/wav', '.txt': 'text/plain; charset=utf-8', '.css': 'text/css',
};
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.svg', '.txt', '.css']);
const zipped = new Map();  // path -> gzip bytes, made once a file

const server = createServer(async (req, res) => {
  try {
    const url = new URL(req.url, 'http://x');
    let path = normalize(join(root, decodeURIComponent(url.pathname)));
    if (path !== root && !path.startsWith(root + sep)) { res.writeHead(403).end(); return; }
    let info = await stat(path).catch(() => null);
    if (info && info.isDirectory()) { path = join(path, 'index.html'); info = await stat(path).catch(() => null); }
    if (!info || !info.isFile()) { res.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n'); return; }
    const ext = extname(path);
    const headers = { 'content-type': types[ext] || 'application/octet-stream',
                      // The service worker and the page itself are asked for anew; the rest is named by content.
                      'cache-control': ext === '.html' || path.endsWith('sw.js') ? 'no-cache' : 'max-age=60' };
    let body = await readFile(path);
    if (compressible.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const key = path + ':' + info.mtimeMs;
      if (!zipped.has(key)) zipped.set(key, gzipSync(body, { level: 6 }));
      body = zipped.get(key);
      headers['content-encoding'] = 'gzip';
      headers['vary'] = 'accept-encoding';
    }
    headers['content-length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  } catch (e) {
    res.writeHead(500).end(String(e));
  }
});
server.listen(Number(port), host, () => {
  console.log(`web: serving ${root} on http://${host}:${port}/`);
});
