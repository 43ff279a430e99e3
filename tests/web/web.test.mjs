// The web page in Debian's Chromium on a phone-sized touch screen: a new player wins level 1
// with touch drags, the win outlives a reload, the game starts offline, a second tab does not
// save, nothing errs in the console, and a still screen draws nothing.
// Settings: HEX_SITE (the site folder), HEX_WEB_PORT, CHROMIUM (the browser), HEX_SHOTS
// (where the screenshots go).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.HEX_SITE || join(here, '../../build-web/site'));
const port = Number(process.env.HEX_WEB_PORT || 29000);
const shots = resolve(process.env.HEX_SHOTS || join(here, '../../build-web/shots'));
const address = `http://127.0.0.1:${port}/`;
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The game's canvas in its own units, origin lower left.
const canvasSize = { width: 720, height: 1280 };

// Where the level-1 road of a new player touches, in canvas units.
const road = {
  loginOk: [360, 346],
  play: [360, 580],
  beginner: [360, 600],
  level1: [120, 902],
  next: [360, 420],
  // Level 1's three pieces, from the tray to where the finger puts each on its cells (a
  // finger holds the piece above it, so the drop points lie below the cells).
  drags: [[40, 287, 404.1, 691.3], [344, 347.6, 256.5, 622.8], [570, 233.6, 404.1, 540.9]],
};

let server;
let browser;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve(site, port);
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: chromiumPath(), args });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A tab that keeps what its console said; `expected` lines are errors the test asks for.
async function open(context, path = '') {
  const page = await context.newPage();
  const log = { errors: [], lines: [] };
  page.on('console', (message) => {
    log.lines.push(message.text());
    if (message.type() === 'error') log.errors.push(message.text());
  });
  page.on('pageerror', (error) => log.errors.push(String(error)));
  const started = Date.now();
  await page.goto(address + path);
  await page.waitForFunction(() => window.hexFirstFrameAt, null, { timeout: 20000 });
  log.firstFrameMs = Date.now() - started;
  return { page, log };
}

// Canvas units to page pixels, through the game's letterbox inside the canvas element.
async function toPage(page, [x, y]) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / canvasSize.width, box.height / canvasSize.height);
  const left = box.left + (box.width - canvasSize.width * scale) / 2;
  const top = box.top + (box.height - canvasSize.height * scale) / 2;
  return { x: left + x * scale, y: top + (canvasSize.height - y) * scale };
}

async function touch(page) {
  return page.context().newCDPSession(page);
}

// A finger down for a moment, as a player taps (a press and release in one frame is no tap).
async function tap(page, at) {
  const cdp = await touch(page);
  const { x, y } = await toPage(page, at);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await page.waitForTimeout(100);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  await page.waitForTimeout(900);
}

// A finger pressed, moved in steps and lifted, as a player drags; `midway` runs while it is down.
async function drag(page, [x1, y1, x2, y2], midway) {
  const cdp = await touch(page);
  const from = await toPage(page, [x1, y1]);
  const to = await toPage(page, [x2, y2]);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  await page.waitForTimeout(80);
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await page.waitForTimeout(30);
    if (i === steps / 2 && midway) await midway();
  }
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  await page.waitForTimeout(700);
}

// The save as the browser keeps it: prefs.db from the game's IndexedDB, as text.
async function savedText(page) {
  return page.evaluate(() => new Promise((resolveText, reject) => {
    const request = indexedDB.open('/home/web_user/.local/share/hexmosaic');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const read = db.transaction('FILE_DATA').objectStore('FILE_DATA')
        .get('/home/web_user/.local/share/hexmosaic/prefs.db');
      read.onsuccess = () => {
        const contents = read.result && read.result.contents;
        resolveText(contents ? Array.from(contents, (c) => String.fromCharCode(c)).join('') : '');
      };
      read.onerror = () => reject(read.error);
    };
  }));
}

