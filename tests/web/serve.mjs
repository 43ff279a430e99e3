// Serves the site as a static host should: each file's precompressed form (.br, then .gz)
// when the browser accepts it, with its type, and no caching of the page and the worker.
// Usage: node serve.mjs SITE PORT   (prints "serving http://127.0.0.1:PORT/" once listening)
import { createServer } from 'node:http';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

export function serve(site, port) {
  const server = createServer((request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = join(site, normalize(path).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end('not found');
      return;
    }
    const accepted = request.headers['accept-encoding'] || '';
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Vary': 'Accept-Encoding',
      'Cache-Control': /\/(index\.html|sw\.js)$/.test(file) ? 'no-cache' : 'max-age=3600',
    };
    let body = file;
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepted.includes(encoding) && existsSync(file + suffix)) {
        headers['Content-Encoding'] = encoding;
        body = file + suffix;
        break;
      }
    }
    response.writeHead(200, headers).end(readFileSync(body));
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] && process.argv[1].endsWith('serve.mjs')) {
  const [site, port] = process.argv.slice(2);
  serve(normalize(site), Number(port)).then(() => console.log(`serving http://127.0.0.1:${port}/`));
}
