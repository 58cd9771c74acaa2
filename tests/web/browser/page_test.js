// The web page in a real browser: Debian's Chromium, driven by puppeteer-core, loads the page from
// a server of our own on 127.0.0.1 and is played as a player plays it, by keys.
//
//   node page_test.js PAGE_FOLDER REFERENCE_FOLDER SOLUTION_SCRIPT
//
// REFERENCE_FOLDER holds the native headless runner's pictures of the same moments
// (tests/web/page_test.sh makes them). The page is opened with ?hold&clock=1000: the game waits
// before each step reads its input until the test lets it go on, so the keys land in exactly the
// steps the solution script gives them, and the clock the game seeds its random numbers from stands
// at the script's 1000 ms. The picture on the canvas is then the headless runner's, pixel for pixel.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [pageFolder, referenceFolder, solutionScript] = process.argv.slice(2);
if (!solutionScript) {
  console.error('usage: node page_test.js PAGE_FOLDER REFERENCE_FOLDER SOLUTION_SCRIPT');
  process.exit(2);
}

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAIL  ') + what);
  if (!ok) failures++;
  return ok;
}

// --- A static server for the page folder, on a free port of 127.0.0.1 -------------------------

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};
// Files the test serves in place of the page's own (a broken data package).
const overrides = new Map();
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const relative = name === '/' ? 'index.html' : name.slice(1);
    if (relative.includes('..') || relative.includes('/')) {
      response.writeHead(404).end();
      return;
    }
    const file = path.join(folder, relative);
    const body = overrides.get(relative) || (fs.existsSync(file) ? fs.readFileSync(file) : null);
    if (!body) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(relative)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- PNG pictures of the headless runner (8-bit RGBA or RGB, not interlaced) --------------------

function readPng(file) {
  const bytes = fs.readFileSync(file);
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 6 && body[9] !== 2) || body[12] !== 0)
        throw new Error(file + ': not an 8-bit RGB(A) picture');
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) pixels[(y * width + x) * 4 + k] = line[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return {width, height, pixels};
}

// The canvas as the page shows it now: 800 x 600 RGBA.
async function canvasPixels(page) {
  const list = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return {width: image.width, height: image.height, data: Array.from(image.data)};
  });
  return {width: list.width, height: list.height, pixels: Buffer.from(list.data)};
}

// Pixels that differ (alpha left aside: the canvas is opaque, a saved frame may say 0 or 255).
function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height || 1;
  let count = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    if (a.pixels[i] !== b.pixels[i] || a.pixels[i + 1] !== b.pixels[i + 1] ||
        a.pixels[i + 2] !== b.pixels[i + 2])
      count++;
  }
  return count;
}

async function sameAsReference(page, name, what) {
  const shown = await canvasPixels(page);
  const wanted = readPng(path.join(referenceFolder, name));
  const differing = differingPixels(shown, wanted);
  if (!check(differing === 0, what + ` (${differing} pixels differ from the headless ${name})`)) {
    // The canvas as a PPM picture beside the page's screenshot, for a look at the difference.
    const out = path.join(os.tmpdir(), 'blastwick-page-' + name);
    await page.screenshot({path: out});
    const rgb = Buffer.alloc(shown.width * shown.height * 3);
    for (let i = 0, j = 0; i < shown.pixels.length; i += 4, j += 3) {
      shown.pixels.copy(rgb, j, i, i + 3);
    }
    const ppm = out.replace(/\.png$/, '.ppm');
    fs.writeFileSync(ppm, Buffer.concat([
      Buffer.from(`P6\n${shown.width} ${shown.height}\n255\n`), rgb]));
    console.log('      the page as it looked: ' + out + ', its canvas: ' + ppm);
  }
}

// --- The held game ---------------------------------------------------------------------------

// Waits until the game stands held before the input of step `step` (the canvas then shows the
// frame before it).
async function heldAt(page, step) {
  await page.waitForFunction((s) => window.Module && Module.blastwickWaiting === true &&
    Module.blastwickSteps === s, {timeout: 60000, polling: 5}, step);
}

