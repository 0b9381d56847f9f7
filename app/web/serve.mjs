// Serves the built page: static files with their types, never cached stale (the service worker
// keeps what plays offline). node serve.mjs --root DIR [--bind ADDRESS] [--port N]
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve} from 'node:path';
import {networkInterfaces} from 'node:os';

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const root = resolve(option('--root', '.'));
const bind = option('--bind', '127.0.0.1');
const port = Number(option('--port', '8080'));
const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8', '.script': 'text/plain; charset=utf-8',
};

createServer(async (request, response) => {
    try {
        const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
        let file = normalize(join(root, path));
        if (!file.startsWith(root)) throw new Error('outside');
        if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
        const body = await readFile(file);
        response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
                                 'Cache-Control': 'no-cache'});
        response.end(body);
    } catch (e) {
        response.writeHead(404, {'Content-Type': 'text/plain'});
        response.end('not found\n');
    }
}).listen(port, bind, () => {
    const shown = bind === '0.0.0.0' || bind === '::'
        ? Object.values(networkInterfaces()).flat().filter((a) => a && a.family === 'IPv4' && !a.internal)
              .map((a) => a.address)
        : [bind === '127.0.0.1' ? 'localhost' : bind];
    for (const host of shown) console.log(`Smashfield: http://${host}:${port}/`);
});
