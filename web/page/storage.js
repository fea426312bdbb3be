// The saved games in the browser: the data folder (/data) is kept in IndexedDB. It is read back
// before the game starts, and written after every save the game makes durable (the file layer
// calls Module.twofoldPersist where the desktop syncs the folder to disk). IndexedDB writes all
// changed files in one transaction, so a save reaches it complete or not at all.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-games');
  FS.syncfs(true, function (err) {
    if (err) console.error('twofold: the saved games could not be read from this browser', err);
    removeRunDependency('saved-games');
  });
});

(function () {
  var running = false;
  var again = false;
  Module.persistCount = 0;
  Module.twofoldPersist = function () {
    if (running) {
      again = true;  // one more pass once this one ends: it may have missed the newest files
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('twofold: saving to this browser failed', err);
      else Module.persistCount++;
      if (again) {
        again = false;
        Module.twofoldPersist();
      }
    });
  };
  // Leaving the page or hiding it: whatever is still in memory goes out now.
  var flush = function () {
    if (Module.calledRun) Module.twofoldPersist();
  };
  addEventListener('pagehide', flush);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
})();
