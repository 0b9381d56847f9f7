// Writes the figures of measure.mjs (JSON on stdin) as bench/README.md's table of the web game.
//     node bench/web/table.mjs STAMP-LINE < figures.json
import {readFileSync} from 'node:fs';

const f = JSON.parse(readFileSync(0, 'utf8'));
const kb = (bytes) => `${(bytes / 1000).toFixed(0)} kB`;
const ms = (v) => `${Math.round(v).toLocaleString('en-US')} ms`;
const holds = (ok) => ok ? 'holds' : '**fails**';
// The page's own requests: each file the first time it is sent (index.html is '/'); the service
// worker's copies are the second times, in whatever order the two came.
const sent = new Set();
const page = f.files.filter((x) => {
    const file = x.file === '/index.html' ? '/' : x.file;
    return !sent.has(file) && sent.add(file);
});
const pageBytes = page.reduce((sum, x) => sum + x.bytes, 0);
const lines = [
    process.argv[2],
    '',
    '| Figure | Measured | Goal | |',
    '|---|---:|---:|---|',
    `| first visit's transfer, gzip as served | ${(f.transfer / 1e6).toFixed(2)} MB (the page's own requests ${kb(pageBytes)}: ` +
        `${page.map((x) => `${x.file === '/' ? 'index' : x.file.slice(1)} ${kb(x.bytes)}`).join(', ')}; the service worker's copies the rest) | 3 MB | ${holds(f.transfer <= 3e6)} |`,
    `| navigation to the story panel, cold cache, median of ${f.loads.length} | ${ms(f.storyMs)} (game ready ${ms(f.readyMs)}, ` +
        `.wasm in ${ms(f.wasmMs)}, the first frame drawn ${ms(f.firstFrameMs)}, ${f.loadFrames} frames of the loading scene, ` +
        `its 1 s hold of game time ${ms(f.holdMs)}; each: ${f.loads.map((l) => Math.round(l.story)).join(', ')}) | 1,500 ms | ${holds(f.storyMs <= 1500)} |`,
    `| the same without the loading scene's hold (the game's own second at "100%", natively too) | ${ms(f.leftMs)} | | |`,
    `| logic frame, walking, the main thread's CPU time per frame (${f.logicFrames.toLocaleString('en-US')} frames, median of 5 rounds, the page warmed) | ` +
        `WebAssembly ${f.webCpuUs.toFixed(2)} µs, native ${f.nativeCpuUs.toFixed(2)} µs: ${f.logicCpuRatio.toFixed(2)}x ` +
        `(each round's ratio: ${f.logicCpuRatios.map((r) => r.toFixed(2)).join(', ')}) | 1.5x | ${holds(f.logicCpuRatio <= 1.5)} |`,
    `| the same in real time | WebAssembly ${f.webWallUs.toFixed(2)} µs, native ${f.nativeWallUs.toFixed(2)} µs: ${f.logicWallRatio.toFixed(2)}x ` +
        `(each round's ratio: ${f.logicWallRatios.map((r) => r.toFixed(2)).join(', ')}) | 1.5x | ${holds(f.logicWallRatio <= 1.5)} |`,
    `| main-thread \`new\` in play, joystick held, frames ${f.allocationWarmup}–${f.allocationWarmup + f.allocationFrames} | ` +
        `${f.allocations} | 0 | ${holds(f.allocations === 0)} |`,
    `| drawn frame, phone 393 x 852 at DPR 3 (1179 x 2556), SwiftShader: story panel | ${f.storyFrameMs.toFixed(0)} ms median ` +
        `(worst ${f.storyWorstMs.toFixed(0)}), ${f.storyDraws} draw calls | | |`,
    `| the same, in play (joystick held) | ${f.playFrameMs.toFixed(0)} ms median (worst ${f.playWorstMs.toFixed(0)}), ` +
        `${f.playDraws} draw calls | | |`,
];
console.log(lines.join('\n'));
