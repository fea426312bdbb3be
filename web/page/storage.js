// The saved games in the browser: the data folder (/data) is kept in IndexedDB, in the layout of
// emscripten's IDBFS (which reads it back before the game starts). After every save the game makes
// durable (the file layer calls Module.twofoldPersist where the desktop syncs the folder to disk),
// what changed in the folder is handed to IndexedDB at once, in the same task: one transaction,
// committed there and then, so a save arrives complete or not at all and a tab closed right after
// it keeps it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  if (Module.settings && Module.settings.script) {
    // A page that runs scripts plays on a folder in memory: nothing it does is stored.
    console.warn('twofold: a scripted page; its saves are not kept');
    return;
  }
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-games');
  FS.syncfs(true, function (err) {
    if (err) console.error('twofold: the saved games could not be read from this browser', err);
    else Module.twofoldStored = snapshot();  // what IndexedDB holds now
    removeRunDependency('saved-games');
  });
});

var twofoldFolder = '/data';

// Every file and folder under /data: path -> { mode, contents (files) }.
function snapshot() {
  var entries = {};
  var check = [twofoldFolder];
  while (check.length) {
    var dir = check.pop();
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) {
        entries[path] = { mode: stat.mode, timestamp: stat.mtime };
        check.push(path);
      } else if (FS.isFile(stat.mode)) {
        entries[path] = { mode: stat.mode, timestamp: stat.mtime, contents: FS.readFile(path) };
      }
    });
  }
  return entries;
}

function sameBytes(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

(function () {
  Module.persistCount = 0;
  if (Module.settings && Module.settings.script) {
    Module.twofoldPersist = function () {};
    return;
  }
  Module.twofoldPersist = function () {
    var db = IDBFS.dbs[twofoldFolder];
    var stored = Module.twofoldStored;
    if (!db || !stored) {
      // Not known what IndexedDB holds (it refused a write or the reading back): the full pass.
      var sent = snapshot();
      FS.syncfs(false, function (err) {
        if (err) return console.error('twofold: saving to this browser failed', err);
        if (!Module.twofoldStored) Module.twofoldStored = sent;
        Module.persistCount++;
      });
      return;
    }
    var now = snapshot();
    var puts = Object.keys(now).filter(function (path) {
      var was = stored[path];
      return !was || was.mode !== now[path].mode ||
        (now[path].contents ? !sameBytes(was.contents, now[path].contents) : false);
    });
    var removals = Object.keys(stored).filter(function (path) { return !now[path]; });
    if (!puts.length && !removals.length) return;
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      puts.sort().forEach(function (path) { store.put(now[path], path); });
      removals.sort().reverse().forEach(function (path) { store.delete(path); });
      // Sent now rather than when this task ends: nothing of this page has to run again for it.
      if (transaction.commit) transaction.commit();
    } catch (e) {
      console.error('twofold: saving to this browser failed', e);
      Module.twofoldStored = null;  // not known any more: the next save takes the full pass
      return;
    }
    Module.twofoldStored = now;
    transaction.oncomplete = function () { Module.persistCount++; };
    transaction.onerror = function (e) {
      e.preventDefault();
      console.error('twofold: saving to this browser failed', transaction.error);
      if (Module.twofoldStored === now) Module.twofoldStored = null;
    };
  };
  // Leaving the page or hiding it: whatever is still only in memory goes out now.
  var flush = function () {
    if (Module.calledRun) Module.twofoldPersist();
  };
  addEventListener('pagehide', flush);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
})();
