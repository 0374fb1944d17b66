// The page in headless Chromium: the same screens, keys and digits as the
// terminal program, the end and the restart, touch keys, and no request
// outside the page's folder.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import {
  cellClass, driverExampleSteps, launch, openProgram, pageDir, screenRows, serve, settle,
  waitForRow, waitForText,
} from '../browser.mjs';
import { NativeProgram } from './native.mjs';

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser.close();
  await server.close();
});

async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// The page at the first prompt of the driver-in-cabinet calculator.
async function openFirstPrompt() {
  const page = await openProgram(browser, server.url);
  await page.keyboard.press('1');
  await waitForText(page, 'HP marque/ref : ?');
  return page;
}

// The driver-in-cabinet example up to its tables: Fr 40 Hz, Qts 0.4, Vas 50 L,
// from its first prompt.
async function driverExample(page) {
  await typeLine(page, 'Test HP 21');
  await waitForText(page, 'Diamètre membrane HP (cm) : ?');
  await typeLine(page, '20');
  await waitForText(page, 'Fr=?');
  await typeLine(page, '40');
  await waitForText(page, 'Qts=?');
  await typeLine(page, '0.4');
  await waitForText(page, 'Vas(L) ?');
  await typeLine(page, '50');
  await waitForText(page, '3:Quitter  -------');
}

const trimmed = (rows) => rows.map((row) => row.trimEnd());

