// How fast the site shows its first picture, from the navigation to the first frame on the
// screen (the page notes it in window.hexFirstFrameAt), on a phone-sized page:
// the first visit (nothing cached) and reloads (the offline cache warm). Prints the medians.
// Usage: node load-times.mjs [SITE] [PORT] [RUNS]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const port = Number(process.argv[3] || 29010);
const runs = Number(process.argv[4] || 5);
const executablePath = process.env.CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

const server = await serve(site, port);
const browser = await chromium.launch({ executablePath, args });
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Milliseconds from the navigation's start to the first frame.
async function firstFrame(page, load) {
  await load();
  const at = await page.waitForFunction(() => window.hexFirstFrameAt, null, { timeout: 30000 });
  return at.jsonValue();
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const first = [];
const reload = [];
for (let run = 0; run < runs; ++run) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  first.push(await firstFrame(page, () => page.goto(`http://127.0.0.1:${port}/`)));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  reload.push(await firstFrame(page, () => page.reload()));
  await context.close();
}
console.log(`first visit: ${Math.round(median(first))} ms (runs ${first.map(Math.round).join(', ')})`);
console.log(`reload:      ${Math.round(median(reload))} ms (runs ${reload.map(Math.round).join(', ')})`);
await browser.close();
server.close();
