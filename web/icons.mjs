// Draws the page's install icons (web/kaldorex-192.png, kaldorex-512.png)
// from the program's icon, doc/kaldorex.svg, in headless Chromium. They are
// kept in the repository: run `node web/icons.mjs` after changing the icon.
import { readFileSync, writeFileSync } from 'node:fs';
import { launch } from './browser.mjs';

const svg = readFileSync(new URL('../doc/kaldorex.svg', import.meta.url), 'utf8');
const browser = await launch();
try {
  const page = await browser.newPage();
  for (const size of [192, 512]) {
    await page.setViewport({ width: size, height: size });
    await page.setContent('<style>html,body{margin:0;background:transparent}svg{display:block}</style>' +
      svg.replace(/<\?xml[^>]*>/, '').replace(/width="64" height="64"/, `width="${size}" height="${size}"`));
    const png = await page.screenshot({ omitBackground: true, type: 'png' });
    writeFileSync(new URL(`kaldorex-${size}.png`, import.meta.url), png);
  }
} finally {
  await browser.close();
}