describe('the page', () => {
  test('shows the main menu in its colours, one glyph per cell', async () => {
    const page = await openProgram(browser, server.url);
    const rows = await screenRows(page);
    assert.equal(rows.length, 25);
    for (const row of rows) assert.equal([...row].length, 80);
    assert.equal(rows[0].trimEnd(), '         ╔═══════════════════════════════════════════════════════╗');
    assert.match(rows[1], /║   \*\*\*\*\* MENU PRINCIPAL DU PROGRAMME KALDOREX \*\*\*\*\*    ║/);
    assert.equal(rows[5].slice(14).trimEnd(), "1)   Montage d'un HP en ENCEINTE                   ║");
    assert.equal(rows[17].slice(14, 47), '7)            ----- QUITTER -----');
    const colors = [
      [1, 10, 'f8 k0'], // frame
      [2, 14, 'f9 k0'], // title
      [6, 15, 'f3 k0'], // entries 1 to 6
      [18, 15, 'f2 k0'], // quit
      [20, 15, 'f8 k0'], // About
    ];
    for (const [row, column, expected] of colors) {
      assert.equal(await cellClass(page, row, column), expected, `row ${row}, column ${column}`);
    }
    assert.equal(await page.$eval('#cursor', (c) => getComputedStyle(c).display), 'none');
    await page.close();
  });

  test('draws each row as runs of one colour, a few elements a row', async () => {
    const page = await openFirstPrompt();
    await driverExample(page);
    // The tables, then their first curve page, the screen with most colours.
    const shapes = [];
    for (const [key, shown] of [[null, null], ['4', '(page 1/2)']]) {
      if (key) await page.keyboard.press(key);
      if (shown) await waitForText(page, shown);
      shapes.push(await page.$$eval('#screen > div', (lines) => lines.map((line) => ({
        elements: line.querySelectorAll('*').length,
        runs: [...line.children].map((run) => [run.childNodes.length, run.firstChild.nodeType,
          run.textContent.length]),
        glyphs: [...line.textContent].length,
      }))));
    }
    const [tables, curves] = shapes;
    for (const rows of shapes) {
      for (const row of rows) {
        assert.equal(row.glyphs, 80);
        assert.equal(row.elements, row.runs.length, 'a run is one element');
        for (const [nodes, type, length] of row.runs) {
          assert.ok(nodes === 1 && type === 3 && length > 0, 'a run is one text');
        }
      }
    }
    const total = (rows) => rows.reduce((sum, row) => sum + row.elements, 0);
    assert.ok(total(tables) < 100, `${total(tables)} elements for the tables`);
    assert.ok(total(curves) < 300, `${total(curves)} elements for a curve page`);
    await page.close();
  });

  // Each walk ends on a screen whose rows hold blanks, then text in the
  // blanks' own colours, then a glyph of another colour.
  const colorWalks = [
    ['the tables and a curve page', [['1', 'HP marque/ref : ?'], ['Test HP 21\r', 'Diamètre'],
      ['20\r', 'Fr=?'], ['40\r', 'Qts=?'], ['0.4\r', 'Vas(L) ?'], ['50\r', '3:Quitter'],
      ['4', '(page 1/2)']]],
    ['a vent', [['3', 'Retour au menu principal'], ['1', "Section de l'évent"], ['50\r', 'Fréquence'],
      ['40\r', 'Volume intérieur'], ['50\r', 'L2=']]],
    ['a 2-way filter', [['4', 'Filtres passifs 2 voies'], ['1', 'Fréquence de coupure'],
      ['2500\r', 'Boomer-medium'], ['8\r', 'du tweeter'], ['6\r', '3:Quitter']]],
  ];
  for (const [name, steps] of colorWalks) {
    test(`every glyph shows the colours the program gave its cell: ${name}`, async () => {
      const page = await browser.newPage();
      // The cells as the program sends them, beside the page's own copy.
      await page.evaluateOnNewDocument(() => {
        const glyphs = new Uint32Array(2000).fill(32);
        const colors = new Uint8Array(2000).fill(7);
        let create;
        Object.defineProperty(window, 'createKaldorex', {
          configurable: true,
          get: () => create && ((options) => {
            const paint = options.device.paint;
            options.device.paint = function (changes, ...rest) {
              for (let i = 0; i < changes.length; i += 2) {
                glyphs[changes[i] & 0xffff] = changes[i + 1];
                colors[changes[i] & 0xffff] = changes[i] >>> 16;
              }
              return paint.call(this, changes, ...rest);
            };
            return create(options);
          }),
          set: (value) => { create = value; },
        });
        window.wrongCells = () => {
          const wrong = [];
          [...document.querySelector('#screen').children].forEach((line, r) => {
            let i = r * 80;
            for (const run of line.children) {
              const [, fore, back, blink] = /f(\d+) k(\d+)( b)?/.exec(run.className);
              for (const glyph of run.textContent) {
                const color = colors[i];
                const shown = glyph === ' ' ? (Number(back) << 4) : Number(fore) |
                  (Number(back) << 4) | (blink ? 128 : 0);
                const wanted = glyph === ' ' ? color & 0x70 : color;
                if (glyph.codePointAt(0) !== glyphs[i] || shown !== wanted) {
                  wrong.push(`row ${r + 1} column ${(i % 80) + 1} '${glyph}': ${shown} for ${wanted}`);
                }
                ++i;
              }
            }
          });
          return wrong;
        };
      });
      await page.goto(server.url);
      await waitForText(page, 'QUITTER');
      for (const [keys, shown] of steps) {
        for (const key of keys) await page.keyboard.press(key === '\r' ? 'Enter' : key);
        await waitForText(page, shown);
      }
      assert.deepEqual(await page.evaluate(() => window.wrongCells()), []);
      await page.close();
    });
  }

  test('draws the 16 colours of the PC palette, black backgrounds left to the page', async () => {
    const page = await openProgram(browser, server.url);
    // Dark grey and light blue lighter than the PC's #555555 and #5555FF, to
    // be read on black.
    const palette = ['#000000', '#0000AA', '#00AA00', '#00AAAA', '#AA0000', '#AA00AA', '#AA5500',
      '#AAAAAA', '#767676', '#6060FF', '#55FF55', '#55FFFF', '#FF5555', '#FF55FF', '#FFFF55',
      '#FFFFFF'];
    const drawn = await page.evaluate(() => {
      const probe = document.createElement('span');
      document.querySelector('#screen').appendChild(probe);
      const colors = [];
      for (let n = 0; n < 16; ++n) {
        probe.className = `f${n} k${n}`;
        const style = getComputedStyle(probe);
        colors.push([style.color, style.backgroundColor]);
      }
      probe.remove();
      return colors;
    });
    const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
    palette.forEach((hex, n) => {
      assert.equal(drawn[n][0], rgb(hex), `foreground ${n}`);
      assert.equal(drawn[n][1], n === 0 ? 'rgba(0, 0, 0, 0)' : rgb(hex), `background ${n}`);
    });
    // The contrast of text on black, as WCAG reckons it.
    const onBlack = (css) => {
      const [r, g, b] = css.match(/\d+/g).map((v) => {
        const c = Number(v) / 255;
        return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      });
      return (0.2126 * r + 0.7152 * g + 0.0722 * b + 0.05) / 0.05;
    };
    for (const n of [8, 9]) assert.ok(onBlack(drawn[n][0]) >= 4.5, `colour ${n}: ${onBlack(drawn[n][0])}`);
    await page.close();
  });

  test('computes the driver example with the same digits, and a chosen volume', async () => {
    const page = await openFirstPrompt();
    await driverExample(page);
    let rows = trimmed(await screenRows(page));
    assert.equal(rows[3], 'Vas(L) ? 50                       Vb optimal théorique (20VasQts3.3) :   49 L');
    assert.equal(rows[7], 'Volume Vb    (L)         46      64              46       64');
    assert.equal(rows[12], 'L évent D=9.4(cm)       22.8    14.2            19.7     16.5');
    assert.equal(rows[19], 'Niveau à Fc (dB)        -3.0     0.0');
    await page.keyboard.press('1');
    await waitForText(page, 'V choisi ?');
    await typeLine(page, '40');
    await waitForText(page, '   40  |   46');
    rows = trimmed(await screenRows(page));
    assert.equal(rows[6], 'Coeff. surtension  S =   5.7     8       5.0 |   5.7      8       5.0');
    assert.equal(rows[8], 'F-3dB inf.   (Hz)        42      35      45  |   42       36      44');
    assert.equal(rows[20], 'Vcx1,2 (amortie)         28      11      48');
    await page.close();
  });

  test('a refused value blinks its range message on row 25', async () => {
    const page = await openFirstPrompt();
    await driverExample(page);
    await page.keyboard.press('1');
    await waitForText(page, 'V choisi ?');
    await typeLine(page, '1001');
    await waitForRow(page, 25, '1 L < V < 1000 L');
    const column = (await screenRows(page))[24].indexOf('1 L') + 1;
    assert.equal(await cellClass(page, 25, column), 'f14 k4 b');
    const [run, animation] = await page.$eval('#screen', (screen, c) => {
      let end = 0;
      for (const span of screen.children[24].children) {
        end += span.textContent.length;
        if (end >= c) return [span.textContent, getComputedStyle(span, '::after').animationName];
      }
      return [];
    }, column);
    assert.equal(run.trim(), '1 L < V < 1000 L', 'the message is one run');
    assert.equal(animation, 'blink');
    await page.close();
  });

  test('Backspace and Esc edit a typed value; the space bar turns a help page', async () => {
    const page = await openFirstPrompt();
    await page.keyboard.type('abc');
    await page.keyboard.press('Backspace');
    await waitForRow(page, 2, '? ab ');
    assert.equal((await screenRows(page))[1].slice(0, 21), 'HP marque/ref : ? ab ');
    assert.equal(await page.$eval('#cursor', (c) => c.className), 'on', 'the cursor shows while typing');
    await page.keyboard.press('Escape');
    await page.keyboard.type('X');
    await waitForRow(page, 2, '? X');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Diamètre membrane HP (cm) : ?');
    assert.equal((await screenRows(page))[1].slice(0, 20), 'HP marque/ref : ?   ');
    await page.close();

    const help = await openProgram(browser, server.url);
    await help.keyboard.press('6');
    await waitForText(help, 'Petit formulaire');
    await help.keyboard.press('2');
    await waitForText(help, '(Page 1/3)');
    await waitForText(help, '.../... = barre espace');
    await help.keyboard.press('Space');
    await waitForText(help, '(Page 2/3)');
    await help.close();
  });

  test('leaves the browser its own shortcuts and takes the program keys', async () => {
    const page = await openProgram(browser, server.url);
    await page.evaluate(() => {
      window.prevented = [];
      window.addEventListener('keydown', (e) => window.prevented.push(e.defaultPrevented));
    });
    const cases = [
      [['Digit0'], true], [['F1'], true], [['Tab'], true], [['ArrowUp'], true],
      [['Control', 'KeyB'], true], [['F5'], false], [['F12'], false], [['Control', 'KeyR'], false],
      [['Control', 'KeyT'], false], [['Alt', 'ArrowLeft'], false], [['Control', 'Tab'], false],
    ];
    for (const [keys, taken] of cases) {
      await page.evaluate(() => { window.prevented.length = 0; });
      for (const key of keys) await page.keyboard.down(key);
      for (const key of [...keys].reverse()) await page.keyboard.up(key);
      const prevented = await page.evaluate(() => window.prevented.at(-1));
      assert.equal(prevented, taken, keys.join('+'));
    }
    assert.equal((await screenRows(page))[5].slice(14, 16), '1)', 'the menu ignored them all');
    await page.close();
  });

  test('a typed character rewrites one text, and text from an input method arrives', async () => {
    const page = await openFirstPrompt();
    await page.evaluate(() => {
      window.changed = [];
      new MutationObserver((records) => {
        for (const r of records) {
          const node = r.target.nodeType === Node.TEXT_NODE ? r.target.parentNode : r.target;
          const line = node.closest('#screen > div');
          window.changed.push([r.type, line ? [...line.parentNode.children].indexOf(line) : -1]);
        }
      }).observe(document.querySelector('#screen'),
        { subtree: true, characterData: true, attributes: true, childList: true });
    });
    await page.keyboard.press('x');
    await waitForRow(page, 2, '? x');
    assert.deepEqual(await page.evaluate(() => window.changed), [['characterData', 1]]);
    // As a system keyboard or an input method types: no key event, an input event.
    await page.keyboard.sendCharacter('é');
    await waitForRow(page, 2, '? xé');
    await page.close();
  });

  test('an input method\'s composition leaves the composed text only', async () => {
    const page = await openFirstPrompt();
    const cdp = await page.createCDPSession();
    // A dead key's accent, then its letter; a word typed, then corrected by
    // the keyboard before it is committed.
    const steps = [['^', null], [null, 'ê'], ['T', null], ['Ts', null], ['Tse', null],
      ['Test', null], [null, 'Test']];
    for (const [composition, committed] of steps) {
      if (composition) {
        await cdp.send('Input.imeSetComposition',
          { text: composition, selectionStart: composition.length, selectionEnd: composition.length });
      } else {
        await cdp.send('Input.insertText', { text: committed });
      }
    }
    await waitForRow(page, 2, '? êTest');
    assert.equal((await screenRows(page))[1].slice(0, 24), 'HP marque/ref : ? êTest ');
    await page.close();
  });

  test('a paste goes into the value being typed', async () => {
    const page = await openFirstPrompt();
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', 'HP 17, bicône');
      document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    });
    await waitForRow(page, 2, 'HP 17, bicône');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Diamètre membrane HP (cm) : ?');
    await page.close();
  });

  test('Ctrl+C ends the program at its next output, the echo of a key, leaving the screen', async () => {
    const page = await openFirstPrompt();
    await page.keyboard.type('HP');
    await waitForRow(page, 2, '? HP');
    const before = await screenRows(page);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    await settle(page);
    assert.equal(await page.$eval('#page', (p) => p.dataset.state), 'running',
      'nothing happens before the program prints');
    await page.keyboard.press('5'); // its echo is output: the program ends there
    await page.waitForSelector('#ended:not([hidden])');
    const after = await screenRows(page);
    assert.equal(after[1].slice(0, 21), 'HP marque/ref : ? HP5');
    assert.deepEqual(after.slice(2), before.slice(2), 'nothing of the next prompt is shown');
    assert.equal(await page.$eval('#cursor', (c) => c.className), '');
    // The next run does not repeat the last prompt to a screen reader: it
    // says its own first title.
    await page.keyboard.press('Enter');
    await waitForText(page, 'QUITTER');
    await page.waitForFunction(() => document.querySelector('#spoken').textContent ===
      'MENU PRINCIPAL DU PROGRAMME KALDOREX', { timeout: 5000 });
    await page.close();
  });

  test('a reload recalls the driver typed before it', async () => {
    const page = await openProgram(browser, server.url);
    for (const [keys, shown] of driverExampleSteps.slice(0, 6)) {
      await page.keyboard.type(keys);
      await waitForText(page, shown);
    }
    assert.match(await page.evaluate(() => localStorage.getItem('kaldorex.memoire')),
      /^kaldorex memoire 1\n[^]*\[haut-parleur\]\nmarque = "Test HP 21"\n/);
    await page.reload();
    await waitForText(page, 'QUITTER');
    await page.keyboard.press('1');
    await waitForRow(page, 25, '↑ rappel');
    await page.keyboard.press('ArrowUp');
    await waitForRow(page, 2, '? Test HP 21');
    await page.close();
  });

  test('a kept memory holding a zero byte keeps what follows it, and backs it up whole', async () => {
    const page = await openProgram(browser, server.url);
    const kept = 'kaldorex memoire 1\ndiametre_membrane = 17\n\u0000\nQts = 0.4\nVas = 33\n';
    await page.evaluate((text) => localStorage.setItem('kaldorex.memoire', text), kept);
    await page.reload();
    await waitForText(page, 'QUITTER');
    await page.keyboard.press('1');
    await waitForText(page, 'HP marque/ref : ?');
    await typeLine(page, 'Autre HP');
    await waitForText(page, 'Diamètre membrane HP (cm) : ?');
    const [memory, backup] = await page.evaluate(() =>
      ['kaldorex.memoire', 'kaldorex.memoire.bak'].map((key) => localStorage.getItem(key)));
    assert.equal(backup, kept);
    assert.match(memory, /\nQts = 0\.4\n/);
    assert.match(memory, /\nVas = 33\n/);
    await page.close();
  });

  test('Ctrl+C copies while text of the screen is selected', async () => {
    const page = await openProgram(browser, server.url);
    // What a selection over the screen copies: its rows as they show, once.
    const copied = await page.evaluate(() => {
      document.getSelection().selectAllChildren(document.body);
      return document.getSelection().toString();
    });
    const rows = await screenRows(page);
    assert.ok(copied.includes(rows.slice(0, 8).join('\n')), copied);
    assert.equal(copied.split('MENU PRINCIPAL').length, 2, 'the rows read aloud are not copied');
    await page.evaluate(() => {
      const row = document.querySelector('#screen').children[5];
      document.getSelection().selectAllChildren(row);
    });
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    await page.keyboard.press('8');
    await waitForText(page, 'A propos');
    assert.equal(await page.$eval('#page', (p) => p.dataset.state), 'running');
    await page.close();
  });

  test('7 quits, and Enter starts the program again from the main menu', async () => {
    const page = await openProgram(browser, server.url);
    await page.keyboard.press('7');
    await page.waitForSelector('#ended:not([hidden])');
    assert.equal(await page.$eval('#page', (p) => p.dataset.status), '0');
    assert.ok((await screenRows(page)).every((row) => row.trim() === ''), 'quitting clears the screen');
    await page.keyboard.press('Enter');
    await waitForText(page, 'QUITTER');
    assert.equal(await page.$eval('#ended', (e) => e.hidden), true);
    await page.keyboard.press('1');
    await waitForText(page, 'HP marque/ref : ?');
    await page.close();
  });

  test('types by touch on a tablet', async () => {
    const page = await openProgram(browser, server.url, { device: KnownDevices['iPad Pro 11 landscape'] });
    assert.equal(await page.$eval('#touch-keys', (k) => getComputedStyle(k).display), 'flex');
    const fits = await page.evaluate(() => {
      const box = document.querySelector('#display').getBoundingClientRect();
      return box.right <= innerWidth + 0.5 && box.bottom <= innerHeight + 0.5 && box.width > innerWidth * 0.9;
    });
    assert.ok(fits, 'the screen fills the width and stays in the window');
    await page.tap('#touch-keys button[data-key="1"]');
    await waitForText(page, 'HP marque/ref : ?');
    await page.tap('#screen');
    // The click that follows a tap comes when the browser has seen the gesture.
    await page.waitForFunction(() => document.activeElement.id === 'typing', { timeout: 5000 })
      .catch(() => assert.fail('a tap on the screen brings up the system keyboard'));
    await page.tap('#touch-keys button[data-key="Enter"]');
    await waitForText(page, 'Diamètre membrane HP (cm) : ?');
    for (const key of ['1', '2', 'Backspace', '0', 'Enter']) {
      await page.tap(`#touch-keys button[data-key="${key}"]`);
    }
    await waitForText(page, 'Fr=?');
    assert.match((await screenRows(page))[1], /Diamètre membrane HP \(cm\) : \? 10 /);
    await page.close();
  });

  test('F2 downloads the screen as text under a strict content security policy', async () => {
    // The page as a host with a strict policy would serve it.
    const html = readFileSync(join(pageDir, 'index.html'), 'utf8');
    const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
    const folder = mkdtempSync(join(tmpdir(), 'kaldorex-download-'));
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior',
      { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
    const begun = new Promise((resolve) => cdp.on('Browser.downloadWillBegin', resolve));
    const done = new Promise((resolve) => cdp.on('Browser.downloadProgress',
      (e) => { if (e.state !== 'inProgress') resolve(e.state); }));
    const page = await browser.newPage();
    try {
      await page.setBypassServiceWorker(true); // the policy comes with the answer
      await page.evaluateOnNewDocument(() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation',
          (e) => window.violations.push(`${e.effectiveDirective} ${e.blockedURI}`));
        window.addEventListener('keydown', (e) => { window.f2Prevented = e.defaultPrevented; });
      });
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.resourceType() !== 'document') return request.continue();
        return request.respond({ status: 200, contentType: 'text/html; charset=utf-8',
          headers: { 'Content-Security-Policy': policy }, body: html });
      });
      await page.goto(server.url);
      await waitForText(page, 'QUITTER');
      await page.keyboard.press('1');
      await waitForText(page, 'HP marque/ref : ?');
      await page.keyboard.type('Bicône');
      await waitForRow(page, 2, '? Bicône');
      const shown = trimmed(await screenRows(page));

      await page.keyboard.press('F2');
      await waitForRow(page, 25, 'Écran enregistré : kaldorex-');
      assert.equal(await page.evaluate(() => window.f2Prevented), true, 'F2 is kept from the browser');
      const notice = (await screenRows(page))[24].trimEnd();
      const name = notice.slice('Écran enregistré : '.length);
      assert.match(name, /^kaldorex-\d{8}-\d{6}\.txt$/);
      assert.equal(await cellClass(page, 25, 1), 'f10 k0');
      assert.equal((await begun).suggestedFilename, name);
      assert.equal(await done, 'completed');
      assert.equal(readFileSync(join(folder, name), 'utf8'), shown.join('\n') + '\n');

      await page.keyboard.type('X'); // typed during the notice: kept
      await page.waitForFunction(() =>
        document.querySelector('#screen').children[24].textContent.trim() === '',
      { timeout: 5000, polling: 'mutation' });
      await waitForRow(page, 2, '? BicôneX');
      assert.deepEqual(await page.evaluate(() => window.violations), []);
    } finally {
      await page.close();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'default' });
      await cdp.detach();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('on an upright tablet, touch keys of a finger\'s size below the whole-width screen', async () => {
    const page = await browser.newPage();
    // A visual viewport the test sets, as a system keyboard would shrink it.
    await page.evaluateOnNewDocument(() => {
      const view = new EventTarget();
      let height = null;
      Object.defineProperty(view, 'height',
        { get: () => height ?? document.documentElement.clientHeight });
      view.scale = 1;
      Object.defineProperty(window, 'visualViewport', { value: view, configurable: true });
      window.setVisualHeight = (h) => {
        height = h;
        view.dispatchEvent(new Event('resize'));
      };
    });
    await page.emulate(KnownDevices['iPad Mini']); // 768x1024, touch
    await page.goto(server.url);
    await waitForText(page, 'QUITTER');
    const shownKeys = () => page.$$eval('#touch-keys button', (buttons) => buttons
      .filter((b) => b.checkVisibility())
      .map((b) => ({ label: b.textContent, box: b.getBoundingClientRect().toJSON() })));
    const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
    const keys = await shownKeys();
    assert.equal(keys.length, 20);
    for (const { label, box } of keys) {
      assert.ok(box.height >= 44 && box.width >= 44, `${label}: ${box.width}x${box.height}`);
      assert.ok(box.left >= 0 && box.right <= width + 0.5 && box.bottom <= height + 0.5, label);
    }
    const screen = await page.$eval('#display', (d) => d.getBoundingClientRect().toJSON());
    assert.ok(screen.width > width * 0.95, 'the screen keeps the whole width');
    assert.ok(screen.bottom <= Math.min(...keys.map((k) => k.box.top)));

    // The system keyboard open: the arrows and F2, in one row; closed: all.
    await page.evaluate((h) => window.setVisualHeight(h), Math.floor(height * 0.6));
    const typing = await shownKeys();
    assert.deepEqual(typing.map((k) => k.label), ['↑', '↓', 'F2']);
    assert.equal(new Set(typing.map((k) => k.box.top)).size, 1);
    for (const { label, box } of typing) assert.ok(box.height >= 44, label);
    await page.tap('#touch-keys button[data-key="ArrowDown"]'); // still a key
    await page.evaluate((h) => window.setVisualHeight(h), height);
    assert.equal((await shownKeys()).length, 20);
    await page.close();
  });

  test('where the system keyboard shrinks the whole page, only its missing keys stay', async () => {
    // The page asks for interactive-widget=resizes-content: the layout
    // viewport shrinks with the visual one, above the keyboard.
    const phone = KnownDevices['iPhone 13']; // 390x844, touch
    const page = await openProgram(browser, server.url, { device: phone });
    const shownKeys = () => page.$$eval('#touch-keys button', (buttons) => buttons
      .filter((b) => b.checkVisibility())
      .map((b) => ({ label: b.textContent, box: b.getBoundingClientRect().toJSON() })));
    assert.equal((await shownKeys()).length, 20);
    const open = { ...phone.viewport, height: 480 };
    await page.setViewport(open);
    await page.waitForFunction(() => document.documentElement.clientHeight === 480);
    await settle(page);
    const typing = await shownKeys();
    assert.deepEqual(typing.map((k) => k.label), ['↑', '↓', 'F2']);
    assert.equal(new Set(typing.map((k) => k.box.top)).size, 1);
    for (const { label, box } of typing) assert.ok(box.height >= 44 && box.bottom <= 480, label);
    await page.setViewport(phone.viewport);
    await page.waitForFunction(() => document.documentElement.clientHeight === 844);
    await settle(page);
    assert.equal((await shownKeys()).length, 20);
    await page.close();
  });

  test('on an upright phone, 20 touch keys a finger wide, and a word to turn it', async () => {
    const page = await openProgram(browser, server.url, { device: KnownDevices['iPhone 13'] }); // 390x844, touch
    const keys = await page.$$eval('#touch-keys button', (buttons) => buttons.map((button) => {
      const box = button.getBoundingClientRect();
      const label = document.createRange();
      label.selectNodeContents(button);
      const text = label.getBoundingClientRect();
      return {
        key: button.dataset.key, label: button.textContent, box: box.toJSON(),
        cut: text.left < box.left || text.right > box.right || text.top < box.top ||
          text.bottom > box.bottom,
      };
    }));
    assert.equal(keys.length, 20);
    const viewport = await page.evaluate(() => [innerWidth, innerHeight]);
    for (const { key, label, box, cut } of keys) {
      assert.ok(box.height >= 44 && box.width >= 32, `${label}: ${box.width}x${box.height}`);
      assert.ok(!cut, `${label} is cut`);
      assert.ok(box.left >= 0 && box.right <= viewport[0] && box.bottom <= viewport[1], key);
    }
    assert.ok(new Set(keys.map((k) => k.box.top)).size > 1, 'the keys wrap');
    const turn = await page.$eval('#turn', (p) =>
      ({ text: p.textContent, shown: p.checkVisibility(), box: p.getBoundingClientRect().toJSON() }));
    assert.equal(turn.text, "Tournez l'appareil pour agrandir l'écran");
    assert.ok(turn.shown && turn.box.bottom <= Math.min(...keys.map((k) => k.box.top)));
    const screenBottom = await page.$eval('#display', (d) => d.getBoundingClientRect().bottom);
    assert.ok(screenBottom <= turn.box.top, 'the line is between the screen and the keys');

    // The new keys do what the Up and Down arrows and F2 of a keyboard do.
    const labels = Object.fromEntries(keys.map((k) => [k.label, k.key]));
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'deny' }); // F2 may save the screen
    // Row 25 is left out: F2's notice names a file saved at another second.
    const seen = (target) => Promise.all([screenRows(target).then((rows) => rows.slice(0, 24)),
      target.$eval('#cursor', (c) => c.style.transform)]);
    await page.tap('#touch-keys button[data-key="1"]');
    await waitForText(page, 'HP marque/ref : ?');
    for (const label of ['↑', '↓', 'F2', '5']) {
      await page.tap(`#touch-keys button[data-key="${labels[label] || label}"]`);
    }
    await waitForRow(page, 2, '5');
    const tapped = await seen(page);
    const typed = await openFirstPrompt();
    for (const key of ['ArrowUp', 'ArrowDown', 'F2', '5']) await typed.keyboard.press(key);
    await waitForRow(typed, 2, '5');
    assert.deepEqual(tapped, await seen(typed));
    await typed.close();
    await page.close();

    // Held sideways, the keys are one row and the line is gone.
    const sideways = await openProgram(browser, server.url, { device: KnownDevices['iPhone 13 landscape'] });
    assert.equal(await sideways.$eval('#turn', (p) => p.checkVisibility()), false);
    const tops = await sideways.$$eval('#touch-keys button', (b) => b.map((k) => k.offsetTop));
    assert.equal(new Set(tops).size, 1);
    await sideways.close();
  });

  test('gives assistive technology one line a row, a name, and each new prompt and message', async () => {
    const page = await openProgram(browser, server.url);
    assert.equal(await page.title(), 'kaldorex — calculatrice pour enceintes acoustiques');
    assert.match(await page.$eval('meta[name="description"]', (m) => m.content), /enceintes/);
    const lines = async () => {
      const region = await page.accessibility.snapshot(
        { root: await page.$('#display'), interestingOnly: false });
      const texts = [];
      const walk = (node) => {
        if (node.role === 'StaticText') texts.push(node.name);
        else for (const child of node.children || []) walk(child);
      };
      walk(region);
      return { role: region.role, name: region.name, texts };
    };
    // The frames' lines read as blanks; blank rows are not read at all.
    const asRead = (rows) =>
      rows.map((row) => row.replace(/[\u2500-\u259f]/g, ' ').trimEnd()).filter(Boolean);
    const menu = await lines();
    assert.equal(menu.role, 'region');
    assert.equal(menu.name, 'Écran de kaldorex');
    assert.deepEqual(menu.texts, asRead(await screenRows(page)));
    assert.ok(menu.texts.includes('             ***** MENU PRINCIPAL DU PROGRAMME KALDOREX *****'));

    const spoken = () => page.$eval('#spoken', (s) => s.textContent);
    assert.deepEqual(await page.$eval('#spoken', (s) => [s.getAttribute('aria-live'), s.role]),
      ['polite', 'status']);
    const heard = (text) => page.waitForFunction((t) =>
      document.querySelector('#spoken').textContent === t, { timeout: 5000 }, text)
      .catch(async () => assert.equal(await spoken(), text));
    // Every text the live region has held, for one said before the last.
    await page.evaluate(() => {
      window.spokenTexts = [];
      const region = document.querySelector('#spoken');
      new MutationObserver(() => window.spokenTexts.push(region.textContent))
        .observe(region, { subtree: true, childList: true, characterData: true });
    });
    const toldBefore = (text) => page.waitForFunction((t) => window.spokenTexts.includes(t),
      { timeout: 5000 }, text);
    await heard('MENU PRINCIPAL DU PROGRAMME KALDOREX');
    await page.keyboard.press('1');
    await heard("MONTAGE D'UN H.P. EN ENCEINTE HP marque/ref : ?");
    await page.keyboard.type('Test HP 21');
    await waitForRow(page, 2, 'Test HP 21');
    assert.equal(await spoken(), "MONTAGE D'UN H.P. EN ENCEINTE HP marque/ref : ?",
      'typing is not announced');
    await page.keyboard.press('Enter');
    // On the row of the brand: only the new prompt is said.
    await heard('Diamètre membrane HP (cm) : ?');
    await typeLine(page, '20');
    await heard('Fréq. résonance (Hz) Fr=?');
    for (const value of ['40', '0.4', '50']) await typeLine(page, value);
    await waitForText(page, '3:Quitter');
    await heard('4:Courbes');
    const tables = await lines();
    assert.deepEqual(tables.texts, asRead(await screenRows(page)));
    await page.keyboard.press('1');
    await heard('V choisi ?');
    await typeLine(page, '1001');
    await page.waitForFunction(() =>
      document.querySelector('#spoken').textContent.includes('1 L < V < 1000 L'));
    // The same refusal again leaves row 25 as it was: it is said again all
    // the same, in a text that differs from the last, as a live region needs.
    const before = await spoken();
    await typeLine(page, '1001');
    await page.waitForFunction((b) => document.querySelector('#spoken').textContent !== b,
      { timeout: 5000 }, before);
    assert.equal((await spoken()).trim(), '1 L < V < 1000 L 4:Courbes');
    await page.keyboard.press('Escape');
    await typeLine(page, '40');
    await waitForText(page, '   40  |   46');

    // A curve page reads as its titles, scale labels and legend.
    await page.keyboard.press('4');
    // The title first, then the page's hint on row 25, which comes later.
    await toldBefore('COURBES DE RÉPONSE : BASS REFLEX (page 1/2)');
    await heard('.../... = barre espace');
    const curves = (await lines()).texts;
    assert.ok(curves.every((text) => !/[·\u2500-\u259f]/.test(text)), curves.join('\n'));
    assert.equal(curves[0], '                 ***** COURBES DE RÉPONSE : BASS REFLEX *****        (page 1/2)');
    assert.ok(curves.includes(' +6') && curves.includes('-42'), 'the scale');
    assert.ok(curves.includes('     10         20             50         100        200            500       1k'));
    assert.ok(curves.some((text) => text.startsWith('  Simp. S=5.7 Vb=  46L')), 'the legend');
    assert.ok(curves.includes('1-6 courbe  R réponse  D déplacement  V évent  M niveau  Z impédance  P param.'));

    // The end is said, and the rows are laid out and painted, only transparent.
    await page.keyboard.press('Space');
    await toldBefore('COURBES DE RÉPONSE : ENCEINTE CLOSE (page 2/2) barre espace ...');
    await page.keyboard.press('Space');
    await waitForText(page, '3:Quitter');
    await page.keyboard.press('3');
    await heard('Le programme est terminé. Appuyez sur Entrée pour le relancer.');
    const shown = await page.$eval('#lines > div', (row) => {
      const styles = [];
      for (let e = row; e; e = e.parentElement) styles.push(getComputedStyle(e));
      return [styles.every((s) => s.opacity === '1' && s.visibility === 'visible'),
        styles[0].color];
    });
    assert.deepEqual(shown, [true, 'rgba(0, 0, 0, 0)']);
    await page.close();
  });

  test('a curve that passes above the plot reads as its scale, without its marks', async () => {
    const page = await openFirstPrompt();
    await driverExample(page);
    await page.keyboard.press('4');
    await waitForText(page, '(page 1/2)');
    // The excursion below the tuning passes 8 mm: marks above the plot.
    await page.keyboard.press('D');
    for (const [prompt, value] of [['Re (ohms) ?', '6'], ['Qes ?', '0.45'], ['Xmax (mm) ?', '4'],
      ['Pe (W) ?', '60']]) {
      await waitForText(page, prompt);
      await typeLine(page, value);
    }
    await waitForText(page, 'DÉPLACEMENT MEMBRANE');
    assert.match((await screenRows(page))[2], /^ {2}8 ┤▲+/);
    const texts = [];
    const walk = (node) => {
      if (node.role === 'StaticText') texts.push(node.name);
      else for (const child of node.children || []) walk(child);
    };
    walk(await page.accessibility.snapshot({ root: await page.$('#display'), interestingOnly: false }));
    assert.equal(texts[2], '  8');
    assert.ok(texts.every((text) => !/[▲·\u2500-\u259f]/.test(text)), texts.join('\n'));
    await page.close();
  });

  test('has one heading of level one, kaldorex, that is not seen', async () => {
    const page = await openProgram(browser, server.url);
    const headings = [];
    const walk = (node) => {
      if (node.role === 'heading') headings.push([node.level, node.name]);
      for (const child of node.children || []) walk(child);
    };
    walk(await page.accessibility.snapshot());
    assert.deepEqual(headings, [[1, 'kaldorex']]);
    const box = await page.$eval('h1', (h) => h.getBoundingClientRect().toJSON());
    assert.ok(box.width <= 1 && box.height <= 1, JSON.stringify(box));
    await page.close();
  });

  test('says "Chargement…" until the first frame', async () => {
    const page = await browser.newPage();
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    page.on('request', async (request) => {
      if (request.url().endsWith('.wasm')) await held;
      request.continue();
    });
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await settle(page);
    assert.deepEqual(await page.$eval('#loading', (l) => [l.checkVisibility(), l.textContent]),
      [true, 'Chargement…']);
    release();
    await waitForText(page, 'QUITTER');
    assert.equal(await page.$eval('#loading', (l) => l.checkVisibility()), false);
    await page.close();

    // Without scripts nothing loads: the page says why instead.
    const still = await browser.newPage();
    await still.setJavaScriptEnabled(false);
    await still.goto(server.url);
    assert.deepEqual(await still.$$eval('#loading, #no-script', (parts) =>
      parts.map((p) => p.checkVisibility())), [false, true]);
    await still.close();
  });

  for (const part of ['kaldorex.js', 'kaldorex.wasm']) {
    test(`says the program could not be loaded when ${part} is missing`, async () => {
      const page = await browser.newPage();
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (new URL(request.url()).pathname.endsWith(part)) request.respond({ status: 404 });
        else request.continue();
      });
      await page.goto(server.url);
      await page.waitForSelector('#page[data-state="failed"]', { timeout: 5000 });
      assert.deepEqual(await page.$$eval('#loading, #ended', (parts) =>
        parts.map((p) => [p.checkVisibility(), p.textContent.trim()])), [[false, 'Chargement…'],
        [true, 'Le programme n’a pas pu être chargé : rechargez la page.']]);
      await page.close();
    });
  }

  test('says what the host\'s policy lacks when it forbids WebAssembly', async () => {
    const strict = await serve({ headers: { 'Content-Security-Policy': "default-src 'self'" } });
    try {
      const page = await browser.newPage();
      await page.goto(strict.url);
      await page.waitForSelector('#page[data-state="failed"]', { timeout: 5000 });
      const said = await page.$eval('#ended', (e) => e.textContent.trim());
      assert.equal(said, 'Le programme n’a pas pu être chargé : la politique de sécurité du site ' +
        '(Content-Security-Policy) doit autoriser \'wasm-unsafe-eval\' dans script-src.');
      assert.equal(await page.$eval('#spoken', (s) => s.textContent), said);
      await page.close();
    } finally {
      await strict.close();
    }
  });

  test('runs under a strict Content-Security-Policy', async () => {
    const html = readFileSync(join(pageDir, 'index.html'), 'utf8');
    assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/, 'an inline script');
    assert.doesNotMatch(html, /\son[a-z]+=/, 'an inline handler');
    assert.doesNotMatch(html, /data:/, 'a data: URL');
    const strict = await serve({
      headers: { 'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'" },
    });
    try {
      const page = await browser.newPage();
      const refused = [];
      page.on('console', (message) => {
        if (message.text().startsWith('refused:')) refused.push(message.text());
      });
      await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
        (e) => console.log(`refused: ${e.violatedDirective} ${e.blockedURI}`)));
      await page.goto(strict.url, { waitUntil: 'load' });
      await waitForText(page, 'QUITTER');
      await page.keyboard.press('1');
      await waitForText(page, 'HP marque/ref : ?');
      assert.deepEqual(refused, []);
      await page.close();
    } finally {
      await strict.close();
    }
  });

  test('makes no request outside its own folder', async () => {
    const page = await browser.newPage();
    const urls = [];
    page.on('request', (request) => urls.push(request.url()));
    await page.goto(server.url);
    await waitForText(page, 'QUITTER');
    await page.keyboard.press('7');
    await page.waitForSelector('#ended:not([hidden])');
    await page.keyboard.press('Enter');
    await waitForText(page, 'QUITTER');
    assert.ok(urls.length > 0);
    for (const url of urls) assert.ok(url.startsWith(server.url), url);
    await page.close();
  });
});

