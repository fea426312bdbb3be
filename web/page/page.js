// Starts the game: one tab at a time (a Web Lock held for the tab's life), a loading screen while
// the program and its data download, the canvas at the screen's device pixel ratio, and the
// service worker that keeps the game playable offline.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');
  var params = new URLSearchParams(location.search);

  // The page's own texts in the game's language, chosen the way the game chooses (?language=, then
  // the browser's languages, then English). window.twofoldPageTexts (page_texts.js) is written at
  // build time from the catalogues: { code: { english: translation } }.
  var catalogues = window.twofoldPageTexts || {};
  function normalise(code) {
    return String(code || '').split(/[.@]/)[0].replace('-', '_').toLowerCase();
  }
  function chooseLanguage(wanted) {
    var codes = Object.keys(catalogues).concat(['en']);
    for (var i = 0; i < wanted.length; ++i) {
      var full = normalise(wanted[i]);
      var candidates = [full, full.split('_')[0]];
      for (var c = 0; c < candidates.length; ++c)
        for (var k = 0; k < codes.length; ++k)
          if (candidates[c] && codes[k].toLowerCase() === candidates[c]) return codes[k];
    }
    return 'en';
  }
  var language = params.get('language')
    ? chooseLanguage([params.get('language')])
    : chooseLanguage(navigator.languages || [navigator.language || '']);
  var texts = catalogues[language] || {};
  function T(english) {
    return texts[english] || english;
  }
  document.documentElement.lang = language.replace('_', '-');
  function setText(id, text) {
    document.getElementById(id).textContent = text;
  }
  // TRANSLATORS: The web page's loading screen, under the progress bar while the game downloads.
  setText('status', T('Loading…'));
  // TRANSLATORS: The title of the page a second browser tab shows while the game runs in another.
  setText('refused-title', T('Twofold is already open'));
  setText('refused-why',
    // TRANSLATORS: Below "Twofold is already open": why this tab does not start the game.
    T('The game is running in another tab or window of this browser. Play on there, or close it ' +
      'and reload this page: two copies would overwrite each other\'s progress.'));
  // TRANSLATORS: The button below "Twofold is already open": loads the page again.
  setText('refused-reload', T('Reload'));

  function show(id) {
    loading.classList.add('hidden');
    document.getElementById(id).classList.remove('hidden');
  }

  var Module = {
    canvas: canvas,
    // From the page's address: ?remote-config=URL (remote settings; none: offline), and for
    // tests ?seed=N and ?now=YYYY-MM-DDTHH:MM:SS, as the desktop's --seed and --now;
    // ?language=CODE as --language (the browser's languages choose one otherwise); ?script
    // (window.twofoldScript; the game's saves then stay in memory and are gone with the tab).
    settings: {
      remoteConfig: params.get('remote-config') || '',
      language: params.get('language') || '',
      browserLanguages: (navigator.languages || [navigator.language || '']).join(':'),
      seed: params.get('seed') || '',
      now: params.get('now') || '',
      script: params.has('script') ? '1' : '',
    },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress.style.width = Math.round((100 * Number(m[1])) / Number(m[2])) + '%';
    },
    monitorRunDependencies: function (left) {
      // TRANSLATORS: The web page's loading screen, once the game has downloaded and starts.
      if (left === 0) status.textContent = T('Starting…');
    },
    onFirstFrame: function () {
      window.twofoldFirstFrameAt = performance.now();
      loading.classList.add('hidden');
      canvas.focus();
      window.twofoldReady = true;
    },
    onStartFailed: function (why) {
      status.textContent = why;
    },
    onAbort: function (what) {
      loading.classList.remove('hidden');
      // TRANSLATORS: The web page's loading screen when the game fails while it runs; {reason} is
      // the browser's error message, in English.
      status.textContent = T('The game stopped: {reason}').replace('{reason}', what);
    },
  };
  window.Module = Module;
  // The running game's state (see twofold_state), for tests and the console.
  window.twofoldState = function () {
    if (!Module.calledRun) return null;
    var text = Module._twofold_state();
    try {
      return JSON.parse(Module.UTF8ToString(text));
    } finally {
      Module._free(text);
    }
  };

  // Script lines run between two frames (place, set-block, queue, admin, ...: see the desktop's
  // --script); returns { ok, message }. Tests and benchmarks only: see settings.script.
  if (Module.settings.script) {
    window.twofoldScript = function (lines) {
      var text = Array.isArray(lines) ? lines.join('\n') : String(lines);
      var size = Module.lengthBytesUTF8(text) + 1;
      var input = Module._malloc(size);
      Module.stringToUTF8(text, input, size);
      var output = Module._twofold_script(input);
      Module._free(input);
      try {
        return JSON.parse(Module.UTF8ToString(output));
      } finally {
        Module._free(output);
      }
    };
  }

  function start() {
    var script = document.createElement('script');
    script.src = 'twofold.js';
    script.async = true;
    document.body.appendChild(script);
  }

  function refuse() {
    window.twofoldRefused = true;
    show('refused');
  }

  // One game per browser: a second tab would overwrite the first one's saves. The lock is held
  // until this tab closes; a tab that cannot have it says so and starts nothing.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('twofold-game', { ifAvailable: true }, function (lock) {
      if (!lock) {
        refuse();
        return undefined;
      }
      start();
      return new Promise(function () {});  // never settles: held for the tab's life
    });
  } else if (typeof BroadcastChannel === 'function') {
    // Older browsers: ask the tabs already open whether one runs the game.
    var channel = new BroadcastChannel('twofold-game');
    var answered = false;
    channel.onmessage = function (e) {
      if (e.data === 'who-plays' && window.twofoldPlaying) channel.postMessage('playing');
      if (e.data === 'playing' && !window.twofoldPlaying) answered = true;
    };
    channel.postMessage('who-plays');
    setTimeout(function () {
      if (answered) return refuse();
      window.twofoldPlaying = true;
      start();
    }, 150);
  } else {
    start();
  }

  // The browser's double-tap zoom and long-press menu, which touch-action alone does not stop
  // everywhere.
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); }, { passive: false });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.warn('twofold: no offline copy:', err);
      });
    });
  }
})();
