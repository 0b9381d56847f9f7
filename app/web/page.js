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
    let writeBack = !!kept;   // false once the folder is another tab's, or could not be read
    const lockWaitMs = 2000;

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
                // A page just closed or reloaded lets go of it a moment after the next one asks,
                // so a lock still held is waited for a little before it is taken as another tab's.
                if (navigator.locks) {
                    Module.addRunDependency('lock');
                    navigator.locks.request(kept.lock, {signal: AbortSignal.timeout(lockWaitMs)}, () => {
                        Module.removeRunDependency('lock');
                        return new Promise(() => {});   // held as long as the page lives
                    }).catch(() => {
                        writeBack = false;
                        Module.smashFoldersInUse.push(kept.folder);
                        show(kept.busy);
                        Module.removeRunDependency('lock');
                    });
                }
                Module.addRunDependency('save');
                FS.syncfs(true, function (error) {
                    remember();
                    // A write-back makes IndexedDB's copy what this tab holds: after a failed
                    // read, that would erase the progress it could not read.
                    if (error) {
                        writeBack = false;
                        show('the saved progress cannot be read (' + error + '); this visit is not kept');
                    }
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

    // What the game wrote to its folder goes to IndexedDB at the end of the frame that committed
    // it, and when the page is hidden or left: every file changed since the last write-back, and
    // every one removed, in one transaction whose requests are all made at once, so that a reload
    // right after the frame finds them kept (IDBFS's own write-back takes several turns of the
    // page's busy main thread first, and never answers when the browser aborts its transaction,
    // as a full quota does). The entries are IDBFS's own, which reads them back at the next visit.
    // keep() resolves once what was written by then is kept, or failed.
    //
    // path -> what was handed to IndexedDB: a copy of a file's bytes, or true for a folder. Bytes,
    // not times: a time has millisecond steps, and a file written again within the millisecond of
    // the last write-back would look unchanged.
    let handed = {};
    let generation = 0;   // one more at each write-back the browser abandoned
    function snapshot() {
        const now = {};
        IDBFS.getLocalSet({mountpoint: kept.folder}, (error, local) => {
            if (error) throw error;
            for (const path of Object.keys(local.entries).sort()) {
                IDBFS.loadLocalEntry(path, (failed, entry) => {
                    if (failed) throw failed;
                    now[path] = entry;
                });
            }
        });
        return now;
    }
    const same = (entry, was) => entry.contents ? was instanceof Uint8Array && was.length === entry.contents.length &&
                                                   was.every((byte, i) => byte === entry.contents[i])
                                                : was === true;
    const copyOf = (entry) => entry.contents ? entry.contents.slice() : true;
    function remember() {
        try {
            const now = snapshot();
            handed = {};
            for (const path of Object.keys(now)) handed[path] = copyOf(now[path]);
        } catch (e) {
            handed = {};
        }
    }
    function keep() {
        if (!ready || typeof FS === 'undefined' || !writeBack) return Promise.resolve();
        return new Promise((done) => {
            const finish = (error) => {
                // One line when saving stops (a full quota, a private window), one when it works
                // again; the game keeps its values meanwhile, and the next write-back takes them all.
                if (error && !keep.failing) show('progress cannot be saved in this browser (' + error + '); the game keeps it while this page is open');
                else if (!error && keep.failing) show('progress is saved again');
                keep.failing = !!error;
                done();
            };
            let transaction = null;
            try {
                const entries = snapshot(), was = handed, now = {};
                transaction = IDBFS.dbs[kept.folder].transaction([IDBFS.DB_STORE_NAME], 'readwrite');
                const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
                for (const path of Object.keys(entries)) {
                    const entry = entries[path];
                    now[path] = path in was && same(entry, was[path]) ? was[path] : copyOf(entry);
                    if (now[path] !== was[path]) store.put(entry, path);
                }
                for (const path of Object.keys(was)) if (!(path in now)) store.delete(path);
                handed = now;
                const started = generation;
                // One that handed nothing new after an abandoned one proves nothing.
                transaction.oncomplete = () => started === generation ? finish(null) : done();
                transaction.onabort = () => {
                    handed = {};   // the next write-back hands everything again
                    ++generation;
                    finish(transaction.error || new Error('the browser abandoned the write'));
                };
                if (transaction.commit) transaction.commit();
            } catch (e) {
                handed = {};
                if (transaction) {
                    transaction.onabort = null;
                    try { transaction.abort(); } catch (ignored) { /* already done */ }
                }
                finish(e);
            }
        });
    }
    let written = false;
    Module.smashFilesWritten = function () {
        if (written) return;
        written = true;
        queueMicrotask(() => {
            written = false;
            keep();
        });
    };
    document.addEventListener('visibilitychange', keep);
    window.addEventListener('pagehide', keep);

    const notYet = '{"error":"the game has not started yet"}';
    window.smashfield = {
        // Plays an automation script in a world of its own as fast as it runs; its output.
        run: (scriptText) => ready ? Module.ccall('smash_run', 'string', ['string'], [scriptText]) : notYet,
        // The player's session so far as an automation script that replays it headless (its
        // header gives the command line), ending in a dump of the game as it stands; the session
        // records on. previousScript(): the visit before's, kept in the page's storage.
        lastScript: () => ready ? Module.ccall('smash_last_script', 'string', ['number'], [0]) : '',
        previousScript: () => ready ? Module.ccall('smash_last_script', 'string', ['number'], [1]) : '',
        // Offers lastScript() (or, with true, previousScript()) as a file to download.
        downloadScript: (previous) => {
            const text = previous ? window.smashfield.previousScript() : window.smashfield.lastScript();
            const link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
            link.download = previous ? 'previous.script' : 'last.script';
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 10000);   // once the download has it
            return text.length;
        },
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
