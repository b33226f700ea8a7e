// The page around the game: loads it with a progress bar, keeps the player's data in IndexedDB,
// runs its HTTP requests through fetch, and reports how a run ended.
//
// Driving the page (tests, bug reports):
//   ?args=--headless%20--seed%201%20--report%20/tmp/r.json   the game's command line
//   ?play=tests/meta/play/chest-single.play                  a play script, given as --input
// When the game exits, the report asked for is shown in #report, a screenshot in #screenshot,
// and the title becomes "EXIT <status>".
'use strict';

(function () {
  const query = new URLSearchParams(location.search);
  const args = splitArgs(query.get('args') || '');
  const playUrl = query.get('play');
  // SDL keeps the game's data folder under /libsdl in a browser; it lives in IndexedDB.
  const dataRoot = '/libsdl';
  const playPath = '/input/script.play';

  // Words separated by spaces; "double quotes" keep spaces inside one word.
  function splitArgs(text) {
    const out = [];
    const re = /"([^"]*)"|(\S+)/g;
    let m;
    while ((m = re.exec(text)) !== null) out.push(m[1] !== undefined ? m[1] : m[2]);
    return out;
  }

  function argValue(name) {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : null;
  }

  // Anything the game throws is told in the console with its stack, for bug reports.
  window.addEventListener('error', function (e) {
    console.error('uncaught: ' + e.message + (e.error && e.error.stack ? '\n' + e.error.stack : ''));
  });

  // SDL looks for the canvas by this id.
  const canvas = document.getElementById('canvas');
  const progress = document.getElementById('progress');
  const statusText = document.getElementById('status');
  let started = false;
  let finished = false;
  // When main started and ended, the first frame, and the wall time of each frame pass
  // (bench/web_figures.py reads them).
  const times = { main: 0, exit: 0, firstFrame: 0, frames: 0, frameGaps: [] };
  let lastPass = 0;

  // IndexedDB writes are asynchronous: one at a time, and one more if asked meanwhile.
  let persisting = false;
  let persistAgain = false;
  const persistWaiters = [];
  function persist(done) {
    if (done) persistWaiters.push(done);
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    Module.FS.syncfs(false, function (err) {
      persisting = false;
      if (err) console.error('saving to browser storage failed', err);
      if (persistAgain) {
        persistAgain = false;
        persist();
        return;
      }
      persistWaiters.splice(0).forEach(function (f) { f(); });
    });
  }

  function showResult(status) {
    const report = argValue('--report');
    if (report) {
      try {
        document.getElementById('report').textContent = Module.FS.readFile(report, { encoding: 'utf8' });
      } catch (e) {
        console.error('no report at ' + report);
      }
    }
    const shot = argValue('--screenshot');
    if (shot) {
      try {
        const png = Module.FS.readFile(shot);
        document.getElementById('screenshot').src = URL.createObjectURL(new Blob([png], { type: 'image/png' }));
      } catch (e) {
        console.error('no screenshot at ' + shot);
      }
    }
    document.body.classList.add('finished');
    document.title = 'EXIT ' + status;
  }

  // HTTP for the game (engine/platform/web/HttpFetch.cpp polls these every frame).
  const fetches = new Map();
  let nextFetch = 1;
  const oakFetch = {
    start: function (url, method, headerText, body, maxBytes, timeoutSeconds) {
      const id = nextFetch++;
      const t = { status: -1, body: null, error: '', controller: new AbortController() };
      fetches.set(id, t);
      const headers = new Headers();
      headerText.split('\n').forEach(function (line) {
        const colon = line.indexOf(':');
        if (colon > 0) headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
      });
      const timer = setTimeout(function () { t.controller.abort(); }, timeoutSeconds * 1000);
      const fail = function (why) {
        if (t.status >= 0) return;
        t.error = why;
        t.status = 0;
      };
      fetch(url, { method: method, headers: headers, body: body, signal: t.controller.signal,
                   cache: 'no-store', credentials: 'omit' })
        .then(async function (reply) {
          // The reply is read in pieces, so one larger than the cap is dropped before it is all here.
          const reader = reply.body ? reply.body.getReader() : null;
          const parts = [];
          let size = 0;
          while (reader) {
            const piece = await reader.read();
            if (piece.done) break;
            size += piece.value.length;
            if (size > maxBytes) {
              t.controller.abort();
              return fail('reply larger than ' + maxBytes + ' bytes');
            }
            parts.push(piece.value);
          }
          const all = new Uint8Array(size);
          let at = 0;
          parts.forEach(function (p) { all.set(p, at); at += p.length; });
          t.body = all;
          t.status = reply.status;
        })
        .catch(function (e) {
          fail(t.controller.signal.aborted ? 'Timeout was reached' : "Couldn't connect to server");
        })
        .finally(function () { clearTimeout(timer); });
      return id;
    },
    status: function (id) { const t = fetches.get(id); return t ? t.status : 0; },
    bodySize: function (id) { const t = fetches.get(id); return t && t.body ? t.body.length : 0; },
    copyBody: function (id, ptr) { const t = fetches.get(id); if (t && t.body) HEAPU8.set(t.body, ptr); },
    error: function (id) { const t = fetches.get(id); return t ? t.error : 'unknown request'; },
    forget: function (id, abort) {
      const t = fetches.get(id);
      if (t && abort) t.controller.abort();
      fetches.delete(id);
    },
  };

  function setProgress(fraction, text) {
    progress.style.width = Math.round(fraction * 100) + '%';
    if (text) statusText.textContent = text;
  }

  window.Module = {
    canvas: canvas,
    arguments: [],
    oakFetch: oakFetch,
    oakPersist: function () { persist(); },
    oakTimes: times,
    postMainLoop: function () {
      const now = performance.now();
      if (!times.firstFrame) times.firstFrame = now;
      else if (times.frameGaps.length < 100000) times.frameGaps.push(now - lastPass);
      lastPass = now;
    },
    oakExit: function (status) {
      times.exit = performance.now();
      finished = true;
      persist(function () { showResult(status); });
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // emscripten's loader reports "Downloading data... (12345/67890)" while the package arrives.
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) setProgress(Number(m[1]) / Number(m[2]), 'Loading Oakwarden…');
      else if (text) setProgress(1, 'Starting…');
    },
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir(dataRoot);
      FS.mount(FS.filesystems.IDBFS, {}, dataRoot);
      Module.addRunDependency('oak-storage');
      FS.syncfs(true, function (err) {
        if (err) console.error('reading browser storage failed', err);
        Module.removeRunDependency('oak-storage');
      });
      if (playUrl) {
        Module.addRunDependency('oak-play');
        fetch(playUrl, { cache: 'no-store' })
          .then(function (r) {
            if (!r.ok) throw new Error('HTTP ' + r.status);
            return r.text();
          })
          .then(function (text) {
            FS.mkdirTree('/input');
            FS.writeFile(playPath, text);
          })
          .catch(function (e) { console.error('cannot fetch the play script ' + playUrl + ': ' + e); })
          .finally(function () { Module.removeRunDependency('oak-play'); });
      }
    }],
    onRuntimeInitialized: function () {
      document.getElementById('loading').style.display = 'none';
      document.getElementById('rotate').classList.add('playing');
      started = true;
      const line = args.slice();
      if (playUrl) line.push('--input', playPath);
      // For "--headless", main returns at once and the game goes on in the page's frames.
      times.main = performance.now();
      const status = Module.callMain(line);
      // The game's frames live on below where main was left (engine/platform/web/RunLoop.cpp).
      if (Module.oakKeepStack) Module.oakKeepStack();
      // A run that ends before its loop starts (a bad argument) returns here.
      if (!finished && typeof status === 'number' && status !== 0) Module.oakExit(status);
      canvas.focus();
    },
  };

  // Going to the background is when a phone may drop the page: pause and save then.
  function background() {
    if (started && !finished && Module._oak_enter_background) Module._oak_enter_background();
  }
  document.addEventListener('visibilitychange', function () {
    if (!started || finished) return;
    if (document.visibilityState === 'hidden') background();
    else if (Module._oak_enter_foreground) Module._oak_enter_foreground();
  });
  window.addEventListener('pagehide', background);

  // Installed web app: works offline once loaded.
  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !query.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no service worker', e); });
  }
})();
