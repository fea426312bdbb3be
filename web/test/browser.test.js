// The web edition in a real Chromium (headless, the system's own), served from a plain static
// server on 127.0.0.1: the page starts, the menu answers a mouse and a touch, saves outlive a
// reload, a second tab is refused, the game starts offline once the service worker has it, and the
// browser's reduced-motion wish is the game's default; the game and the page's own texts follow
// ?language= and the browser's languages.
//   node --test web/test/browser.test.js   (SITE=<folder to serve>, CHROMIUM=<browser>)
// Screenshots are compared with the baselines in web/test/baselines (UPDATE_BASELINES=1 writes
// them; the picture of a failed comparison is kept beside the build).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const http = require('node:http');
const os = require('node:os');
const { spawn, execFileSync } = require('node:child_process');
const { chromium, devices } = require('playwright-core');
const { comparePictures } = require('./pictures');

const site = process.env.SITE || path.resolve(__dirname, '../../build/web/site');
const baselines = path.join(__dirname, 'baselines');
const failedPictures = process.env.FAILED_PICTURES || path.resolve(site, '../failed-pictures');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not on PATH; try the next
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// A static server on a free loopback port, as any host would serve the folder.
async function startServer(folder = site) {
  const port = 20000 + Math.floor(Math.random() * 20000);
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', folder],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(url)).ok) return { server, url };
    } catch {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  server.kill();
  throw new Error('the static server did not start');
}

let browser;
let server;
let base;

test.before(async () => {
  ({ server, url: base } = await startServer());
  // One game and one day in every run, so the pictures can be compared.
  base += '?seed=3&now=2026-06-01T10:00:00';
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // Playwright starts the browser on a fresh profile of its own; each context below is a
  // player's browser with its own storage, lock and service worker.
  browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

async function openGame(page, url = base) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.twofoldReady === true, null, { timeout: 30000 });
  return errors;
}

const state = (page) => page.evaluate(() => window.twofoldState());

