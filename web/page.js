// The page's side of the browser device: the grid of cells, the keys, the
// end of the program and its restart. The program (kaldorex.js) calls
// `device`; the event handlers call the program's exported functions.
'use strict';

(function () {
  const kRows = 25;
  const kColumns = 80;
  const kCellWidth = 1233 / 2048; // em, one advance of the screen font
  const kCellHeight = 2384 / 2048;

  const page = document.getElementById('page');
  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const cursor = document.getElementById('cursor');
  const ended = document.getElementById('ended');
  const restartButton = document.getElementById('restart');
  const typing = document.getElementById('typing');
  const loading = document.getElementById('loading');
  let painted = false; // the first frame hides "Chargement…"

  // Class names of a colour byte: foreground, background << 4, blink << 7.
  const classes = [];
  for (let a = 0; a < 256; ++a) {
    classes.push('f' + (a & 15) + ' k' + ((a >> 4) & 7) + (a & 128 ? ' b' : ''));
  }
  const kBlankAttribute = 7;
  const kSpace = 32;

  // What each cell shows: its glyph's code point and its colour byte.
  const glyphs = new Uint32Array(kRows * kColumns).fill(kSpace);
  const attributes = new Uint8Array(kRows * kColumns).fill(kBlankAttribute);

  // Each row is drawn as runs of cells of one colour, one element a run: a
  // whole new screen is then a few dozen elements to style and lay out, not
  // 2000. A blank takes the colours of the run it is in when the background
  // is the same, since only its background shows (a blinking blank's cover
  // is its background too).
  const lines = document.getElementById('lines');
  const runStarts = []; // per row, the first column of each run
  const runAttributes = []; // per row, each run's colour byte
  for (let r = 0; r < kRows; ++r) {
    screen.appendChild(document.createElement('div'));
    lines.appendChild(document.createElement('div')).appendChild(document.createTextNode(''));
    runStarts.push([]);
    runAttributes.push([]);
  }

  function drawRow(r) {
    const starts = [];
    const colors = [];
    let open = -1; // the colour byte of the run being built
    let blanksOnly = false; // its foreground is still free
    for (let c = 0, i = r * kColumns; c < kColumns; ++c, ++i) {
      const attribute = attributes[i];
      const blank = glyphs[i] === kSpace;
      if (open >= 0 && ((attribute ^ open) & 0x70) === 0) {
        if (blank) continue;
        if (attribute === open) {
          blanksOnly = false; // a glyph now holds the run's foreground
          continue;
        }
        if (blanksOnly) {
          colors[colors.length - 1] = open = attribute;
          blanksOnly = false;
          continue;
        }
      }
      starts.push(c);
      colors.push(attribute);
      open = attribute;
      blanksOnly = blank;
    }
    const line = screen.children[r];
    const shownStarts = runStarts[r];
    const shownColors = runAttributes[r];
    const sameRuns = starts.length === shownStarts.length &&
        starts.every((start, n) => start === shownStarts[n] && colors[n] === shownColors[n]);
    if (!sameRuns) {
      while (line.childElementCount > starts.length) line.lastChild.remove();
      while (line.childElementCount < starts.length) {
        line.appendChild(document.createElement('span')).appendChild(document.createTextNode(''));
      }
      runStarts[r] = starts;
      runAttributes[r] = colors;
    }
    let run = line.firstChild;
    for (let n = 0; n < starts.length; ++n, run = run.nextSibling) {
      const end = n + 1 < starts.length ? starts[n + 1] : kColumns;
      const from = r * kColumns;
      const text = String.fromCodePoint(...glyphs.subarray(from + starts[n], from + end));
      if (run.firstChild.nodeValue !== text) run.firstChild.nodeValue = text;
      if (!sameRuns && run.className !== classes[colors[n]]) run.className = classes[colors[n]];
    }
    const read = readable(line.textContent);
    const readerLine = lines.children[r].firstChild;
    if (readerLine.nodeValue !== read) readerLine.nodeValue = read;
  }

  // A row as assistive technology reads it: one text, the lines and blocks
  // of frames and curves, the dots of a plot's grid and the marks of a curve
  // above it as blanks, no trailing blanks; a curve page then reads as its
  // titles, scale labels and legend.
  function readable(text) {
    return text.replace(/[\u2500-\u259f\u00b7\u25b2]/g, ' ').trimEnd();
  }

  function clearScreen() {
    glyphs.fill(kSpace);
    attributes.fill(kBlankAttribute);
    for (let r = 0; r < kRows; ++r) drawRow(r);
    cursor.className = '';
  }
  clearScreen();

  // What a screen reader is told without asking: each new screen's title
  // (its first row of text, when the frame changed it), each new prompt and
  // each new text on row 25 (a refused value's range, a footer's hint), and
  // a refused value's range again when Enter brings it back unchanged. A
  // line entry's prompt ends in "? ", where the cursor waits; it begins where
  // the frame that brought it first changed its row (a prompt may follow an
  // earlier answer on the same row), at the start of that word.
  const spoken = document.getElementById('spoken');
  const firstChanged = new Uint8Array(kRows); // per row, in the last frame; kColumns for none
  let heardTitle = '';
  let heardPrompt = '';
  let heardMessage = '';
  let entered = false; // Enter went to the program since the last frame
  const kQuestionMark = 63;
  // Runs of stars and dashes that frame a title or a key row are not read.
  const said = (text) => text.replace(/([*=_-])\1{2,}/g, ' ').replace(/ {2,}/g, ' ').trim();
  const readerRow = (r) => lines.children[r].firstChild.nodeValue;
  function speak(text) {
    // A live region speaks when its text changes: the same words twice in a
    // row differ by a final no-break space.
    spoken.textContent = spoken.textContent === text ? text + '\u00a0' : text;
  }
  // What the frames of one answer to a key bring is said in one text, once
  // they have stopped coming for a moment (a page of curves is drawn in a
  // few) or the next key comes: a later frame's text would cut an earlier
  // one off.
  const news = [];
  let newsTimer = 0;
  function sayNews() {
    clearTimeout(newsTimer);
    if (news.length) speak(news.splice(0).join(' '));
  }
  function tell(text) {
    news.push(text);
    clearTimeout(newsTimer);
    newsTimer = setTimeout(sayNews, 50);
  }
  function announce(cursorRow, cursorColumn, cursorVisible) {
    const row = cursorRow - 1;
    let titleRow = 0;
    while (titleRow < kRows - 1 && !readerRow(titleRow)) ++titleRow;
    const title = said(readerRow(titleRow));
    if (title && title !== heardTitle && firstChanged[titleRow] < kColumns &&
        !(cursorVisible && titleRow === row)) {
      tell(title);
    }
    heardTitle = title;
    const message = said(readerRow(kRows - 1));
    const blinking = attributes.subarray((kRows - 1) * kColumns).some((a) => a & 128);
    let said25 = '';
    let refusedAgain = false;
    if (message !== heardMessage) {
      heardMessage = said25 = message;
    } else {
      refusedAgain = entered && blinking && message !== '';
    }
    entered = false;
    const at = row * kColumns + cursorColumn - 1;
    if (!cursorVisible) {
      heardPrompt = '';
    } else if (cursorColumn > 2 && glyphs[at - 2] === kQuestionMark && glyphs[at - 1] === kSpace) {
      const printed = firstChanged[row] < cursorColumn - 1; // else an answer was erased
      const where = cursorRow + ',' + cursorColumn;
      if (where !== heardPrompt || printed) {
        let from = printed ? firstChanged[row] : 0;
        while (from > 0 && glyphs[row * kColumns + from - 1] !== kSpace) --from;
        tell(said(readerRow(row).slice(from, cursorColumn - 1)));
        heardPrompt = where;
      } else if (refusedAgain) {
        said25 = message;
      }
    }
    if (said25) tell(said25);
  }

  // The running program, once its module is ready; null between runs.
  let program = null;
  let running = true; // from the start: keys typed while it loads are kept
  let wake = null; // resolves the program's wait for a key
  const early = []; // keys typed while the program loads

  const device = {
    paint(changes, cursorRow, cursorColumn, cursorVisible, border) {
      // Only the rows with a changed cell are drawn again, and in them only
      // the runs whose text or colours changed are written.
      firstChanged.fill(kColumns);
      for (let i = 0; i < changes.length; i += 2) {
        const index = changes[i] & 0xffff;
        glyphs[index] = changes[i + 1];
        attributes[index] = changes[i] >>> 16;
        const r = (index / kColumns) | 0;
        firstChanged[r] = Math.min(firstChanged[r], index - r * kColumns);
      }
      for (let r = 0; r < kRows; ++r) {
        if (firstChanged[r] < kColumns) drawRow(r);
      }
      if (!painted) {
        painted = true;
        loading.hidden = true;
        if (document.readyState === 'complete') keepOffline();
        else window.addEventListener('load', keepOffline, { once: true });
      }
      announce(cursorRow, cursorColumn, cursorVisible);
      if (cursorVisible) {
        cursor.style.transform = 'translate(' + (cursorColumn - 1) * kCellWidth + 'em,' +
            (cursorRow * kCellHeight - 0.16) + 'em)';
      }
      cursor.className = cursorVisible ? 'on' : '';
      stage.className = 'k' + border;
      page.dataset.frames = (Number(page.dataset.frames) || 0) + 1;
    },
    nextKey() {
      return new Promise((resolve) => { wake = resolve; });
    },
    ended(status) {
      running = false;
      program = null;
      wake = null;
      cursor.className = '';
      ended.hidden = false;
      tell(ended.firstChild.nodeValue.trim());
      page.dataset.state = 'ended';
      page.dataset.status = status;
    },
  };

  function withString(text, use) {
    const size = program.lengthBytesUTF8(text) + 1;
    const pointer = program._malloc(size);
    program.stringToUTF8(text, pointer, size);
    try {
      return use(pointer);
    } finally {
      program._free(pointer);
    }
  }

  function woken(taken) {
    if (taken && wake) {
      const resolve = wake;
      wake = null;
      resolve();
    }
    return taken;
  }

  // Hands a key to the program; true when the program took it.
  function sendKey(key, code, modifiers) {
    if (!running) return false;
    sayNews();
    entered = key === 'Enter';
    if (!program) {
      early.push([key, code, modifiers]);
      return key.length === 1 || key === 'Enter' || key === 'Backspace';
    }
    return woken(withString(key, (k) => withString(code, (c) =>
      program._kaldorex_key(k, c, modifiers))) !== 0);
  }

  function sendPaste(text) {
    if (!program || !running || !text) return;
    // The program keeps 4096 characters; there is no use copying more.
    withString(text.slice(0, 8192), (t) => program._kaldorex_paste(t));
    woken(true);
  }

  function modifiers(e) {
    return (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.shiftKey ? 4 : 0) |
        (e.metaKey ? 8 : 0) | (e.getModifierState && e.getModifierState('AltGraph') ? 16 : 0);
  }

  function screenSelected() {
    const selection = document.getSelection();
    return selection && !selection.isCollapsed && selection.containsNode(screen, true);
  }

  document.addEventListener('keydown', (e) => {
    // A composition or a system keyboard: its input event brings the text.
    if (e.isComposing || e.keyCode === 229) return;
    if (!running) {
      if (e.key === 'Enter' && !ended.hidden) {
        e.preventDefault();
        restart();
      }
      return;
    }
    const ctrlOnly = e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey;
    if (ctrlOnly && e.code === 'KeyC' || ctrlOnly && e.key.toLowerCase() === 'c') {
      if (screenSelected()) return; // the browser copies the selection
      e.preventDefault();
      if (program) program._kaldorex_break();
      return;
    }
    if (ctrlOnly && e.key.toLowerCase() === 'v') {
      typing.focus({ preventScroll: true }); // the paste event follows
      return;
    }
    if (sendKey(e.key, e.code, modifiers(e))) e.preventDefault();
  }, true);

  document.addEventListener('paste', (e) => {
    if (!running) return;
    e.preventDefault();
    sendPaste(e.clipboardData ? e.clipboardData.getData('text/plain') : '');
  });

  // System keyboards of touch devices and input methods type into the
  // hidden text area. A composition (a dead key's accent that becomes an
  // accented letter, a word the keyboard corrects) is typed as it goes: what
  // changed of it is erased and typed again, so that the composed text stays.
  let composed = '';
  function compose(text) {
    const before = [...composed];
    const after = [...text];
    let same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) ++same;
    for (let i = same; i < before.length; ++i) sendKey('Backspace', '', 0);
    for (const character of after.slice(same)) sendKey(character, '', 0);
    composed = text;
  }

  typing.addEventListener('input', (e) => {
    const type = e.inputType || '';
    if (type === 'insertCompositionText' || type === 'deleteCompositionText') {
      compose(e.data || '');
      return; // the text area keeps the composition going
    }
    if (composed) {
      compose(e.data || ''); // the text that ends a composition replaces it
    } else if (type === 'insertLineBreak' || type === 'insertParagraph') {
      sendKey('Enter', '', 0);
    } else if (type.startsWith('delete')) {
      sendKey('Backspace', '', 0);
    } else {
      for (const character of e.data || typing.value) sendKey(character, '', 0);
    }
    composed = '';
    typing.value = '';
  });
  typing.addEventListener('compositionend', () => {
    composed = '';
    typing.value = '';
  });

  // A tap on the screen brings up the system keyboard. On click, not on
  // pointerup: the mouse events that follow a touch would take the focus back.
  const display = document.getElementById('display');
  let pointerType = 'mouse';
  display.addEventListener('pointerdown', (e) => { pointerType = e.pointerType; });
  display.addEventListener('click', () => {
    if (pointerType !== 'mouse' && !screenSelected()) typing.focus({ preventScroll: true });
  });

  for (const button of document.querySelectorAll('#touch-keys button')) {
    // Keeps the focus, and with it the system keyboard, where it was.
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      const key = button.dataset.key;
      if (!running && key === 'Enter') restart();
      else sendKey(key, '', 0);
    });
  }
  restartButton.addEventListener('click', () => restart());

  // Compiled once; each run is a new instance, as a new process would be.
  const compiled = WebAssembly.compileStreaming(fetch('kaldorex.wasm')).catch(() =>
    fetch('kaldorex.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));

  function start() {
    running = true;
    page.dataset.state = 'starting';
    createKaldorex({
      device,
      instantiateWasm(imports, receive) {
        compiled.then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receive(instance), failed);
        return {};
      },
    }).then((module) => {
      if (!running) return; // ended already
      program = module;
      page.dataset.state = 'running';
      for (const [key, code, mods] of early.splice(0)) sendKey(key, code, mods);
    }, failed);
  }

  // A valid empty module: whether this page may compile WebAssembly at all.
  function compilingAllowed() {
    try {
      return new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0])) !== null;
    } catch {
      return false;
    }
  }

  function failed() {
    running = false;
    loading.hidden = true;
    ended.hidden = false;
    // A reload cannot help when the host's policy forbids WebAssembly.
    ended.textContent = typeof WebAssembly === 'object' && !compilingAllowed()
      ? 'Le programme n’a pas pu être chargé : la politique de sécurité du site ' +
        '(Content-Security-Policy) doit autoriser \'wasm-unsafe-eval\' dans script-src.'
      : 'Le programme n’a pas pu être chargé : rechargez la page.';
    speak(ended.textContent);
    page.dataset.state = 'failed';
  }

  function restart() {
    if (running) return;
    ended.hidden = true;
    clearScreen();
    painted = false;
    loading.hidden = false;
    heardTitle = heardPrompt = heardMessage = '';
    clearTimeout(newsTimer);
    news.length = 0;
    spoken.textContent = '';
    start();
  }

  // Offline: a service worker keeps the page's files (kaldorex-worker.js),
  // where the browser allows one (HTTPS or this machine). It is registered
  // once this page has all its files, so that a new version installing
  // meanwhile never mixes its files with the ones this page loads; this page
  // then lets the new version take over, and the next visit runs it.
  let offlineAsked = false;
  function keepOffline() {
    if (offlineAsked || !('serviceWorker' in navigator)) return;
    offlineAsked = true;
    const takeOver = (worker) => {
      if (!worker) return;
      const installed = () => {
        if (worker.state === 'installed') worker.postMessage('take over');
      };
      worker.addEventListener('statechange', installed);
      installed();
    };
    navigator.serviceWorker.register('kaldorex-worker.js').then((registration) => {
      takeOver(registration.waiting || registration.installing);
      registration.addEventListener('updatefound', () => takeOver(registration.installing));
    }, () => {}); // the page works as before
  }

  // The largest screen of 80x25 cells that fits, its rows a whole number of
  // device pixels high.
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const fontSize = Math.min(stage.clientWidth / (kColumns * kCellWidth),
      stage.clientHeight / (kRows * kCellHeight));
    const row = Math.max(1, Math.floor(fontSize * kCellHeight * ratio)) / ratio;
    display.style.fontSize = row / kCellHeight + 'px';
    display.style.setProperty('--row', row + 'px');
  };
  new ResizeObserver(fit).observe(stage);
  fit();

  // The touch keys take the room the screen leaves at the whole width of the
  // page: a finger's size (44 px and more) in one row where that row is wide
  // enough, else in two; as today where there is no room (the screen is then
  // as high as the page allows). While the system keyboard is open (the
  // visual viewport, zoom aside, under 3/4 of the page's height), only the
  // keys it has not stay. The page's height is the tallest seen at this
  // width: where the keyboard resizes the page too (interactive-widget), the
  // page then shrinks with the visual viewport.
  const touchKeys = document.getElementById('touch-keys');
  const turn = document.getElementById('turn');
  const narrowUpright = matchMedia('(orientation: portrait) and (max-width: 599.98px)');
  const kFinger = 44;
  const kTallest = 60;
  const kGap = 3;
  let tallest = { width: 0, height: 0 };
  const layKeys = () => {
    const width = page.clientWidth;
    const height = document.documentElement.clientHeight;
    if (width !== tallest.width || height > tallest.height) tallest = { width, height };
    const view = window.visualViewport;
    let keys = '';
    let keyHeight = 0;
    if (view && view.height * (view.scale || 1) < 0.75 * tallest.height) {
      keys = 'typing';
    } else if (!narrowUpright.matches) {
      const screenHeight = width * (kRows * kCellHeight) / (kColumns * kCellWidth);
      const room = height - screenHeight - (turn.offsetHeight || 0) -
          (ended.hidden ? 0 : ended.offsetHeight);
      const rowKeyWidth = (width - 2 * kGap - 19 * kGap) / 24.5; // 3 keys of 2.5
      if (rowKeyWidth >= kFinger && room >= kFinger + 2 * kGap) {
        keys = 'row';
        keyHeight = Math.min(kTallest, room - 2 * kGap);
      } else if (room >= 2 * kFinger + 3 * kGap) {
        keys = 'rows';
        keyHeight = Math.min(kTallest, (room - 3 * kGap) / 2);
      }
    }
    if (page.dataset.keys !== keys) page.dataset.keys = keys;
    touchKeys.style.setProperty('--key-height', Math.floor(keyHeight) + 'px');
  };
  window.addEventListener('resize', layKeys);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layKeys);
  layKeys();

  // kaldorex.js is added from here, so that its failure to load is seen
  // however early it comes (the page preloads it).
  const programScript = document.createElement('script');
  programScript.src = 'kaldorex.js';
  programScript.addEventListener('load', start, { once: true });
  programScript.addEventListener('error', failed, { once: true });
  document.body.appendChild(programScript);
  typing.focus({ preventScroll: true });
})();
