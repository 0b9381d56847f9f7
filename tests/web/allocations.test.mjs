// Steady play in the page touches the heap no more than natively: the counting build of the page
// (smashfield_web_counting: the shipped page with the main thread's operator new counted) played
// with a finger on the joystick, every allocation of its frames counted once it is warm.
//     SMASH_COUNTING=build-web/app/web/counting node --test tests/web/allocations.test.mjs
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {devices, launchChromium, serveSite, tapIntoPlay} from './browser.mjs';

const run = {seed: '5', clock: '2026-12-22T20:00:00', culture: 'en-US', lang: 'English'};
// A phone's touch at a pixel ratio of 1: the same input and back ends, quicker frames to draw.
const phone = {viewport: {width: 393, height: 852}, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
               userAgent: devices['Pixel 7'].userAgent};

let server, browser, origin;

before(async () => {
    assert.ok(process.env.SMASH_COUNTING, 'SMASH_COUNTING names the counting page\'s folder');
    ({server, origin} = await serveSite(process.env.SMASH_COUNTING));
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    server?.close();
});

test('phone: walking with a finger on the joystick allocates nothing once warm', async () => {
    const context = await browser.newContext({...phone, serviceWorkers: 'block'});
    const page = await context.newPage();
    await page.goto(`${origin}/?${new URLSearchParams(run)}`);
    await page.waitForFunction(() => window.smashfield && window.smashfield.ready(), null, {timeout: 30000});
    const state = () => page.evaluate(() => JSON.parse(window.smashfield.dump()));
    const until = (predicate) => page.waitForFunction(predicate, null, {timeout: 30000, polling: 50});
    const frames = (n) => page.evaluate((k) => new Promise((done) => {
        const step = () => (--k > 0 ? requestAnimationFrame(step) : done());
        requestAnimationFrame(step);
    }), n);
    // Where a finger would press the control, once it has come to rest (panels pop in).
    const locate = async (name) => {
        for (let last = null; ;) {
            const at = await page.evaluate((x) => window.smashfield.locate(x), name);
            assert.equal(at.error, undefined, `${name}: ${at.error}`);
            if (last && at.x === last.x && at.y === last.y) return at;
            last = at;
            await frames(3);
        }
    };
    await tapIntoPlay(page, locate, until);

    const cdp = await context.newCDPSession(page);
    const knob = await locate('joystick');
    const pressed = await state();
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: knob.x, y: knob.y, id: 1}]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: knob.x + 30, y: knob.y - 30, id: 1}]});
    await frames(400);   // warm: the walk's pools, labels and glyphs at their high water
    // The page's frames step the game by the time they take: counted until it has played more
    // than the few seconds between the game's slower periodic checks (the network's is 2 s). The
    // game is read between two frames with the count closed (a dump makes its line).
    const look = (reopen) => page.evaluate((again) => {
        const count = Module._smash_count_close();
        const seen = JSON.parse(window.smashfield.dump());
        if (again) Module._smash_count_open(0);
        return {count, seen};
    }, reopen);
    await page.evaluate(() => Module._smash_count_reset());
    const from = (await look(true)).seen;
    while ((await look(true)).seen.time < from.time + 6) await frames(30);
    const {count, seen: to} = await look(false);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    assert.equal(count, 0, `${count} allocations over frames ${from.frame} to ${to.frame}`);
    // It was play: the hero walked from where the finger pressed.
    const [x, , z] = to.hero.position, [x0, , z0] = pressed.hero.position;
    assert.ok(Math.hypot(x - x0, z - z0) > 2, `the hero walked ${Math.hypot(x - x0, z - z0)} from ${pressed.hero.position}`);
    await context.close();
});
