// Serves the built page: static files with their types, revalidated on each visit.
//     node serve.mjs --root DIR [--bind ADDRESS] [--port N]
// Tests import serve() to run it in their own process.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve} from 'node:path';
import {networkInterfaces} from 'node:os';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8', '.script': 'text/plain; charset=utf-8',
};

// Files are sent gzipped to browsers that take it, each compressed once per change.
const zipped = new Map();
function gzipped(file, body, modified) {
    const kept = zipped.get(file);
    if (kept && kept.modified === modified) return kept.body;
    const made = gzipSync(body, {level: 9});
    zipped.set(file, {modified, body: made});
    return made;
}

// Resolves with the listening server; port 0 takes a free one (server.address().port).
export function serve({root, bind = '127.0.0.1', port = 8080}) {
    const base = resolve(root);
    const server = createServer(async (request, response) => {
        try {
            const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
            let file = normalize(join(base, path));
            if (!file.startsWith(base)) throw new Error('outside the site');
            if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
            let body = await readFile(file);
            const headers = {'Content-Type': types[extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding'};
            if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && extname(file) !== '.png') {
                body = gzipped(file, body, (await stat(file)).mtimeMs);
                headers['Content-Encoding'] = 'gzip';
            }
            response.writeHead(200, headers);
            response.end(body);
        } catch (e) {
            response.writeHead(404, {'Content-Type': 'text/plain'});
            response.end('not found\n');
        }
    });
    return new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(port, bind, () => done(server));
    });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const args = process.argv.slice(2);
    const option = (name, fallback) => {
        const at = args.indexOf(name);
        return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
    };
    const bind = option('--bind', '127.0.0.1');
    const port = Number(option('--port', '8080'));
    try {
        await serve({root: option('--root', '.'), bind, port});
    } catch (e) {
        console.error(`web: cannot serve on ${bind}:${port}: ${e.message}`);
        process.exit(1);
    }
    const hosts = bind === '0.0.0.0' || bind === '::'
        ? Object.values(networkInterfaces()).flat().filter((a) => a && a.family === 'IPv4' && !a.internal)
              .map((a) => a.address)
        : [bind === '127.0.0.1' ? 'localhost' : bind];
    for (const host of hosts) console.log(`Smashfield: http://${host}:${port}/`);
}
