// Headless Chromium on the built page, for the page tests, the screenshots
// and the benchmark: a static server of its own (so that every request the
// page makes is seen), Debian's chromium, and readers of the screen's cells.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

export const pageDir = process.env.KALDOREX_PAGE ||
  new URL('../build/web', import.meta.url).pathname;

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Serves pageDir on 127.0.0.1 under the folder `base`, with `headers` added
// to every answer and each file's body as `edit(name, body)` returns it;
// `requests` lists every path asked for.
export async function serve({ headers = {}, base = '/', edit = (name, body) => body } = {}) {
  const requests = [];
  const server = createServer((request, response) => {
    const asked = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    requests.push(asked);
    const path = asked.startsWith(base) ? '/' + asked.slice(base.length) : null;
    const file = path && join(pageDir, normalize(path === '/' ? '/index.html' : path));
    let body;
    try {
      if (!file || !file.startsWith(pageDir) || !statSync(file).isFile()) throw new Error();
      body = edit(file.slice(pageDir.length + 1), readFileSync(file));
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
      ...headers,
    });
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}${base}`;
  const close = () => new Promise((r) => {
    server.close(r);
    server.closeAllConnections();
  });
  return { server, url, requests, close };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '/usr/bin/chromium';
  }
}

// Debian's chromium, headless, with a fresh profile that is removed on close.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'kaldorex-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: false, // the flag is in args, as given
    args,
    defaultViewport: { width: 1280, height: 800 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    // A helper of the browser's may still be writing there as it goes.
    rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  };
  return browser;
}

// The driver-in-cabinet example with a chosen volume of 40 L, from the main
// menu: each step's keys ("\r" is Enter) and a text then on screen.
export const driverExampleSteps = [['1', 'HP marque/ref'], ['Test HP 21\r', 'Diamètre'],
  ['20\r', 'Fr=?'], ['40\r', 'Qts=?'], ['0.4\r', 'Vas(L) ?'], ['50\r', '3:Quitter'],
  ['1', 'V choisi ?'], ['40\r', '   40  |   46']];

// The 25 rows of the screen as text.
export function screenRows(page) {
  return page.$$eval('#screen > div', (lines) => lines.map((line) => line.textContent));
}

// The classes of the run that draws the cell at a 1-based row and column
// (a blank may be drawn in the colours of its run: only its background shows).
export function cellClass(page, row, column) {
  return page.$eval('#screen', (screen, r, c) => {
    let end = 0;
    for (const run of screen.children[r - 1].children) {
      end += run.textContent.length;
      if (end >= c) return run.className;
    }
    return null;
  }, row, column);
}

// Waits until `row` (1-based) holds `text`.
export async function waitForRow(page, row, text, timeout = 5000) {
  await page.waitForFunction((r, t) => {
    const line = document.querySelector('#screen').children[r - 1];
    return line && line.textContent.includes(t);
  }, { timeout, polling: 'mutation' }, row, text);
}

// Waits until some row holds `text`; its 1-based row.
export async function waitForText(page, text, timeout = 5000) {
  const handle = await page.waitForFunction((t) => {
    const lines = [...document.querySelector('#screen').children];
    const i = lines.findIndex((line) => line.textContent.includes(t));
    return i >= 0 ? i + 1 : 0;
  }, { timeout, polling: 'mutation' }, text);
  return handle.jsonValue();
}

// Gives the page a moment to act on the last keys: for checking that nothing
// happens; a frame that should come is waited for with waitForRow.
export async function settle(page) {
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 30)));
}

// Opens the page, as seen on `device` if given (a puppeteer KnownDevices
// entry), and waits for the main menu. The program starts with an empty
// memory, whatever the pages before it kept; a reload keeps its own.
export async function openProgram(browser, url, { viewport, device } = {}) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    if (sessionStorage.getItem('kaldorex.test.opened')) return;
    sessionStorage.setItem('kaldorex.test.opened', '1');
    localStorage.clear();
  });
  if (device) await page.emulate(device);
  if (viewport) await page.setViewport(viewport);
  await page.goto(url);
  await waitForText(page, 'QUITTER');
  return page;
}
