// Takes the README's pictures from the page: the main menu and the driver-
// in-cabinet results with a chosen volume. Usage: node screenshots.mjs DIR
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { driverExampleSteps, launch, openProgram, serve, waitForText } from './browser.mjs';

const out = process.argv[2] || 'screenshots';
mkdirSync(out, { recursive: true });
const server = await serve();
const browser = await launch();
try {
  // 80x25 cells of 12x23 pixels or so: sharp, and small files.
  const page = await openProgram(browser, server.url, { viewport: { width: 964, height: 583 } });
  await page.evaluate(() => document.fonts.ready);
  const screen = await page.$('#display');
  await screen.screenshot({ path: join(out, 'main-menu.png') });

  for (const [keys, shown] of driverExampleSteps) {
    for (const key of keys) await page.keyboard.press(key === '\r' ? 'Enter' : key);
    await waitForText(page, shown);
  }
  await screen.screenshot({ path: join(out, 'driver-in-cabinet.png') });
} finally {
  await browser.close();
  await server.close();
}
