// Linked in front of the game built for the web page (cmake/web_page.cmake). It keeps the player's
// folder in the browser's IndexedDB, keeps the page's own copy of the shipped data read-only (so
// that every save goes to the player's folder), and answers the kit's calls to the page
// (src/kit/page.cpp). What the player sees of them is page.js's part.
(function () {
  // The player's folder is <XDG_DATA_HOME>/blastwick, as on Linux; here the whole of XDG_DATA_HOME
  // is kept in IndexedDB.
  var savesRoot = '/saves';
  var storing = false;
  var storeAgain = false;

  function keepShippedDataReadOnly(path) {
    var node = FS.stat(path);
    if (FS.isDir(node.mode)) {
      FS.readdir(path).forEach(function (name) {
        if (name !== '.' && name !== '..') keepShippedDataReadOnly(path + '/' + name);
      });
      FS.chmod(path, 365); // 0555
    } else {
      FS.chmod(path, 292); // 0444
    }
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['XDG_DATA_HOME'] = savesRoot;
    FS.mkdir(savesRoot);
    FS.mount(IDBFS, {}, savesRoot);
    // The game starts only once the saves are read back from the browser.
    addRunDependency('blastwick-saves');
    FS.syncfs(true, function (error) {
      if (error) {
        Module.blastwickMessage('Blastwick cannot read its saves',
          'The browser would not give back the saved scores and levels (' + error + '). ' +
          'Nothing will be kept this time.');
      }
      removeRunDependency('blastwick-saves');
    });
    // After the data package is in place, before the game's first line.
    addOnPreMain(function () {
      keepShippedDataReadOnly('/blastwick');
    });
  });

  // The folder goes to IndexedDB as a whole, in one transaction: the browser keeps either the
  // state before or the state after, never half of a save. Only one goes at a time; a save made
  // while one is on its way is taken by another one after it.
  Module.blastwickStoreSaves = function () {
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function (error) {
      storing = false;
      if (error) {
        Module.blastwickMessage('Blastwick could not keep a save',
          'The browser refused to store it (' + error + ').');
      }
      if (storeAgain) {
        storeAgain = false;
        Module.blastwickStoreSaves();
      } else if (Module['onSavesStored']) {
        Module['onSavesStored']();
      }
    });
  };
  // Whether a save is still on its way to IndexedDB.
  Module.blastwickSavesPending = function () {
    return storing || storeAgain;
  };

  Module.blastwickMessage = function (caption, text) {
    if (Module['showMessage']) Module['showMessage'](caption, text);
    else console.error(caption + ': ' + text);
  };

  Module.blastwickToggleFullscreen = function () {
    if (Module['toggleFullscreen']) Module['toggleFullscreen']();
  };

  // Steps whose input was read, and frames shown. A page that sets blastwickStepLimit holds the
  // game before the step of that number reads its input, until the limit is raised; while the
  // game waits there, blastwickWaiting is true.
  Module.blastwickSteps = 0;
  Module.blastwickWaiting = false;
  Module.blastwickFrames = 0;
  Module.blastwickHolds = function () {
    return typeof Module['blastwickStepLimit'] === 'number' ? 1 : 0;
  };
  Module.blastwickStepHeld = function () {
    var limit = Module['blastwickStepLimit'];
    return typeof limit === 'number' && Module.blastwickSteps >= limit ? 1 : 0;
  };
  Module.blastwickStepTaken = function () {
    Module.blastwickSteps++;
  };
  // The clock a page fixes in blastwickClock (milliseconds), or -1 for the running one.
  Module.blastwickFixedClock = function () {
    var fixed = Module['blastwickClock'];
    return typeof fixed === 'number' && fixed >= 0 ? fixed : -1;
  };
  Module.blastwickFrameShown = function () {
    Module.blastwickFrames++;
    if (Module['onFrameShown']) Module['onFrameShown']();
  };
})();
