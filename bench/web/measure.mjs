// Measures the web game in Debian's Chromium (SwiftShader's WebGL 2), as the browser tests drive
// it, and prints one JSON object of figures for bench/web/run to write up.
//     SMASH_SITE=... SMASH_COUNTING=... SMASH_NATIVE=... SMASH_NPM=... node bench/web/measure.mjs
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {serve} from '../../app/web/serve.mjs';
import {devices, launchChromium, tapIntoPlay} from '../../tests/web/browser.mjs';

const runs = Number(process.env.RUNS || 5);
// PARTS=loads,logic,allocations (the default: all three) measures only those named.
const parts = (process.env.PARTS || 'loads,logic,allocations').split(',');
const run = {seed: '5', clock: '2026-12-22T20:00:00', culture: 'en-US', lang: 'English'};
const phone = {viewport: {width: 393, height: 852}, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
               userAgent: devices['Pixel 7'].userAgent};
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const storyShown = () => JSON.parse(window.smashfield.dump()).panels?.plot === true;

// Counts the page's WebGL draw calls, and times each animation frame's callbacks.
function instrument() {
    window.benchDraws = 0;
    for (const type of [WebGL2RenderingContext, WebGLRenderingContext]) {
        for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
            const original = type.prototype[name];
            if (!original) continue;
            type.prototype[name] = function (...args) {
                ++window.benchDraws;
                return original.apply(this, args);
            };
        }
    }
}

const server = await serve({root: process.env.SMASH_SITE, port: 0});
const counting = await serve({root: process.env.SMASH_COUNTING, port: 0});
// What the server sends, body by body: the page's requests and the service worker's copies alike.
let served = [];
server.prependListener('request', (request, response) => {
    const end = response.end;
    response.end = function (body, ...rest) {
        served.push({file: request.url.split('?')[0], bytes: body ? body.length : 0});
        return end.call(this, body, ...rest);
    };
});
const origin = `http://127.0.0.1:${server.address().port}`;
const countingOrigin = `http://127.0.0.1:${counting.address().port}`;
const browser = await launchChromium();
const figures = {chromium: browser.version()};
// The browser's renderer processes, and a process's main thread's CPU time in ms (Linux's count).
const browserSession = await browser.newBrowserCDPSession();
const renderers = async () => (await browserSession.send('SystemInfo.getProcessInfo')).processInfo
    .filter((p) => p.type === 'renderer').map((p) => p.id);
const mainThreadMs = (pid) => Number(readFileSync(`/proc/${pid}/task/${pid}/schedstat`, 'utf8').split(' ')[0]) / 1e6;

async function open(at = origin, params = run) {
    const context = await browser.newContext(phone);
    await context.addInitScript(instrument);
    const page = await context.newPage();
    await page.goto(`${at}/?${new URLSearchParams(params)}`);
    const ready = await page.waitForFunction(() => window.smashfield && window.smashfield.ready() && performance.now(),
                                             null, {timeout: 60000, polling: 'raf'});
    page.readyAt = await ready.jsonValue();
    return {context, page};
}

// The page's animation frames as drawn: the gap between them and the draw calls in each.
async function drawnFrames(page, name) {
    const frame = await page.evaluate(async () => {
        const gaps = [], draws = [];
        let last = performance.now(), calls = window.benchDraws;
        for (let n = 0; n < 120; ++n) {
            await new Promise((done) => requestAnimationFrame(done));
            const now = performance.now();
            gaps.push(now - last);
            draws.push(window.benchDraws - calls);
            last = now;
            calls = window.benchDraws;
        }
        return {gaps, draws};
    });
    return {[name + 'FrameMs']: median(frame.gaps), [name + 'WorstMs']: Math.max(...frame.gaps), [name + 'Draws']: median(frame.draws)};
}

