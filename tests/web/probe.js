// What the browser tests and figures share: a server for the build, and the app's exported questions
// (where an object is, whether an "expect" line holds), with touches that wait for what they name.
"use strict";
const { spawn } = require("child_process");
const path = require("path");

const ROOT = path.resolve(__dirname, "../..");
const MENU_CELL = "MainMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d";
const SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d";
const cell = (pattern, c, r) => pattern.replace("%d", c).replace("%d", r);

// scripts/web/serve.py on a free port; resolves to the server and its address.
function serve(site) {
  const server = spawn("python3", [path.join(ROOT, "scripts/web/serve.py"), site, "0"],
    { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    server.stdout.on("data", (d) => {
      const m = /127\.0\.0\.1:(\d+)/.exec(String(d));
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
    server.on("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
}

// False before the app runs.
async function holds(page, line) {
  return page.evaluate((l) => window.Module && Module.calledRun && Module._tamsolo_holds ?
    Module.ccall("tamsolo_holds", "number", ["string"], [l]) === 1 : false, line);
}

// The screen point (CSS pixels from the top left) of a named object; null when it is not on screen.
async function where(page, objectPath) {
  return page.evaluate((p) => {
    if (!window.Module || !Module.calledRun || !Module._tamsolo_where) return null;
    const xy = Module._malloc(8);
    const ok = Module.ccall("tamsolo_where", "number", ["string", "number"], [p, xy]);
    const point = ok ? [Module.getValue(xy, "float"), Module.getValue(xy + 4, "float")] : null;
    Module._free(xy);
    return point;
  }, objectPath);
}

async function designToScreen(page, points) {
  return page.evaluate((pts) => pts.map(([x, y]) => {
    const xy = Module._malloc(8);
    Module.setValue(xy, x, "float");
    Module.setValue(xy + 4, y, "float");
    Module._tamsolo_design_to_screen(xy);
    const p = [Module.getValue(xy, "float"), Module.getValue(xy + 4, "float")];
    Module._free(xy);
    return p;
  }), points);
}

// Whether the line came to hold within the time.
async function waitFor(page, line, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await holds(page, line)) return true;
    await page.waitForTimeout(20);
  }
  return false;
}

// Taps the object until the line holds: a screen may take its first taps only once it has said its line.
async function tapUntil(page, objectPath, line, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const point = await where(page, objectPath);
    if (point) await page.touchscreen.tap(point[0], point[1]);
    await page.waitForTimeout(400);
    if (await holds(page, line)) return true;
  }
  return false;
}

module.exports = { ROOT, MENU_CELL, SUB_CELL, cell, serve, holds, where, designToScreen, waitFor, tapUntil };