async function waitForState(page, what, predicate, timeout = 15000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(100);
  }
  assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(last && {
    gameState: last.gameState, gamePlayState: last.gamePlayState, screens: last.screens, board: last.board })}`);
}

// The 1080 x 1920 reference canvas letterboxed into the page's canvas, as the game draws it.
async function toPage(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 1080, box.height / 1920);
  return {
    x: box.x + (box.width - 1080 * scale) / 2 + x * scale,
    y: box.y + (box.height - 1920 * scale) / 2 + y * scale,
  };
}

// Where things are on the reference canvas.
const kMenuPlay = [540, 1260];
const kStartBlockPlay = [540, 1264];
const kStartBlock32 = [540, 970];  // the third start block, bought with coins
const kBoardMiddleY = 800;
const kMenuChallenge = [580, 104];  // the calendar, top left
const kChallengeShare = [770, 1558];
const columnX = (c) => 180 + 180 * c;

async function click(page, [x, y]) {
  const p = await toPage(page, x, y);
  await page.mouse.click(p.x, p.y);
}

async function tap(page, [x, y]) {
  const p = await toPage(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

const menuShown = (s) => s.gameState === 'MainMenu' && s.buttons.includes('tapTopPlay');
const boardBlocks = (s) => s.board.flat().filter((b) => b !== '').length;

async function expectPicture(page, name) {
  await page.waitForTimeout(600);  // tweens at rest
  const shot = await page.screenshot();
  const file = path.join(baselines, `${name}.png`);
  if (process.env.UPDATE_BASELINES || !fs.existsSync(file)) {
    fs.mkdirSync(baselines, { recursive: true });
    fs.writeFileSync(file, shot);
    return;
  }
  const result = comparePictures(fs.readFileSync(file), shot);
  if (!result.same) {
    fs.mkdirSync(failedPictures, { recursive: true });
    fs.writeFileSync(path.join(failedPictures, `${name}.png`), shot);
  }
  assert.ok(result.same, `${name}: ${result.why} (the new picture is in ${failedPictures})`);
}

// Plays from the menu to the first shot with `press` (mouse or touch), starting from a bought
// block when `buy` is set; returns the state after the shot.
async function playOneShot(page, press, buy = false) {
  await waitForState(page, 'the main menu', menuShown);
  await press(page, kMenuPlay);
  await waitForState(page, 'the start block picker', (s) => s.screens.stack.includes('StartBlock'));
  if (buy) await press(page, kStartBlock32);
  await press(page, kStartBlockPlay);
  const ready = await waitForState(page, 'play', (s) => s.gameState === 'Play' && s.gamePlayState === 'Ready');
  const before = boardBlocks(ready);
  await press(page, [columnX(2), kBoardMiddleY]);
  return waitForState(page, 'the shot to settle',
    (s) => s.gamePlayState === 'Ready' && boardBlocks(s) > before && s.board.some((row) => row[2] !== ''));
}

test('the page starts, shows the menu and plays a shot by mouse; a reload keeps coins and board', async (t) => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  t.after(() => context.close());
  const page = await context.newPage();
  const errors = await openGame(page);
  await waitForState(page, 'the main menu', menuShown);
  await expectPicture(page, 'menu-desktop');
  const played = await playOneShot(page, click, true);
  assert.ok(played.profile.Coin < 200, 'the start block was paid for');
  await expectPicture(page, 'first-shot-desktop');
  // The settled shot reached IndexedDB (the page counts finished writes).
  await page.waitForFunction(() => Module.persistCount > 0);
  const coins = played.profile.Coin;
  const board = played.board;

  await page.reload();
  await page.waitForFunction(() => window.twofoldReady === true, null, { timeout: 30000 });
  const back = await waitForState(page, 'the saved profile', (s) => s.profile && s.profile.Coin === coins);
  assert.strictEqual(back.profile.Coin, coins);
  // The board of the game in play comes back once the game resumes.
  await waitForState(page, 'the main menu', menuShown);
  await click(page, kMenuPlay);
  const resumed = await waitForState(page, 'the resumed board',
    (s) => s.screens.stack.includes('Gameplay') && boardBlocks(s) > 0);
  assert.deepStrictEqual(resumed.board, board);
  assert.deepStrictEqual(errors, []);

  // Another tab of the same game is refused while this one runs.
  const second = await context.newPage();
  await second.goto(base);
  await second.waitForFunction(() => window.twofoldRefused === true, null, { timeout: 10000 });
  assert.ok(await second.locator('#refused').isVisible());
  assert.strictEqual(await second.evaluate(() => typeof window.Module.calledRun), 'undefined');
  await expectPicture(second, 'second-tab-refused');
});

test('a tab closed right after a shot settles keeps that shot', async (t) => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  t.after(() => context.close());
  let page = await context.newPage();
  await openGame(page);
  const first = await playOneShot(page, click);
  // A second shot, and the tab closed the moment the game shows it settled: the page's thread is
  // held in a loop until the close arrives, so no later frame, timer or IndexedDB callback runs
  // before the page is told it goes (pagehide).
  const settled = new Promise((done) => page.on('console', (m) => {
    if (m.text().startsWith('settled ')) done(JSON.parse(m.text().slice(8)));
  }));
  await page.evaluate(() => {
    const look = () => {
      const s = window.twofoldState();
      if (s.gamePlayState === 'Ready' && s.board.some((row) => row[0] !== '')) {
        console.log('settled ' + JSON.stringify(s.board));
        const until = performance.now() + 1500;
        while (performance.now() < until);
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  await click(page, [columnX(0), kBoardMiddleY]);
  const settledBoard = await settled;
  assert.notDeepStrictEqual(settledBoard, first.board);
  await page.close({ runBeforeUnload: false });

  // The closed tab's lock goes with its page, once the loop lets it end.
  for (let i = 0; ; ++i) {
    page = await context.newPage();
    await page.goto(base);
    await page.waitForFunction(() => window.twofoldReady || window.twofoldRefused, null, { timeout: 30000 });
    if (await page.evaluate(() => window.twofoldReady === true)) break;
    assert.ok(i < 20, 'the closed tab still holds the game');
    await page.close();
    await new Promise((r) => setTimeout(r, 250));
  }
  await waitForState(page, 'the main menu', menuShown);
  await click(page, kMenuPlay);
  const resumed = await waitForState(page, 'the resumed board',
    (s) => s.screens.stack.includes('Gameplay') && boardBlocks(s) > 0);
  assert.deepStrictEqual(resumed.board, settledBoard);
});

test('scripts run only on a page opened with ?script, which stores nothing', async (t) => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  t.after(() => context.close());
  const runDirectly = (page) => page.evaluate(() => {
    const text = 'queue 2';
    const input = Module._malloc(16);
    Module.stringToUTF8(text, input, 16);
    const output = Module._twofold_script(input);
    Module._free(input);
    const result = JSON.parse(Module.UTF8ToString(output));
    Module._free(output);
    return result;
  });
  let page = await context.newPage();
  await openGame(page);
  assert.strictEqual(await page.evaluate(() => typeof window.twofoldScript), 'undefined');
  assert.deepStrictEqual(await runDirectly(page), { ok: false, message: 'scripts run only on a page opened with ?script' });
  const stored = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
  assert.deepStrictEqual(stored, ['/data'], 'a player\'s page keeps its game in IndexedDB');
  await page.close();

  // The scripted page (in a browser that never stored the game): its game lives in memory, so a
  // player's stored one could not be changed by it.
  const fresh = await browser.newContext({ viewport: { width: 540, height: 960 } });
  t.after(() => fresh.close());
  page = await fresh.newPage();
  const databases = () => page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
  await openGame(page, `${base}&script`);
  await playOneShot(page, click);
  const laid = await page.evaluate(() => window.twofoldScript(['place 0 0 64', 'place 0 1 32', 'queue 2']));
  assert.deepStrictEqual(laid, { ok: true, message: '' });
  const board = (await state(page)).board;
  assert.strictEqual(board[0][0], '64');
  assert.strictEqual(board[1][0], '32');
  // A line that would wait for frames is refused: the page runs them.
  const waited = await page.evaluate(() => window.twofoldScript('wait 1'));
  assert.strictEqual(waited.ok, false);
  assert.match(waited.message, /cannot wait/);
  const bad = await page.evaluate(() => window.twofoldScript('place 9 9 2'));
  assert.strictEqual(bad.ok, false);
  assert.deepStrictEqual(await databases(), []);
});

test('a damaged save in the browser is set aside and the player told', async (t) => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  t.after(() => context.close());
  const page = await context.newPage();
  await openGame(page);
  await waitForState(page, 'the main menu', menuShown);
  // The profile as the browser keeps it, damaged, and written out to IndexedDB.
  await page.evaluate(() => {
    Module.FS.writeFile('/data/db1.db', 'not a save file');
    const before = Module.persistCount;
    Module.twofoldPersist();
    return new Promise((done) => { const poll = () => (Module.persistCount > before ? done() : setTimeout(poll, 20)); poll(); });
  });
  await page.reload();
  await page.waitForFunction(() => window.twofoldReady === true, null, { timeout: 30000 });
  const told = await waitForState(page, 'the warning', (s) => s.screens.toasts.some((toast) => /could not be read/.test(toast.text)));
  const kept = told.screens.toasts.find((toast) => /could not be read/.test(toast.text)).text.match(/db1\.db\.corrupt-\d+T\d+/)[0];
  assert.ok((await page.evaluate(() => Module.FS.readdir('/data'))).includes(kept));
  assert.strictEqual(told.profile.Coin, 200, 'a fresh profile');
});

test('the packed pictures unpack the same with and without the browser\'s gzip decoder', async (t) => {
  const pictures = async (withoutDecoder) => {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    t.after(() => context.close());
    if (withoutDecoder) await context.addInitScript(() => { delete window.DecompressionStream; });
    const page = await context.newPage();
    const errors = await openGame(page);
    assert.deepStrictEqual(errors, []);
    return page.evaluate(() => Module.FS.readdir('/assets/backgrounds').filter((n) => n[0] !== '.')
      .map((n) => { const bytes = Module.FS.readFile(`/assets/backgrounds/${n}`); return [n, bytes.length, bytes.reduce((a, b) => (a * 31 + b) >>> 0, 7)]; }));
  };
  const packed = await pictures(false);
  assert.strictEqual(packed.length, 12, JSON.stringify(packed));
  assert.ok(packed.every(([name, size]) => name.endsWith('.ppm') && size > 50000));
  assert.deepStrictEqual(await pictures(true), packed);
});

test('SHARE puts the daily result on the page\'s clipboard and says so', async (t) => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  t.after(() => context.close());
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(base).origin });
  const page = await context.newPage();
  await openGame(page);
  await waitForState(page, 'the main menu', menuShown);
  // A finished try of the day, as the game keeps it, written out to IndexedDB.
  await page.evaluate(() => {
    let prefs = { entries: {} };
    try {
      prefs = JSON.parse(new TextDecoder().decode(Module.FS.readFile('/data/prefs.json')));
    } catch {
      // no preferences stored yet
    }
    const result = { date: '2026-06-01', score: 348, bestBlock: 64 };
    prefs.entries.dailyChallenge = { string: JSON.stringify({
      days: [{ ...result, finished: true, practiceTries: 0, practiceBest: 0 }],
      last: { ...result, topRow: [32, 4, 8, 64, 8], counted: true } }) };
    Module.FS.writeFile('/data/prefs.json', JSON.stringify(prefs));
    const before = Module.persistCount;
    Module.twofoldPersist();
    return new Promise((done) => { const poll = () => (Module.persistCount > before ? done() : setTimeout(poll, 20)); poll(); });
  });
  await page.reload();
  await page.waitForFunction(() => window.twofoldReady === true, null, { timeout: 30000 });
  await waitForState(page, 'the main menu', menuShown);
  await click(page, kMenuChallenge);
  await waitForState(page, 'the challenge popup', (s) => s.screens.stack.includes('DailyChallenge'));
  await page.waitForTimeout(600);
  await click(page, kChallengeShare);
  const told = await waitForState(page, 'the toast', (s) => s.screens.toasts.some((toast) => toast.text === 'Result copied'));
  assert.match(told.challenge.share, /^Twofold daily 2026-06-01\nScore 348, best block 64\n/);
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), told.challenge.share);
});

test('offline after the first visit, the installed copy still starts', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const page = await context.newPage();
    await openGame(page);
    // The service worker has installed: every file of the page is in its cache.
    // (An active worker has finished its install, which fails unless every file was cached.)
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const cached = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).length);
    assert.ok(cached >= 10, `${cached} files cached`);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.twofoldReady === true, null, { timeout: 30000 });
    await waitForState(page, 'the main menu offline', menuShown);
  } finally {
    await context.close();
  }
});

test('a new build on the host replaces the installed copy, which starts from its cache', async (t) => {
  // A copy of the site that this test can change, on its own address.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'twofold-site-'));
  fs.cpSync(site, folder, { recursive: true });
  const own = await startServer(folder);
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  t.after(async () => {
    await context.close();
    own.server.kill();
    fs.rmSync(folder, { recursive: true, force: true });
  });
  const url = `${own.url}?seed=3&now=2026-06-01T10:00:00`;
  const page = await context.newPage();
  await openGame(page, url);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const cacheNames = () => page.evaluate(() => caches.keys());
  const [first] = await cacheNames();

  // The next build: another page script, and the worker the build stamps with a new name.
  fs.appendFileSync(path.join(folder, 'page.js'), '\nwindow.twofoldNextBuild = true;\n');
  const worker = path.join(folder, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/twofold-[0-9a-f]+/, 'twofold-next'));
  // A later copy on the host: the server's dates have whole seconds, and this one is still within
  // the second the first copy was made in, which would make it look unchanged.
  const later = new Date(Date.now() + 5000);
  for (const name of ['page.js', 'sw.js']) fs.utimesSync(path.join(folder, name), later, later);
  // The browser looks for a new worker on navigation (asked here too, not to wait on its
  // timing) and installs it beside the running game.
  await page.reload();
  await page.waitForFunction(() => window.twofoldReady === true, null, { timeout: 30000 });
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  for (let i = 0; i < 300 && (await cacheNames()).join() !== 'twofold-next'; ++i) await page.waitForTimeout(100);
  const workers = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) =>
    JSON.stringify(['installing', 'waiting', 'active'].map((k) => r[k] && r[k].state))));
  assert.deepStrictEqual(await cacheNames(), ['twofold-next'], `the new build in, the old one gone (${workers})`);
  assert.notStrictEqual(first, 'twofold-next');
  // The tab holds the game's lock: the next start is a new tab after this one closes.
  await page.close();
  const next = await context.newPage();
  await openGame(next, url);
  assert.strictEqual(await next.evaluate(() => window.twofoldNextBuild), true);
  // And that copy starts from the cache alone.
  await context.setOffline(true);
  await next.reload();
  await next.waitForFunction(() => window.twofoldReady === true, null, { timeout: 30000 });
  assert.strictEqual(await next.evaluate(() => window.twofoldNextBuild), true);
});

// Remote settings from a loopback server of the test's own (another origin, so it answers with
// CORS as a settings host would): a value arrives, and a source that never answers or answers
// with too large a document is given up, the value activated before kept.
test('remote settings arrive by fetch; a timeout and an oversized answer keep the last ones', async (t) => {
  const asked = [];
  const abandoned = [];
  const settings = http.createServer((request, response) => {
    asked.push(request.url);
    const cors = { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'application/json' };
    if (request.url === '/settings.json') {
      response.writeHead(200, cors);
      response.end(JSON.stringify({ game_configs: { nav_User: 'abc' } }));
    } else if (request.url === '/huge.json') {
      response.writeHead(200, cors);
      response.end(JSON.stringify({ game_configs: { nav_User: 'xyz' }, pad: 'x'.repeat(300 * 1024) }));
    } else if (request.url === '/silent.json') {
      request.socket.on('close', () => abandoned.push(request.url));  // never answered
    } else {
      response.writeHead(404, cors);
      response.end();
    }
  });
  await new Promise((done) => settings.listen(0, '127.0.0.1', done));
  const source = (name) => encodeURIComponent(`http://127.0.0.1:${settings.address().port}/${name}`);
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  t.after(async () => {
    await context.close();
    settings.closeAllConnections();
    settings.close();
  });
  const start = async (name) => {
    const page = await context.newPage();
    await openGame(page, `${base}&remote-config=${source(name)}`);
    const s = await waitForState(page, 'the main menu', menuShown, 20000);
    await page.close();
    return s.remote.nav_User;
  };

  // The first start has only the defaults until the document arrives ("abc": short, no redirect).
  assert.strictEqual(await start('settings.json'), 'abc');
  assert.deepStrictEqual(asked, ['/settings.json']);
  // A server that never answers: the page gives up at the connect timeout and starts.
  assert.strictEqual(await start('silent.json'), 'abc');
  assert.deepStrictEqual(abandoned, ['/silent.json']);
  // More than the size limit: refused whole, not half read.
  assert.strictEqual(await start('huge.json'), 'abc');
  assert.deepStrictEqual(asked, ['/settings.json', '/silent.json', '/huge.json']);
});

