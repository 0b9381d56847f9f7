// What the browser tests and the web benchmark share: Debian's Chromium through playwright-core
// (from build-web/npm, named by SMASH_NPM), a built site served on a free port, and the way from
// the story panel into play with real taps.
import {createRequire} from 'node:module';
import {join, resolve} from 'node:path';
import {serve} from '../../app/web/serve.mjs';

const require = createRequire(process.env.SMASH_NPM ? join(resolve(process.env.SMASH_NPM), 'x.js') : import.meta.url);
export const {chromium, devices} = require('playwright-core');

// SwiftShader's WebGL 2: headless Chromium has no GPU here.
export function launchChromium() {
    return chromium.launch({
        executablePath: process.env.SMASH_CHROMIUM || '/usr/bin/chromium',
        args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
    });
}

export async function serveSite(root) {
    const server = await serve({root, port: 0});
    return {server, origin: `http://127.0.0.1:${server.address().port}`};
}

// From the story panel to play: the story's button, then the sign-in claim, each tapped where
// `locate` finds it once it has come to rest.
export async function tapIntoPlay(page, locate, until) {
    await until(() => JSON.parse(window.smashfield.dump()).panels?.plot === true);
    const plot = await locate('plot/Plot');
    await page.touchscreen.tap(plot.x, plot.y);
    await until(() => JSON.parse(window.smashfield.dump()).panels.sign === true);
    const sign = await locate('SignBtnOnClick');
    await page.touchscreen.tap(sign.x, sign.y);
    await until(() => JSON.parse(window.smashfield.dump()).panels.sign === false);
}
