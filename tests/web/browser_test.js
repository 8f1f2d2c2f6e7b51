// The browser build in Debian's chromium, driven as a child's fingers would: touches, not clicks.
//   node tests/web/browser_test.js SITE_FOLDER DESKTOP_PROGRAM
// At each screen size: a first start closes the consent, opens the letters and traces "A" to its
// sticker; a reload finds the sticker (IndexedDB); with the server stopped a reload still plays (the
// offline copy); the main menu looks as the desktop build draws it; a second tab is refused.
"use strict";
const { chromium } = require("playwright-core");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const { ROOT, MENU_CELL, SUB_CELL, cell, serve: serveSite, holds, where, designToScreen, waitFor: waitUntil,
  tapUntil: tapUntilHolds } = require("./probe");
const [site, desktop] = process.argv.slice(2);
const SIZES = [[1024, 768], [2340, 1080]];
// Share of pixels that may differ (beyond a small colour distance, after a slight blur that evens out the
// two GLs' edge sampling) between the two builds' menus: measured at 0.2% and less; a missing row of
// buttons or a moved picture is several percent.
const MENU_TOLERANCE = 0.01;

function fail(message) {
  throw new Error(message);
}

const serve = () => serveSite(site);

async function waitFor(page, line, seconds) {
  if (!await waitUntil(page, line, seconds)) fail(`"${line}" did not hold within ${seconds} s`);
}

async function tapUntil(page, objectPath, line, seconds) {
  if (!await tapUntilHolds(page, objectPath, line, seconds))
    fail(`tapping ${objectPath}: "${line}" did not hold within ${seconds} s`);
}

// One finger down at the first point, through the others, up at the last: real touch events.
async function drag(cdp, points, stepMs) {
  const touch = (type, [x, y]) => cdp.send("Input.dispatchTouchEvent",
    { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4 }] });
  await touch("touchStart", points[0]);
  for (const p of points.slice(1)) {
    await new Promise((r) => setTimeout(r, stepMs));
    await touch("touchMove", p);
  }
  await new Promise((r) => setTimeout(r, stepMs));
  await touch("touchEnd", points[points.length - 1]);
}

async function traceA(page, cdp) {
  const letter = JSON.parse(fs.readFileSync(path.join(ROOT, "assets/Content/Tracing/upper_A.json")));
  await page.waitForTimeout(1500);  // the title is spoken first
  for (const stroke of letter.strokes) {
    await drag(cdp, await designToScreen(page, stroke), 60);
    await page.waitForTimeout(200);
  }
}

async function stickerShown(page, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    for (let kind = 0; kind < 12; ++kind) {
      if (await holds(page, `expect MainMenu/TopBar/Stickers/Sticker${kind}/Count text 1`)) return true;
    }
    await page.waitForTimeout(100);
  }
  return false;
}

// When the save file was last written (0: not yet).
const savedAt = (page) => page.evaluate(() => {
  try { return Module.FS.stat("/data/file").mtime.getTime(); } catch (e) { return 0; }
});

// Waits until the page's storage has taken every write made so far.
async function flushed(page) {
  await page.evaluate(() => new Promise((resolve) => {
    Module.FS.syncfs(false, () => resolve());
  }));
}