// Playwright cannot plug in a controller: the page gets a standard-mapping gamepad of the test's
// own from navigator.getGamepads before it loads, which SDL's browser joystick reads each frame.
test('a game controller through the browser plays: A on the menus, the d-pad aims, A shoots', async (t) => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  t.after(() => context.close());
  await context.addInitScript(() => {
    const button = (down) => ({ pressed: down, touched: down, value: down ? 1 : 0 });
    const pad = {
      id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => button(false)),
    };
    navigator.getGamepads = () => [pad, null, null, null];
    window.testPad = (index, down) => {
      pad.buttons[index] = button(down);
      pad.timestamp = performance.now();
    };
  });
  const page = await context.newPage();
  await openGame(page);
  const menu = await waitForState(page, 'the main menu', menuShown);
  assert.strictEqual(menu.gamepad.connected, 1);
  // Standard mapping: 0 is A, 15 the d-pad's right.
  const press = async (index) => {
    await page.evaluate((i) => window.testPad(i, true), index);
    await page.waitForTimeout(120);
    await page.evaluate((i) => window.testPad(i, false), index);
    await page.waitForTimeout(400);
  };
  await press(0);
  await waitForState(page, 'the start block picker', (s) => s.screens.stack.includes('StartBlock'));
  await press(0);
  const ready = await waitForState(page, 'play', (s) => s.gameState === 'Play' && s.gamePlayState === 'Ready');
  assert.ok(ready.board.every((row) => row[3] === ''));
  await press(15);  // the cursor from the middle column to the next
  await press(0);
  await waitForState(page, 'the shot in column 3', (s) => s.gamePlayState === 'Ready' && s.board[0][3] !== '');
});

