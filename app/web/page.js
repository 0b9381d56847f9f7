// The page around the game: its parameters, the save's folder in IndexedDB, the loading bar,
// the lines the game shows outside the canvas, and window.smashfield for tests and bug reports.
'use strict';
(function () {
    const statusLine = document.getElementById('status');
    const bar = document.querySelector('#loading > div');
    const lines = [];
    function show(text) {
        lines.push(text);
        statusLine.textContent = lines.join('\n');
    }
    // Nothing of the page moves under a finger: no scrolling, zooming, selection or menu.
    for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart']) {
        document.addEventListener(type, (e) => e.preventDefault());
    }
    document.addEventListener('touchmove', (e) => e.preventDefault(), {passive: false});

    // Offline play and the save's lock need a secure context (https, or this machine itself).
    if (!window.isSecureContext) {
        show('served over plain http: the game plays, but not offline, and a second tab is not kept from the save');
    } else if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch((e) => show('offline play is not available: ' + e.message));
    }

    const query = new URLSearchParams(location.search);
    const params = {};
    for (const name of ['seed', 'clock', 'culture', 'ads', 'autoplay', 'save']) {
        if (query.has(name)) params[name] = query.get(name);
    }
    // The browser's languages are the device's; the page's parameters pretend otherwise.
    const language = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    params.lang = query.has('lang') ? query.get('lang') : systemLanguageOf(language);
    if (!query.has('culture') && language) params.culture = language;

    // The language names the game knows a device by, from a BCP 47 tag.
    function systemLanguageOf(tag) {
        const lower = tag.toLowerCase();
        if (lower.startsWith('zh')) {
            return /hant|-tw|-hk|-mo/.test(lower) ? 'ChineseTraditional' : 'ChineseSimplified';
        }
        const names = {en: 'English', de: 'German', fr: 'French', es: 'Spanish', ja: 'Japanese', ko: 'Korean',
                       it: 'Italian', pt: 'Portuguese', ru: 'Russian'};
        return names[lower.split('-')[0]] || 'English';
    }

    // A link's level or script is outside input: only from this page's own origin.
    const fetched = [];
    for (const [name, file] of [['level', '/run/level.json'], ['script', '/run/script.txt']]) {
        if (!query.has(name)) continue;
        let url;
        try {
            url = new URL(query.get(name), location.href);
        } catch (e) {
            show(name + ' is not an address: ' + query.get(name));
            continue;
        }
        if (url.origin !== location.origin) {
            show(name + ' is only read from this page\'s own site, not ' + url.origin);
            continue;
        }
        fetched.push({name: name, file: file, url: url.href});
    }

    // What of the page's storage this visit keeps, and under which lock: the player's own save,
    // a test run's named save (?save=NAME), or nothing (any other test run plays on a temporary
    // save). Each kept folder is a mount, and an IndexedDB database, of its own, and a tab mounts
    // only the one it plays on: a write-back makes IndexedDB's copy of a mount what the tab holds,
    // so a tab must never write back a folder another tab plays on.
    const testRun = ['level', 'script', 'autoplay'].some((name) => query.has(name));
    if (testRun) params.testRun = '1';
    const saveName = query.get('save');
    const kept = !testRun ? {folder: '/save', lock: 'smashfield-save',
                             busy: 'the game is open in another tab: this one saves nothing'}
        : saveName !== null && /^[A-Za-z0-9_-]{1,40}$/.test(saveName)
        ? {folder: '/save/test-runs/' + saveName, lock: 'smashfield-test-save-' + saveName,
           busy: 'the test save ' + saveName + ' is open in another tab: this one saves nothing'}
        : null;
    let writeBack = !!kept;   // false once the folder is another tab's

    let ready = false;
    let frames = 0;       // animation frames since the game started
    (function count() {
        if (ready) ++frames;
        requestAnimationFrame(count);
    })();
    const Module = window.Module = {
        canvas: document.getElementById('canvas'),
        smashParams: params,
        smashStatus: function (kind, text) {
            if (kind === 'ready') {
                ready = true;
                document.getElementById('loading').remove();
                return;
            }
            show(text);
        },
        setStatus: function (text) {
            // Emscripten's "Downloading data... (done/total)".
            const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
            if (m && bar) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
        },
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        preRun: [function () {
            FS.mkdir('/save');
            FS.mkdir('/run');
            Module.smashFoldersInUse = [];
            if (kept) {
                FS.mkdirTree(kept.folder);
                try {
                    FS.mount(IDBFS, {}, kept.folder);
                } catch (e) {
                    writeBack = false;
                    show('progress cannot be kept in this browser: ' + e);
                }
                // One tab writes a folder: the others find its lock taken, say so and write nothing.
                if (navigator.locks) {
                    Module.addRunDependency('lock');
                    navigator.locks.request(kept.lock, {ifAvailable: true}, (lock) => {
                        if (!lock) {
                            writeBack = false;
                            Module.smashFoldersInUse.push(kept.folder);
                            show(kept.busy);
                        }
                        Module.removeRunDependency('lock');
                        return lock ? new Promise(() => {}) : null;   // held as long as the page lives
                    });
                }
                Module.addRunDependency('save');
                FS.syncfs(true, function (error) {
                    if (error) show('the saved progress cannot be read (' + error + '); this visit is not kept');
                    Module.removeRunDependency('save');
                });
            }
            for (const item of fetched) {
                Module.addRunDependency(item.name);
                fetch(item.url).then((r) => {
                    if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
                    return r.text();
                }).then((text) => {
                    FS.writeFile(item.file, text);
                    params[item.name + 'File'] = item.file;
                }).catch((e) => show(item.name + ' ' + item.url + ' cannot be read: ' + e.message))
                  .finally(() => Module.removeRunDependency(item.name));
            }
        }],
    };

    // What the game wrote to its folder goes to IndexedDB a moment later, and when the page is
    // hidden or left. keep() resolves once what was written by then is kept.
    let syncing = null, again = null;
    function keep() {
        if (!ready || typeof FS === 'undefined' || !writeBack) return Promise.resolve();
        if (syncing) {
            again = again || syncing.then(() => {
                again = null;
                return keep();
            });
            return again;
        }
        syncing = new Promise((done) => FS.syncfs(false, (error) => {
            syncing = null;
            if (error && !keep.warned) {
                keep.warned = true;
                show('progress cannot be saved in this browser (' + error + ')');
            }
            done();
        }));
        return syncing;
    }
    setInterval(keep, 2000);
    document.addEventListener('visibilitychange', keep);
    window.addEventListener('pagehide', keep);

    const notYet = '{"error":"the game has not started yet"}';
    window.smashfield = {
        // Plays an automation script in a world of its own as fast as it runs; its output.
        run: (scriptText) => ready ? Module.ccall('smash_run', 'string', ['string'], [scriptText]) : notYet,
        // One JSON line of the running game's state.
        dump: () => ready ? Module.ccall('smash_dump', 'string', [], []) : notYet,
        // Where a finger would press the named control ("joystick": its knob), in CSS pixels.
        locate: (name) => JSON.parse(ready ? Module.ccall('smash_locate', 'string', ['string'], [name]) : notYet),
        ready: () => ready,
        frameCount: () => frames,
        // What the link's script (?script=) has printed so far.
        scriptOutput: () => Module.smashScriptOutput || '',
        keep: keep,
    };
})();