function desktopMenu(width, height, out) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "tamsolo-web-desktop-"));
  const script = path.join(data, "menu.txt");
  fs.writeFileSync(script, ["wait 0.5", "waitfor Consent(Clone) active 3", "wait 6.5",
    "click Consent(Clone)/Panel/Close", "waitfor MainMenu active 3", "wait 1", "screenshot menu.png",
    "quit", ""].join("\n"));
  execFileSync(desktop, ["--headless", "--windowed", `${width}x${height}`, "--data-dir", data,
    "--script", script, "--seed", "1"], { stdio: "ignore", env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
  fs.copyFileSync(path.join(data, "menu.png"), out);
  fs.rmSync(data, { recursive: true, force: true });
}

function differingShare(a, b) {
  const soft = [a, b].map((f) => {
    const out = f.replace(/\.png$/, "-soft.png");
    execFileSync("convert", [f, "-blur", "0x1.5", out]);
    return out;
  });
  // ImageMagick counts the pixels further apart than the fuzz; it writes the count on stderr.
  let text;
  try {
    text = execFileSync("compare", ["-metric", "AE", "-fuzz", "12%", soft[0], soft[1], "null:"],
      { stdio: ["ignore", "ignore", "pipe"] }).toString();
  } catch (e) {
    text = String(e.stderr);
  }
  const [w, h] = execFileSync("identify", ["-format", "%w %h", a]).toString().split(" ").map(Number);
  return parseFloat(text) / (w * h);
}

async function atSize(browser, width, height, work) {
  const { server, url } = await serve();
  let serverUp = true;
  const stopServer = () => { if (serverUp) { server.kill(); serverUp = false; } };
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, deviceScaleFactor: 1 });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    const cdp = await context.newCDPSession(page);
    const name = `${width}x${height}`;

    // First start: consent, letters, "A" traced with a finger, the sticker.
    await page.goto(url);
    await waitFor(page, "expect Consent(Clone) active", 20);
    await tapUntil(page, "Consent(Clone)/Panel/Close", "expect Consent(Clone) gone", 15);
    await waitFor(page, "expect MainMenu active", 5);
    await page.waitForTimeout(1000);
    const shot = path.join(work, `web-menu-${name}.png`);
    await page.screenshot({ path: shot });
    await tapUntil(page, cell(MENU_CELL, 0, 0), "expect SubMenu active", 10);
    await page.waitForTimeout(1000);
    if (await where(page, "Tutorial_Msg(Clone)/Panel/Close")) {
      await tapUntil(page, "Tutorial_Msg(Clone)/Panel/Close", "expect Tutorial_Msg(Clone) gone", 10);
    }
    await tapUntil(page, cell(SUB_CELL, 0, 0), "expect Trace_upper_A(Clone) exists", 10);
    const before = await savedAt(page);
    await traceA(page, cdp);
    await waitFor(page, "expect RewardEffect(Clone) exists", 15);
    // The sticker reaches the save file, and the file the browser's storage.
    const until = Date.now() + 15000;
    while (await savedAt(page) === before && Date.now() < until) await page.waitForTimeout(100);
    if (await savedAt(page) === before) fail(name + ": the sticker was not saved");
    await flushed(page);
    // The browser's save file is the desktop's record: the desktop's reader finds the sticker in it.
    const saved = path.join(work, `file-${name}`);
    fs.writeFileSync(saved, Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile("/data/file")))));
    const record = JSON.parse(execFileSync(path.join(path.dirname(desktop), "tamsolo-save"), ["dump", saved]));
    const stickers = record.rewardVal.reduce((a, b) => a + b, 0);
    if (stickers !== 1) fail(`${name}: the saved record holds ${stickers} stickers, not 1`);

    // Reloaded: the sticker is still there, read back from IndexedDB; no consent the second time.
    await page.reload();
    await waitFor(page, "expect MainMenu active", 20);
    if (await holds(page, "expect Consent(Clone) active")) fail(name + ": the consent came back after a reload");
    if (!await stickerShown(page, 5)) fail(name + ": the sticker is not on the menu after a reload");

    // A second tab of the same browser profile says the app is open elsewhere and starts nothing.
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForFunction(() => window.tamsoloRefused === true, null, { timeout: 10000 });
    if (await second.evaluate(() => !!window.Module)) fail(name + ": the second tab started the app");
    await second.close();

    // No server: the offline copy starts it, and it plays.
    stopServer();
    await page.reload();
    await waitFor(page, "expect MainMenu active", 20);
    await tapUntil(page, cell(MENU_CELL, 0, 0), "expect SubMenu active", 10);

    // A turned or resized page: the app's window takes the new shape and goes on.
    const [w2, h2] = [Math.round(width * 0.8), Math.round(height * 0.9)];
    await page.setViewportSize({ width: w2, height: h2 });
    await page.waitForTimeout(500);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (canvas[0] !== w2 || canvas[1] !== h2) fail(`${name}: resized to ${w2}x${h2}, the app draws ${canvas.join("x")}`);
    if (!await holds(page, "expect SubMenu active")) fail(name + ": the sub-menu went on a resize");

    // The desktop build's menu at the same size.
    const desk = path.join(work, `desktop-menu-${name}.png`);
    desktopMenu(width, height, desk);
    const share = differingShare(shot, desk);
    console.log(`${name}: main menu differs from the desktop's in ${(share * 100).toFixed(2)}% of pixels`);
    if (!(share <= MENU_TOLERANCE)) fail(`${name}: the main menu differs from the desktop's (${shot}, ${desk})`);
    if (errors.length) fail(name + ": errors on the page: " + errors.join("; "));
    console.log(`${name}: ok`);
  } finally {
    await context.close();
    stopServer();
  }
}

(async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "tamsolo-web-test-"));
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
  });
  let status = 0;
  try {
    for (const [w, h] of SIZES) await atSize(browser, w, h, work);
  } catch (e) {
    console.error("browser test: " + e.message + " (screenshots in " + work + ")");
    status = 1;
  } finally {
    await browser.close();
  }
  if (status === 0 && !process.env.TAMSOLO_WEB_KEEP) fs.rmSync(work, { recursive: true, force: true });
  else console.log("screenshots in " + work);
  process.exit(status);
})();
