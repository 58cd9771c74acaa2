// The page around the game: it starts the game once no other tab of this page plays it, scales
// the 800 x 600 canvas to the page (4:3, sharp pixels), puts it into full screen, starts the sound
// on the first key or click (browsers allow sound only after one), shows the game's messages, and
// says when the game has ended ("Exit Game" or Escape on the menu end it, as they end the program
// on a desktop).
(function () {
  'use strict';
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var soundHint = document.getElementById('sound-hint');
  var panel = document.getElementById('panel');

  function showPanel(caption, text, buttonText, onButton) {
    document.getElementById('panel-caption').textContent = caption;
    document.getElementById('panel-text').textContent = text;
    var button = document.getElementById('panel-button');
    button.textContent = buttonText;
    button.onclick = onButton;
    panel.hidden = false;
    button.focus();
  }

  function fitCanvas() {
    var scale = Math.min(stage.clientWidth / 800, stage.clientHeight / 600);
    var width = Math.max(200, Math.floor(800 * scale));
    canvas.style.width = width + 'px';
    canvas.style.height = Math.floor(width * 3 / 4) + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  fitCanvas();

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    }
  }
  document.getElementById('fullscreen').addEventListener('click', function () {
    toggleFullscreen();
    canvas.focus();
  });

  // F11 is the game's own full-screen key (the game asks for it through toggleFullscreen); the
  // browser's would leave the picture at its size. Arrows and Space never scroll the page.
  window.addEventListener('keydown', function (event) {
    if (event.key === 'F11' || event.key === ' ' || event.key.indexOf('Arrow') === 0) {
      event.preventDefault();
    }
  }, true);
  canvas.addEventListener('contextmenu', function (event) {
    event.preventDefault();
  });

  function resumeSound() {
    var sdl = window.Module && window.Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      soundHint.hidden = true;
      return;
    }
    context.resume().then(function () {
      soundHint.hidden = true;
    }, function () {});
  }
  window.addEventListener('keydown', resumeSound, true);
  window.addEventListener('pointerdown', resumeSound, true);

  var ended = null;
  var Module = {
    canvas: canvas,
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
    setStatus: function (text) {
      status.textContent = text || 'Blastwick';
    },
    showMessage: function (caption, text) {
      showPanel(caption, text, 'OK', function () {
        panel.hidden = true;
        canvas.focus();
      });
    },
    toggleFullscreen: toggleFullscreen,
    onRuntimeInitialized: function () {
      status.textContent = 'Blastwick';
      canvas.focus();
    },
    onExit: function () {
      if (ended) ended();
      if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
      status.textContent = 'Blastwick has ended';
      if (!panel.hidden) return; // a message the player has not read yet stays
      showPanel('Blastwick has ended',
        'Your scores, replays, levels and settings are kept in this browser.',
        'Play again', function () {
          location.reload();
        });
    },
  };
  // A test page gives its keys between steps: ?hold holds the game before its first step reads
  // its input, until the page's blastwickStepLimit is raised; ?clock=MS stands the game's clock
  // still at MS, as a headless script's "clock" line does.
  var query = new URLSearchParams(location.search);
  if (query.has('hold')) Module.blastwickStepLimit = 0;
  if (/^[0-9]+$/.test(query.get('clock') || '')) Module.blastwickClock = Number(query.get('clock'));
  window.Module = Module;

  function startGame() {
    var script = document.createElement('script');
    script.src = 'blastwick.js';
    document.body.appendChild(script);
  }

  // One tab plays at a time: two games saving into the same browser storage would each write
  // back their own copy of the player's folder, and the one that stores last would lose the
  // other's scores. The lock is the browser's; it is let go when the tab closes or reloads.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('blastwick-game', {ifAvailable: true}, function (lock) {
      if (!lock) {
        status.textContent = 'Blastwick is open in another tab';
        showPanel('Blastwick is already open',
          'Blastwick is already being played in another tab or window of this browser. ' +
          'Close that one, then play here.', 'Try again', function () {
            location.reload();
          });
        return null;
      }
      startGame();
      return new Promise(function (resolve) {
        ended = resolve;
      });
    });
  } else {
    startGame();
  }
})();