test('a browser that asks for reduced motion starts the game with less motion', async () => {
  for (const [wish, reduced] of [['reduce', true], ['no-preference', false]]) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, reducedMotion: wish });
    try {
      const page = await context.newPage();
      await openGame(page);
      const menu = await waitForState(page, 'the main menu', menuShown);
      assert.strictEqual(menu.reducedMotion, reduced, wish);
      assert.ok(!('reduced-motion' in menu.prefs), 'the browser\'s wish is a default, not a stored choice');
    } finally {
      await context.close();
    }
  }
});

test('?language= and the browser\'s languages choose the game\'s and the page\'s language', async () => {
  const cases = [
    { name: 'de', query: '&language=de', locale: 'en-US', language: 'de',
      loading: 'Wird geladen…', refused: 'Twofold ist schon offen', reload: 'Neu laden' },
    { name: 'ru', query: '', locale: 'ru-RU', language: 'ru',
      loading: 'Загрузка…', refused: 'Twofold уже открыт', reload: 'Перезагрузить' },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, locale: c.locale });
    try {
      // The loading screen, held there: the program never arrives.
      const loading = await context.newPage();
      await loading.route('**/twofold.js', (route) => route.abort());
      await loading.goto(base + c.query, { waitUntil: 'domcontentloaded' });
      await loading.waitForFunction(() => window.twofoldRefused !== true && document.querySelector('script[src="twofold.js"]'));
      assert.strictEqual(await loading.locator('#status').textContent(), c.loading, c.name);
      assert.strictEqual(await loading.evaluate(() => document.documentElement.lang), c.language);
      await expectPicture(loading, `loading-${c.name}`);
      await loading.close();

      const game = await context.newPage();
      const errors = await openGame(game, base + c.query);
      const menu = await waitForState(game, 'the main menu', menuShown);
      assert.strictEqual(menu.language, c.language, c.name);
      assert.ok(!('language' in menu.prefs), 'the page\'s choice is for this run, not stored');
      assert.deepStrictEqual(errors, []);

      const second = await context.newPage();
      await second.goto(base + c.query);
      await second.waitForFunction(() => window.twofoldRefused === true, null, { timeout: 10000 });
      assert.strictEqual(await second.locator('#refused .title').textContent(), c.refused, c.name);
      assert.strictEqual(await second.locator('#refused button').textContent(), c.reload, c.name);
      await expectPicture(second, `second-tab-refused-${c.name}`);
    } finally {
      await context.close();
    }
  }
});

test('on a phone: the canvas at its pixel ratio, letterboxed, played by touch', async () => {
  const phone = await browser.newContext({ ...devices['Pixel 5'] });
  try {
    const page = await phone.newPage();
    await openGame(page);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
        ratio: devicePixelRatio, scrollable: document.scrollingElement.scrollHeight > innerHeight };
    });
    assert.ok(canvas.ratio > 1);
    // The backing store holds the canvas's CSS size in device pixels (rounded either way).
    assert.ok(Math.abs(canvas.width - canvas.cssWidth * canvas.ratio) < 1, JSON.stringify(canvas));
    assert.ok(Math.abs(canvas.height - canvas.cssHeight * canvas.ratio) < 1, JSON.stringify(canvas));
    assert.strictEqual(canvas.scrollable, false);
    await waitForState(page, 'the main menu', menuShown);
    await expectPicture(page, 'menu-phone');
    await playOneShot(page, tap);
  } finally {
    await phone.close();
  }
});
