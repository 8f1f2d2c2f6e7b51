// Figures of the browser build in headless chromium (software GL), printed one a line:
//   node bench/web/figures.js [SITE_FOLDER, default build-web/site]
// download: what a first visit fetches, gzip-compressed as a server would send it; start: navigation to
// the main menu drawn on a second visit (the consent is a first visit's only); scroll: a finger dragging
// the main menu, the page's frames a second and the frames' own wasm time; memory: wasm heap and JS heap
// after opening and leaving ten activities.
"use strict";
const path = require("path");
const fs = require("fs");
const zlib = require("zlib");
const { ROOT, MENU_CELL, SUB_CELL, cell, serve, where, waitFor, tapUntil } =
  require(path.resolve(__dirname, "../../tests/web/probe"));
const { chromium } = require(path.join(ROOT, "tests/web/node_modules/playwright-core"));
const site = path.resolve(process.argv[2] || path.join(ROOT, "build-web/site"));

(async () => {
  // Download: every file the offline worker keeps is what a first visit fetches.
  let raw = 0, packed = 0;
  for (const f of fs.readdirSync(site, { recursive: true })) {
    const full = path.join(site, f);
    if (!fs.statSync(full).isFile()) continue;
    const bytes = fs.readFileSync(full);
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 6 }).length;
  }
  console.log(`download: ${(packed / 1048576).toFixed(1)} MiB gzip (${(raw / 1048576).toFixed(1)} MiB as stored)`);

  const { server, url } = await serve(site);
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--enable-precise-memory-info"] });
  try {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
    const page = await context.newPage();
    page.on("crash", () => console.log("the page crashed"));
    page.on("close", () => console.log("the page closed"));
    page.on("console", (m) => { if (process.env.TAMSOLO_WEB_VERBOSE) console.log("page: " + m.text()); });
    await page.goto(url);
    await waitFor(page, "expect Consent(Clone) active", 30);
    await tapUntil(page, "Consent(Clone)/Panel/Close", "expect Consent(Clone) gone", 15);
    await waitFor(page, "expect MainMenu active", 10);
    await page.waitForTimeout(1500);
    await page.evaluate(() => Module.FS.syncfs(false, () => {}));
    await page.waitForTimeout(500);

    // Start: a second visit, navigation to the first frame with the main menu up.
    const starts = [];
    for (let i = 0; i < 3; ++i) {
      const t0 = Date.now();
      await page.reload();
      await waitFor(page, "expect MainMenu active", 30);
      starts.push(Date.now() - t0);
    }
    console.log(`start: navigation to main menu ${starts.join(", ")} ms (3 reloads)`);

    // Idle: a still menu runs almost no frames of its own.
    await page.waitForTimeout(2000);
    const idle = await page.evaluate(async () => {
      const out = Module._malloc(24);
      Module._tamsolo_frame_times(out);
      await new Promise((r) => setTimeout(r, 5000));
      Module._tamsolo_frame_times(out);
      return Module.getValue(out, "double");
    });
    console.log(`idle: ${(idle / 5).toFixed(1)} app frames/s on a still main menu`);

    // Scroll: a finger drags the menu back and forth for three seconds.
    await page.waitForTimeout(1500);
    const cdp = await context.newCDPSession(page);
    await page.evaluate(() => {
      Module._tamsolo_frame_times(Module._malloc(24));
      window.rafTimes = [];
      const tick = (t) => { window.rafTimes.push(t); if (window.rafTimes.length < 100000) requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    const y = 400;
    const touch = (type, x) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
    const t0 = Date.now();
    for (let sweep = 0; sweep < 4; ++sweep) {
      const [from, to] = sweep % 2 ? [200, 900] : [900, 200];
      await touch("touchStart", from);
      for (let i = 1; i <= 45; ++i) {
        await touch("touchMove", from + (to - from) * i / 45);
        await page.waitForTimeout(16);
      }
      await touch("touchEnd", to);
    }
    const seconds = (Date.now() - t0) / 1000;
    const frames = await page.evaluate(() => {
      const out = Module._malloc(24);
      Module._tamsolo_frame_times(out);
      const r = [Module.getValue(out, "double"), Module.getValue(out + 8, "double"), Module.getValue(out + 16, "double")];
      const gaps = window.rafTimes.slice(1).map((t, i) => t - window.rafTimes[i]).sort((a, b) => a - b);
      return { count: r[0], mean: r[1], longest: r[2], raf: window.rafTimes.length, median: gaps[gaps.length >> 1] };
    });
    console.log(`scroll: ${(frames.raf / seconds).toFixed(1)} page frames/s (median ${frames.median.toFixed(1)} ms), ` +
      `${frames.count} app frames, wasm ${frames.mean.toFixed(2)} ms mean, ${frames.longest.toFixed(2)} ms longest`);

    // Memory: ten activities opened and left (the letters' first ten that open).
    await page.reload();
    await waitFor(page, "expect MainMenu active", 30);
    await page.waitForTimeout(1000);
    let opened = 0;
    await tapUntil(page, cell(MENU_CELL, 0, 0), "expect SubMenu active", 8);
    await page.waitForTimeout(800);
    const tut = "Tutorial_Msg(Clone)/Panel/Close";
    if (await where(page, tut)) await tapUntil(page, tut, "expect Tutorial_Msg(Clone) gone", 8);
    for (let i = 0; i < 10; ++i) {
      // The letters' first five, twice: each start loads its pictures and voice anew.
      const letter = String.fromCharCode(65 + (i % 5));
      if (!await tapUntil(page, cell(SUB_CELL, i % 5, 0), `expect Trace_upper_${letter}(Clone) exists`, 6)) break;
      opened++;
      await page.waitForTimeout(1500);
      await tapUntil(page, `Trace_upper_${letter}(Clone)/BackBtn`, `expect Trace_upper_${letter}(Clone) gone`, 8);
      await page.waitForTimeout(800);
    }
    await page.waitForTimeout(2000);
    const mem = await page.evaluate(() => ({ wasm: Module.HEAP8.length, js: performance.memory.usedJSHeapSize }));
    console.log(`memory: after ${opened} activities wasm heap ${(mem.wasm / 1048576).toFixed(0)} MiB + JS heap ` +
      `${(mem.js / 1048576).toFixed(0)} MiB = ${((mem.wasm + mem.js) / 1048576).toFixed(0)} MiB`);
  } finally {
    await browser.close();
    server.kill();
  }
})();