async function letGoTo(page, step) {
  await page.evaluate((s) => { Module.blastwickStepLimit = s; }, step);
}

const keyNames = {LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', UP: 'ArrowUp', DOWN: 'ArrowDown',
  RETURN: 'Enter', SPACE: ' ', ESCAPE: 'Escape'};

// Plays a headless script's holds by keys: before the first step of each hold the keys it names
// are pressed and the others let go. Returns the number of steps played.
async function playByKeys(page, scriptText) {
  let step = 0;
  const down = new Set();
  for (const line of scriptText.split('\n')) {
    const words = line.trim().split(/\s+/);
    if (words[0] !== 'hold') continue;
    const frames = Number(words[1]);
    const wanted = new Set(words.slice(2).map((w) => {
      if (!keyNames[w]) throw new Error('no browser key for ' + w);
      return keyNames[w];
    }));
    await heldAt(page, step);
    for (const key of [...down]) {
      if (!wanted.has(key)) {
        await page.keyboard.up(key);
        down.delete(key);
      }
    }
    for (const key of wanted) {
      if (!down.has(key)) {
        await page.keyboard.down(key);
        down.add(key);
      }
    }
    step += frames;
    await letGoTo(page, step);
  }
  await heldAt(page, step);
  for (const key of down) await page.keyboard.up(key);
  return step;
}

async function savesStored(page) {
  await page.waitForFunction(() => !Module.blastwickSavesPending(), {timeout: 30000});
}

async function panelCaption(page) {
  return page.evaluate(() => {
    const panel = document.getElementById('panel');
    return panel.hidden ? '' : document.getElementById('panel-caption').textContent;
  });
}

// --- The test ----------------------------------------------------------------------------------

