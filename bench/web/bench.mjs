// The browser version's benchmark: cold load to the main menu, key to the
// new frame, bytes on the wire (gzip), and CPU while the page waits. Prints
// the table; with --write, puts it into bench/web/README.md as well. A missed
// goal shows in the table (README.md says why), not in the exit status.
// Needs the page built (make web) and web/node_modules (npm ci in web/).
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, pageDir, serve, waitForText } from '../../web/browser.mjs';

const kLoads = 15;
const kKeys = 40;
const kIdleSeconds = 5;
const kFrameMs = 1000 / 60;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;

// Records, in the page, when the main menu is first on screen and when each
// key's frame has reached the cells, in the clock of the navigation.
function instrument() {
  window.__bench = {
    menuShown: 0, fontLoaded: false, keyTimes: [], frameTimes: [], paintedTimes: [],
  };
  window.addEventListener('keydown', (e) => window.__bench.keyTimes.push(e.timeStamp), true);
  new MutationObserver((records) => {
    const b = window.__bench;
    for (const record of records) {
      if (record.attributeName !== 'data-frames') continue;
      const now = performance.now();
      if (!b.menuShown && document.getElementById('screen').textContent.includes('QUITTER')) {
        b.menuShown = now;
        b.fontLoaded = document.fonts.check('16px "kaldorex screen"');
      }
      b.frameTimes.push(now);
      // The frame that shows the change: after the next animation frame's
      // callbacks come style, layout and paint, then the queued message.
      const index = b.frameTimes.length - 1;
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { b.paintedTimes[index] = performance.now(); };
        channel.port2.postMessage(0);
      });
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-frames'] });
}

async function coldLoads(browser, url) {
  const shown = [];
  const withFont = [];
  for (let i = 0; i < kLoads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.evaluateOnNewDocument(instrument);
    await page.goto(url);
    await waitForText(page, 'QUITTER');
    await page.evaluate(() => document.fonts.ready);
    const b = await page.evaluate(() => window.__bench);
    shown.push(b.menuShown);
    withFont.push(b.fontLoaded);
    await context.close();
  }
  return { shown: median(shown), fontEveryTime: withFont.every(Boolean) };
}

// Median and worst delays from key to cells and to painted frame, for each
// key of `steps` pressed `rounds` times: [key, text then on screen].
async function keyToFrame(browser, url, setUp, steps, rounds) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(instrument);
  await page.goto(url);
  await waitForText(page, 'QUITTER');
  await setUp(page);
  const delays = [];
  const painted = [];
  for (let i = 0; i < rounds; ++i) {
    for (const [key, shown] of steps) {
      const before = await page.evaluate(() => window.__bench.frameTimes.length);
      // A key at any moment of the display frame, as a user types: pressed
      // as soon as the last frame is painted, every key would come at the
      // same point of the frame and wait the same time for the next one.
      await new Promise((resolve) => setTimeout(resolve, Math.random() * kFrameMs));
      await page.keyboard.press(key);
      await page.waitForFunction((n) => window.__bench.frameTimes.length > n, {}, before);
      if (shown) await waitForText(page, shown);
      await page.waitForFunction((n) => window.__bench.paintedTimes[n] > 0, {}, before);
      const b = await page.evaluate(() => window.__bench);
      const pressed = b.keyTimes[b.keyTimes.length - 1];
      delays.push(b.frameTimes[before] - pressed);
      painted.push(b.paintedTimes[before] - pressed);
    }
  }
  await page.close();
  return {
    median: median(delays), worst: Math.max(...delays),
    paintedMedian: median(painted), paintedWorst: Math.max(...painted),
  };
}