const levelOneWon = /DataGameModeProgressSave\[1,/;

// The level list's first row, to tell a fresh list from one after a win.
async function levelRow(page) {
  const a = await toPage(page, [40, 960]);
  const b = await toPage(page, [680, 840]);
  return page.screenshot({ clip: { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y } });
}

async function toLevelList(page) {
  await tap(page, road.play);
  await tap(page, road.beginner);
}

let context; // the one browser profile the player keeps between the tests below
let freshRow;

test('a new player wins level 1 with touch drags and goes on with Next', async () => {
  context = await browser.newContext(phone);
  const { page, log } = await open(context);
  assert.ok(log.firstFrameMs < 5000, `first frame after ${log.firstFrameMs} ms`);
  await page.waitForTimeout(1200);
  await page.screenshot({ path: join(shots, 'web-home.png') });
  await tap(page, road.loginOk);
  // Browsers hold sound back until a touch; the page lets it go with the first one.
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running');
  await toLevelList(page);
  freshRow = await levelRow(page);
  await tap(page, road.level1);
  await page.waitForTimeout(900);
  const [first, second, third] = road.drags;
  await drag(page, first);
  await drag(page, second);
  await drag(page, third, () => page.screenshot({ path: join(shots, 'web-drag.png') }));
  // The result counts the stars up before Next shows.
  await page.waitForTimeout(7000);
  await page.screenshot({ path: join(shots, 'web-result.png') });
  assert.match(await savedText(page), levelOneWon, 'the win is in the browser storage');
  await tap(page, road.next);
  await page.waitForTimeout(2000);
  await page.screenshot({ path: join(shots, 'web-next.png') });
  assert.deepEqual(log.errors, []);
  await page.close();
});

test('a reload keeps the win', async () => {
  const { page, log } = await open(context);
  await page.waitForTimeout(1000);
  await toLevelList(page);
  const row = await levelRow(page);
  await page.screenshot({ path: join(shots, 'web-reload.png') });
  assert.notDeepEqual(row, freshRow, 'the level list shows the win');
  assert.match(await savedText(page), levelOneWon);
  // The browser's back is the game's back key: the list closes and the page stays.
  await page.goBack();
  await page.waitForTimeout(1200);
  assert.equal(page.url(), address);
  assert.notDeepEqual(await levelRow(page), row, 'back left the level list');
  await page.screenshot({ path: join(shots, 'web-back.png') });
  assert.deepEqual(log.errors, []);
  await page.close();
});

test('with the network off the game still starts', async () => {
  const { page } = await open(context);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  const offline = { errors: [], lines: [] };
  page.on('console', (message) => {
    offline.lines.push(message.text());
    if (message.type() === 'error') offline.errors.push(message.text());
  });
  await page.reload();
  await page.waitForFunction(() => window.hexFirstFrameAt, null, { timeout: 20000 });
  await page.waitForTimeout(800);
  await page.screenshot({ path: join(shots, 'web-offline.png') });
  assert.deepEqual(offline.errors, []);
  await context.setOffline(false);
  await page.close();
});

test('a second tab plays read-only and leaves the first one\'s save alone', async () => {
  const first = await open(context);
  const second = await open(context);
  await second.page.waitForTimeout(1500);
  await second.page.screenshot({ path: join(shots, 'web-second-tab.png') });
  assert.ok(second.log.lines.some((line) => /another tab/.test(line)));
  // The read-only save is the one error the second tab reports.
  assert.ok(second.log.errors.length > 0);
  for (const line of second.log.errors) assert.match(line, /Preference store: cannot write/);
  assert.deepEqual(first.log.errors, []);
  await second.page.close();
  assert.match(await savedText(first.page), levelOneWon);
  await first.page.close();
});

test('a still screen draws nothing', async () => {
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.hexDraws = 0;
    for (const api of [WebGLRenderingContext, WebGL2RenderingContext])
      for (const name of ['drawArrays', 'drawElements']) {
        const draw = api.prototype[name];
        api.prototype[name] = function (...args) { ++window.hexDraws; return draw.apply(this, args); };
      }
  });
  await page.goto(address);
  await page.waitForFunction(() => window.hexDraws > 0, null, { timeout: 20000 });
  await page.waitForTimeout(4000); // the home screen's entrance is over
  const before = await page.evaluate(() => window.hexDraws);
  await page.waitForTimeout(1500);
  const still = await page.evaluate(() => window.hexDraws);
  assert.equal(still - before, 0, 'draw calls on a still screen');
  await page.close();
  await context.close();
});