(async () => {
  const server = await serve(pageFolder);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const held = base + '?hold&clock=1000';
  const browser = await puppeteer.launch({
    executablePath: process.env.BW_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // A closed network: no background connections, no updates, no sign-in.
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const pageErrors = [];
  async function openPage(url) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await page.setViewport({width: 1024, height: 800});
    await page.goto(url, {waitUntil: 'load'});
    return page;
  }
  try {
    // The first menu frame, then Trial Run played by keys to its results panel.
    const page = await openPage(held);
    await heldAt(page, 0);
    await sameAsReference(page, 'first_menu.png', 'the first menu frame is the headless one');
    // A desktop browser lets a page make sound only after a key or a click, and the page says
    // so until then; the first key starts it. (Headless Chromium lets the sound start at once,
    // so only the page's half of that is seen here: the hint, and the sound running after a key.)
    const sound = () => page.evaluate(() => [Module.SDL2 && Module.SDL2.audioContext &&
      Module.SDL2.audioContext.state, document.getElementById('sound-hint').hidden]);
    check((await sound())[1] === false, 'before any key the page says what starts the sound');
    const solution = fs.readFileSync(solutionScript, 'utf8');
    const steps = await playByKeys(page, solution);
    const playing = await sound();
    check(playing[0] === 'running' && playing[1] === true,
      'after the first key the sound plays and the hint is gone: ' + playing);
    await sameAsReference(page, 'results.png',
      `Trial Run played by keys: after ${steps} steps the results panel is the headless one`);
    await savesStored(page);

    // A temporary file of a save cut short (the tab closed mid-save) lies in the player's folder.
    const stray = '/saves/blastwick/maps/map0.hsc.42.7.tmp';
    // Two hours old: younger ones are left alone, as they may belong to a save still on its way.
    await page.evaluate((file) => {
      FS.writeFile(file, 'half a save');
      const twoHoursAgo = Date.now() - 2 * 3600 * 1000;
      FS.utime(file, twoHoursAgo, twoHoursAgo);
      Module.blastwickStoreSaves();
    }, stray);
    await savesStored(page);

    // Reloaded, the menu shows the score kept (the headless runner's menu after the same win),
    // and the stray temporary file is gone, from the browser's storage too.
    await page.reload({waitUntil: 'load'});
    await heldAt(page, 0);
    await sameAsReference(page, 'menu_after_win.png',
      'after a reload the menu shows Trial Run\'s kept score');
    check(!(await page.evaluate((f) => FS.analyzePath(f).exists, stray)),
      'the stray temporary file was removed as the game started');
    await savesStored(page);

    // A second tab of the same page does not start a second game.
    const second = await openPage(base);
    await second.waitForFunction(() => !document.getElementById('panel').hidden,
      {timeout: 20000});
    check(await panelCaption(second) === 'Blastwick is already open',
      'a second tab says the game is already open elsewhere');
    check(await second.evaluate(() => typeof Module.blastwickSteps === 'undefined'),
      'the second tab did not start the game');

    // Escape on the menu ends the game, as "Exit Game" does: the page says so. (The second tab
    // took the focus, and the game stood paused while its tab was in the background.)
    await page.bringToFront();
    await letGoTo(page, 1e9);
    await page.keyboard.down('Escape');
    await page.waitForFunction(() => !document.getElementById('panel').hidden, {timeout: 20000});
    await page.keyboard.up('Escape');
    check(await panelCaption(page) === 'Blastwick has ended',
      'Escape on the menu ends the game and the page says so');

    // Now the second tab may play, and finds the stray file gone for good.
    await second.bringToFront();
    await second.reload({waitUntil: 'load'});
    await second.waitForFunction(() => window.Module && Module.blastwickFrames > 30,
      {timeout: 60000});
    check(true, 'the second tab plays once the first has ended');
    check(!(await second.evaluate((f) => FS.analyzePath(f).exists, stray)),
      'the stray temporary file stays gone after another reload');

    // The speed of the page on the real clock, over 10 s of Trial Run (the fuse burning, the
    // whole mine drawn every frame): a figure, not a check, since the machine's load decides it.
    // The game keeps 60 steps a second; frames shown may be fewer.
    await second.keyboard.press('Enter');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const before = await second.evaluate(() => [Module.blastwickSteps, Module.blastwickFrames]);
    const startedAt = Date.now();
    await new Promise((resolve) => setTimeout(resolve, 10000));
    const after = await second.evaluate(() => [Module.blastwickSteps, Module.blastwickFrames]);
    const seconds = (Date.now() - startedAt) / 1000;
    console.log(`speed: ${((after[0] - before[0]) / seconds).toFixed(1)} steps and ` +
      `${((after[1] - before[1]) / seconds).toFixed(1)} frames shown a second, over ` +
      `${seconds.toFixed(1)} s of Trial Run in headless Chromium`);
    await second.close();
    await page.close();

    // A broken data package: the game's own message shows on the page, not in a blocking box.
    const packageBytes = Buffer.from(fs.readFileSync(path.join(pageFolder, 'blastwick.data')));
    const loader = fs.readFileSync(path.join(pageFolder, 'blastwick.js'), 'latin1');
    const entry = /"filename":\s*"\/blastwick\/graphics\/title\.png",\s*"start":\s*(\d+)/.exec(loader);
    if (check(entry !== null, 'the data package lists graphics/title.png')) {
      packageBytes.fill(0, Number(entry[1]), Number(entry[1]) + 16);
      overrides.set('blastwick.data', packageBytes);
      const broken = await openPage(base);
      await broken.waitForFunction(() => !document.getElementById('panel').hidden,
        {timeout: 30000});
      check(await panelCaption(broken) === 'Blastwick cannot start',
        'a missing picture is told on the page ("Blastwick cannot start")');
      const text = await broken.evaluate(() => document.getElementById('panel-text').textContent);
      check(text.includes('graphics/title.png'), 'the message names the picture: ' + text);
      overrides.clear();
      await broken.close();
    }
    check(pageErrors.length === 0, 'no script errors on the pages' +
      (pageErrors.length ? ': ' + pageErrors.join(' | ') : ''));
  } catch (error) {
    check(false, 'the test ran to its end: ' + (error && error.stack || error));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures === 0 ? 'page test: all passed' : `page test: ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
})();