async function idleCpu(browser, url, reachState) {
  const page = await browser.newPage();
  await page.goto(url);
  await waitForText(page, 'QUITTER');
  await reachState(page);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async () => Object.fromEntries(
    (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const start = await metric();
  await new Promise((resolve) => setTimeout(resolve, kIdleSeconds * 1000));
  const end = await metric();
  await page.close();
  return {
    script: (end.ScriptDuration - start.ScriptDuration) * 1000,
    task: (end.TaskDuration - start.TaskDuration) * 1000,
  };
}

function wireBytes(paths) {
  let total = 0;
  const files = [];
  // The folder and index.html are one file (the service worker asks for the latter).
  for (const file of new Set(paths.map((path) => (path === '/' ? 'index.html' : path.slice(1))))) {
    const bytes = gzipSync(readFileSync(join(pageDir, file)), { level: 9 }).length;
    files.push(`${file} ${(bytes / 1024).toFixed(1)}`);
    total += bytes;
  }
  return { total, files };
}

const server = await serve();
const browser = await launch();
let rows;
try {
  const load = await coldLoads(browser, server.url);
  const bytes = wireBytes(server.requests);
  // The About screen and back: a whole new screen each way.
  const key = await keyToFrame(browser, server.url, async () => {},
    [['8', 'propos'], ['Space', 'QUITTER']], kKeys);
  // A character typed on a line and erased: one cell each.
  const typed = await keyToFrame(browser, server.url, async (page) => {
    await page.keyboard.press('1');
    await waitForText(page, 'HP marque/ref : ?');
  }, [['a', '? a'], ['Backspace', null]], kKeys);
  const atMenu = await idleCpu(browser, server.url, async () => {});
  const atMessage = await idleCpu(browser, server.url, async (page) => {
    await page.keyboard.press('1');
    await waitForText(page, 'HP marque/ref : ?');
    await page.keyboard.press('Enter');
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');
    await waitForText(page, ' < '); // the blinking range message
  });
  const kb = bytes.total / 1024;
  rows = [
    ['All files of the page, gzip -9', '≤ 150 KB', `${kb.toFixed(1)} KB (${bytes.files.join(', ')})`,
      kb <= 150],
    [`Navigation start to main menu on screen, local server, no cache (median of ${kLoads})`,
      '≤ 250 ms', `${ms(load.shown)}${load.fontEveryTime ? ', font loaded' : ', font not always loaded yet'}`,
      load.shown <= 250],
    [`Key to its complete new frame in the cells (median of ${2 * kKeys} whole screens)`,
      '≤ 16 ms', `${ms(key.median)} (worst ${ms(key.worst)})`, key.median <= 16],
    ['The same, to the end of the paint of the frame that shows it', '≤ 16 ms',
      `${ms(key.paintedMedian)} (worst ${ms(key.paintedWorst)})`, key.paintedMedian <= 16],
    [`A character typed on a line or erased, to its cell (median of ${2 * kKeys})`, '≤ 16 ms',
      `${ms(typed.median)} (worst ${ms(typed.worst)})`, typed.median <= 16],
    ['The same, to the end of the paint of the frame that shows it', '≤ 16 ms',
      `${ms(typed.paintedMedian)} (worst ${ms(typed.paintedWorst)})`, typed.paintedMedian <= 16],
    [`Script while waiting at the main menu for ${kIdleSeconds} s`, 'none',
      `${ms(atMenu.script)} script, ${ms(atMenu.task)} in all tasks`, atMenu.script < 1],
    [`Script while a range message blinks for ${kIdleSeconds} s (CSS animation)`, 'none',
      `${ms(atMessage.script)} script, ${ms(atMessage.task)} in all tasks`, atMessage.script < 1],
  ];
} finally {
  await browser.close();
  await server.close();
}

const table = [
  '| Measure | Goal | Result | Met |',
  '|---|---|---|---|',
  ...rows.map(([what, goal, result, met]) => `| ${what} | ${goal} | ${result} | ${met ? 'yes' : 'NO'} |`),
].join('\n');
console.log(table);

if (process.argv.includes('--write')) {
  const readme = new URL('README.md', import.meta.url);
  const text = readFileSync(readme, 'utf8');
  const begin = '<!-- results -->';
  const end = '<!-- end of results -->';
  const stamp = `Measured ${new Date().toISOString().slice(0, 10)} with ${
    (await import('node:os')).cpus()[0].model.trim()}, headless Chromium.`;
  writeFileSync(readme, text.replace(new RegExp(`${begin}[\\s\\S]*${end}`),
    `${begin}\n${stamp}\n\n${table}\n${end}`));
}
