// window.smashfield.run plays each script as `smashfield --headless` does on a folder of its own:
// a run in a page starts from an empty save, whatever a run before it in that page played.
//     SMASH_SITE=build-web/app/web/site node --test tests/web/run.test.mjs
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {launchChromium, serveSite} from './browser.mjs';

const run = {seed: '5', clock: '2026-12-22T20:00:00', culture: 'en-US', lang: 'English'};
let server, browser, origin;

before(async () => {
    assert.ok(process.env.SMASH_SITE, 'SMASH_SITE names the built site');
    ({server, origin} = await serveSite(process.env.SMASH_SITE));
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    server?.close();
});

test('a second run in the same page starts from an empty save, as the first did', async () => {
    const context = await browser.newContext({viewport: {width: 480, height: 320}, serviceWorkers: 'block'});
    const page = await context.newPage();
    await page.goto(`${origin}/?${new URLSearchParams(run)}`);
    await page.waitForFunction(() => window.smashfield && window.smashfield.ready(), null, {timeout: 30000});
    // The story, then the sign-in claimed: only a save that has not seen them shows either.
    const script = 'wait-scene Tutorial\nclick plot/Plot\nframes 300\nclick SignBtnOnClick\nframes 90\ndump\n';
    const first = await page.evaluate((s) => window.smashfield.run(s), script);
    const second = await page.evaluate((s) => window.smashfield.run(s), script);
    const money = (out) => JSON.parse(out.trim().split('\n').at(-1)).save.money;
    assert.doesNotMatch(first, /exit status/, first);
    assert.ok(money(first) > 0, first);
    assert.doesNotMatch(second, /exit status/, second);
    assert.equal(money(second), money(first));
    await context.close();
});
