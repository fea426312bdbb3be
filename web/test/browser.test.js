// The web edition in a real Chromium (headless, the system's own), served from a plain static
// server on 127.0.0.1: the page starts, the menu answers a mouse and a touch, saves outlive a
// reload, a second tab is refused, the game starts offline once the service worker has it, and the
// browser's reduced-motion wish is the game's default.
//   node --test web/test/browser.test.js   (SITE=<folder to serve>, CHROMIUM=<browser>)
// Screenshots are compared with the baselines in web/test/baselines (UPDATE_BASELINES=1 writes
// them; the picture of a failed comparison is kept beside the build).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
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
async function startServer() {
  const port = 20000 + Math.floor(Math.random() * 20000);
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site],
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
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length > 0 && (await (await caches.open(names[0])).keys()).length >= 10;
    });
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.twofoldReady === true, null, { timeout: 30000 });
    await waitForState(page, 'the main menu offline', menuShown);
  } finally {
    await context.close();
  }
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