// Navigation to the story panel, each in a fresh context (an empty cache), with what it downloaded.
if (parts.includes('loads')) {
    const loads = [];
    for (let i = 0; i < runs; ++i) {
        served = [];
        const {context, page} = await open();
        // Each animation frame's moment, scene and game time, until the story shows.
        const at = await page.waitForFunction(() => {
            try {
                const d = JSON.parse(window.smashfield.dump());
                (window.benchSeen = window.benchSeen || []).push([performance.now(), d.scene, d.time]);
                return d.panels?.plot === true && performance.now();
            } catch (e) { return false; }
        }, null, {timeout: 60000, polling: 'raf'});
        loads.push({story: await at.jsonValue(), ready: page.readyAt, ...await page.evaluate(() => {
            const end = (name) => performance.getEntriesByType('resource').find((e) => e.name.includes(name))?.responseEnd;
            // The loading scene's hold: its last second of game time, from the first frame at or
            // past it to the scene's last frame.
            const loading = window.benchSeen.filter((f) => f[1] === 'Load');
            const last = loading.at(-1), holdFrom = loading.find((f) => f[2] >= last[2] - 1);
            return {wasm: end('smashfield.wasm'), data: end('smashfield.data'),
                    dom: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
                    firstFrame: loading[0][0], hold: last[0] - holdFrom[0], loadFrames: loading.length};
        })});
        if (i === 0) {
            // Everything the first visit fetched by the time the story shows, the service worker's
            // own copies after it.
            await page.evaluate(() => navigator.serviceWorker?.ready);
            await page.waitForTimeout(1000);
            figures.files = [...served];
            figures.transfer = figures.files.reduce((sum, t) => sum + t.bytes, 0);
        }

        if (i === runs - 1) {
            // A drawn frame on the story panel: the page's animation frames, their draw calls.
            await page.waitForFunction((n) => window.smashfield.frameCount() >= n, (await page.evaluate(() => window.smashfield.frameCount())) + 30);
            Object.assign(figures, await drawnFrames(page, 'story'));
        }
        await context.close();
}
figures.loads = loads;
for (const key of ['story', 'ready', 'wasm', 'data', 'dom', 'firstFrame', 'hold']) figures[key + 'Ms'] = median(loads.map((l) => l[key]));
    figures.loadFrames = median(loads.map((l) => l.loadFrames));
    figures.leftMs = median(loads.map((l) => l.story - l.hold));
}

// The logic frame: the same script natively and in the page, two lengths each, the difference
// per frame (the boot and the level build cancel out). Timed as the main thread's CPU time in
// both (the page's main thread also does in line what the native game's other threads do, so
// this leans against the page) and as real time: on a shared machine the real times stretch with
// the load, unevenly between the two.
const short = Number(process.env.SHORT || 60), long = Number(process.env.LONG || 60060);
// Past the story and the sign-in, then walking with the joystick held.
const script = (n) => `wait-scene Tutorial\nclick plot/Plot\nframes 300\nclick SignBtnOnClick\nframes 90\njoystick 0 80\nframes ${n}\nrelease\ndump\n`;
// {cpu, wall} in ms: the CPU time of the game's main thread, read from Linux's count once it has
// ended and before it is reaped, and the clock.
const reaper = 'import os, subprocess, sys, time\n' +
    'start = time.monotonic()\n' +
    'child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)\n' +
    'os.waitid(os.P_PID, child.pid, os.WEXITED | os.WNOWAIT)\n' +
    'wall = (time.monotonic() - start) * 1000\n' +
    'main = int(open(f"/proc/{child.pid}/task/{child.pid}/schedstat").read().split()[0]) / 1e6\n' +
    'print(main, wall, child.wait())\n';