describe('installed and offline', () => {
  const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

  test('after one visit it opens and runs with no network, under a sub-path and a strict policy', async () => {
    const host = await serve({ base: '/outils/kaldorex/', headers: { 'Content-Security-Policy': policy } });
    let hostClosed = false;
    const page = await browser.newPage();
    try {
      const refused = [];
      page.on('console', (message) => {
        if (message.text().startsWith('refused:')) refused.push(message.text());
      });
      await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
        (e) => console.log(`refused: ${e.violatedDirective} ${e.blockedURI}`)));
      await page.goto(host.url);
      await waitForText(page, 'QUITTER');

      // What installing it takes: a manifest and its icons, in the folder.
      const [manifest, icons] = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const read = await (await fetch(link.href)).json();
        const sizes = [];
        for (const icon of read.icons.filter((i) => i.type === 'image/png')) {
          const png = new DataView(await (await fetch(new URL(icon.src, link.href))).arrayBuffer());
          sizes.push([icon.sizes, png.getUint32(0).toString(16), png.getUint32(16), png.getUint32(20)]);
        }
        return [read, sizes];
      });
      assert.equal(manifest.short_name, 'kaldorex');
      assert.match(manifest.name, /^kaldorex/);
      assert.deepEqual([manifest.lang, manifest.start_url, manifest.display, manifest.background_color,
        manifest.theme_color], ['fr', './', 'standalone', '#000000', '#000000']);
      assert.deepEqual(icons, [['192x192', '89504e47', 192, 192], ['512x512', '89504e47', 512, 512]]);

      assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.ready).scope),
        host.url);
      await host.close();
      hostClosed = true;
      await page.setOfflineMode(true);
      await page.reload();
      await waitForText(page, 'QUITTER');
      await page.keyboard.press('1');
      await waitForText(page, 'HP marque/ref : ?');
      assert.deepEqual(refused, []);
    } finally {
      await page.close();
      if (!hostClosed) await host.close();
    }
  });

  test('a new version runs from the visit after the one that fetched it', async () => {
    let second = false;
    const edit = (name, body) => {
      if (!second) return body;
      if (name === 'index.html') return Buffer.from(String(body).replace('<title>kaldorex', '<title>kaldorex 2'));
      if (name === 'kaldorex-worker.js') {
        return Buffer.from(String(body).replace(/const kVersion = '([^']*)'/, "const kVersion = '$1-2'"));
      }
      return body;
    };
    const host = await serve({ edit });
    const page = await browser.newPage();
    try {
      await page.goto(host.url);
      await waitForText(page, 'QUITTER');
      await page.evaluate(() => navigator.serviceWorker.ready);
      second = true;
      await page.reload();
      await waitForText(page, 'QUITTER');
      assert.match(await page.title(), /^kaldorex —/, 'this visit runs the version kept');
      await page.waitForFunction(async () => {
        const names = await caches.keys();
        return names.length === 1 && names[0].endsWith('-2');
      }, { timeout: 10000, polling: 100 });
      await page.reload();
      await waitForText(page, 'QUITTER');
      assert.match(await page.title(), /^kaldorex 2 —/);
    } finally {
      await page.close();
      await host.close();
    }
  });
});

describe('beside the native program', { skip: !process.env.KALDOREX_NATIVE }, () => {
  test('a whole calculator screen is the same after the same keys', async () => {
    const native = new NativeProgram(process.env.KALDOREX_NATIVE);
    try {
      const page = await openProgram(browser, server.url);
      await native.waitFor('QUITTER');
      for (const [keys, shown] of driverExampleSteps) {
        native.send(keys);
        for (const key of keys) await page.keyboard.press(key === '\r' ? 'Enter' : key);
        await native.waitFor(shown);
        await waitForText(page, shown);
      }
      // The page draws a frame at once; tmux may show the program's last
      // write in parts, so its pane is read until it has settled.
      const pageRows = trimmed(await screenRows(page));
      let nativeRows = trimmed(native.rows());
      for (let tries = 0; tries < 50 && pageRows.join('\n') !== nativeRows.join('\n'); ++tries) {
        await new Promise((resolve) => setTimeout(resolve, 100));
        nativeRows = trimmed(native.rows());
      }
      assert.deepEqual(pageRows, nativeRows);
      await page.close();
    } finally {
      native.close();
    }
  });
});
