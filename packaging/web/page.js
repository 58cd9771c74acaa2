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

  // The picture as large as the page (or the screen) allows, 4:3 kept, centred on black. At a whole
  // multiple of 800 x 600 every game pixel is a square block; otherwise the picture is blown up by
  // whole pixels to the largest multiple that fits (the `view` canvas, a copy of the game's made
  // at each frame shown) and the browser scales that smoothly the rest of the way, so that the
  // pixels stay crisp and even, as in the desktop game's window. Below twice the size the game's
  // canvas is scaled smoothly as it is. The game's canvas always stays on top (unseen when the view
  // shows), since SDL reads the mouse from it.
  var view = document.getElementById('view');
  var viewStep = 0;
  function fitCanvas() {
    var scale = Math.min(stage.clientWidth / 800, stage.clientHeight / 600);
    var width = Math.max(200, Math.floor(800 * scale));
    var height = Math.floor(width * 3 / 4);
    var whole = width % 800 === 0 && height === width / 800 * 600;
    var step = whole ? 0 : Math.floor(width / 800);
    viewStep = step >= 2 ? step : 0;
    [canvas, view].forEach(function (element) {
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    });
    canvas.style.imageRendering = whole ? 'pixelated' : 'auto';
    canvas.style.opacity = viewStep ? '0' : '1';
    view.hidden = !viewStep;
    if (viewStep) {
      view.width = 800 * viewStep;
      view.height = 600 * viewStep;
      copyToView();
    }
  }
  function copyToView() {
    if (!viewStep) return;
    var context = view.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(canvas, 0, 0, view.width, view.height);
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
    onFrameShown: copyToView,
    onRuntimeInitialized: function () {
      status.textContent = 'Blastwick';
      canvas.focus();
    },
    onExit: function () {
      if (ended) ended();
      if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
      status.textContent = 'Blastwick has ended';
      document.getElementById('fullscreen').hidden = true;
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