const nativeRun = (n) => {
    const data = mkdtempSync(join(tmpdir(), 'smash-bench-web-'));
    try {
        const out = execFileSync('python3', ['-c', reaper, process.env.SMASH_NATIVE,
                                             '--headless', '--data-dir', data, '--seed', run.seed, '--clock', run.clock,
                                             '--culture', run.culture, '--system-language', run.lang, '--script', '-'],
                                 {input: script(n)}).toString();
        const [cpu, wall, status] = out.trim().split(' ').map(Number);
        if (status !== 0) throw new Error(`the native game ended with status ${status}`);
        return {cpu, wall};
    } finally {
        rmSync(data, {recursive: true, force: true});
    }
};
if (parts.includes('logic')) {
    // One page for every run (each run starts on an empty save of its own), warmed first by a
    // long run: the browser compiles the game quickly at first and again, optimised, the
    // functions that run hot, as they do in the first seconds of play.
    const before = await renderers();
    const {context, page} = await open();
    const fresh = (await renderers()).filter((p) => !before.includes(p));
    const webRun = async (n, pids = [pid]) => {
        const cpu0 = pids.map(mainThreadMs);
        const wall = await page.evaluate((s) => {
            const start = performance.now();
            const out = window.smashfield.run(s);
            if (!out.includes('"frame"')) throw new Error(out);
            return performance.now() - start;
        }, script(n));
        const cpu = pids.map((p, i) => mainThreadMs(p) - cpu0[i]);
        return {cpu: Math.max(...cpu), wall, cpus: cpu};
    };
    // The page's renderer: the new one whose main thread ran the warming run.
    let pid = 0;
    const warm = await webRun(long, fresh);
    pid = fresh[warm.cpus.indexOf(warm.cpu)];
    const web = {cpu: [], wall: []}, native = {cpu: [], wall: []};
    const perFrame = (a, b, key) => (a[key] - b[key]) / (long - short) * 1000;
    for (let i = 0; i < 5; ++i) {
        const [wl, ws, nl, ns] = [await webRun(long), await webRun(short), nativeRun(long), nativeRun(short)];
        for (const key of ['cpu', 'wall']) {
            web[key].push(perFrame(wl, ws, key));
            native[key].push(perFrame(nl, ns, key));
        }
    }
    await context.close();
    for (const key of ['cpu', 'wall']) {
        const tag = key === 'cpu' ? 'Cpu' : 'Wall';
        figures['web' + tag + 'Us'] = median(web[key]);
        figures['native' + tag + 'Us'] = median(native[key]);
        // Each round's ratio: the two were timed one after the other, under much the same load.
        figures['logic' + tag + 'Ratios'] = web[key].map((w, i) => w / native[key][i]);
        figures['logic' + tag + 'Ratio'] = median(figures['logic' + tag + 'Ratios']);
    }
    figures.logicFrames = long - short;
}

// Allocations in steady play, on the counting page: past the story and the sign-in, the joystick
// held, counted over frames after a warm-up.
if (parts.includes('allocations')) {
    const {context, page} = await open(countingOrigin);
    const frames = () => page.evaluate(() => window.smashfield.frameCount());
    const after = async (n) => page.waitForFunction((k) => window.smashfield.frameCount() >= k, (await frames()) + n,
                                                   {timeout: Math.max(120000, n * 250)});
    const locate = async (name) => {
        let last = null;
        for (;;) {
            const at = await page.evaluate((x) => window.smashfield.locate(x), name);
            if (at.error) throw new Error(`${name}: ${at.error}`);
            if (last && at.x === last.x && at.y === last.y) return at;
            last = at;
            await after(3);
        }
    };
    const until = (f) => page.waitForFunction(f, null, {timeout: 60000, polling: 50});
    await tapIntoPlay(page, locate, until);
    const cdp = await context.newCDPSession(page);
    const knob = await locate('joystick');
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: knob.x, y: knob.y, id: 1}]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: knob.x + 30, y: knob.y - 30, id: 1}]});
    const warm = Number(process.env.WARM || 600), counted = Number(process.env.COUNTED || 600);
    await after(warm);
    // dump() itself allocates its line: the frame is read outside the count.
    // STACKS=1 keeps each counted allocation's stack, printed to stderr by where it was made.
    const stacks = process.env.STACKS === '1' ? 1 : 0;
    const start = await page.evaluate((s) => { const f = JSON.parse(window.smashfield.dump()).frame; Module._smash_count_reset(); Module._smash_count_open(s); return f; }, stacks);
    await after(counted);
    const end = await page.evaluate(() => { const n = Module._smash_count_close(); return {n, frame: JSON.parse(window.smashfield.dump()).frame}; });
    figures.allocations = end.n;
    if (stacks) {
        const kept = await page.evaluate(() => Module.smashAllocationStacks || []);
        const by = new Map();
        for (const stack of kept) {
            // Names without their template arguments, from the allocation up.
            const where = stack.split('\n').slice(4, 16).map((l) => {
                let name = l.trim().replace(/^at /, ''), plain = '';
                for (let depth = 0, i = 0; i < name.length; ++i) {
                    if (name[i] === '<') ++depth;
                    else if (name[i] === '>') --depth;
                    else if (!depth) plain += name[i];
                }
                return plain.replace(/\(.*\)/, '()');
            }).join('\n    ');
            by.set(where, (by.get(where) || 0) + 1);
        }
        for (const [where, n] of [...by].sort((a, b) => b[1] - a[1])) console.error(`${n} x\n    ${where}`);
    }
    figures.allocationFrames = end.frame - start;
    figures.allocationWarmup = start;
    Object.assign(figures, await drawnFrames(page, 'play'));
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await context.close();
}

await browser.close();
server.close();
counting.close();
console.log(JSON.stringify(figures));
