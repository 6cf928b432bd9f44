// What the browser tests and the web benchmarks share: the web build served
// on 127.0.0.1, Debian's chromium driven headless at a phone's landscape
// size, the game's page with its --trace lines collected, and fingers.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const chromium = process.env.VZ_CHROMIUM || '/usr/bin/chromium';

// A phone held across: 844 x 390 CSS pixels at three device pixels each.
export const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
export const upright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };

// The game is authored for 1920 x 1080 reference pixels; a wider screen
// shows all of its height, so a reference point of a canvas object with no
// anchor is this far from the middle of the page.
export function onScreen(view, x, y) {
  const scale = Math.min(view.width / 1920, view.height / 1080);
  return { x: view.width / 2 + x * scale, y: view.height / 2 - y * scale };
}

async function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// build/web/ served by the project's own server, as `scripts/web serve` does.
export async function serve(dir = join(repo, 'build/web')) {
  const port = await freePort();
  const child = spawn(process.execPath, [join(repo, 'tools/web/serve.mjs'), dir, String(port), '127.0.0.1'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error('the web server did not start in 10 s')), 10000);
    child.once('exit', (code) => fail(new Error(`the web server exited with status ${code}`)));
    child.stdout.on('data', (chunk) => {
      if (String(chunk).includes('serving')) {
        clearTimeout(timer);
        done();
      }
    });
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: () => new Promise((done) => {
      if (child.exitCode !== null || child.signalCode !== null) return done();
      child.once('exit', () => done());
      child.kill();
    }),
  };
}

// One browser with a profile of its own (its storage and its offline copy
// start empty and end with it). WebGL runs on SwiftShader; by default the
// page is composited in software too, which reads every frame back on the
// page's own thread (the harder case for the page: a busy thread, as on a
// slow phone); `gpuCompositing` composites on SwiftShader instead, as a
// phone's GPU would, and leaves the page's thread free.
export async function launch({ gpuCompositing = false } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'vz-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...(gpuCompositing ? [] : ['--disable-gpu']),
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--no-default-browser-check',
                '--disable-renderer-backgrounding', '--disable-background-timer-throttling'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args,
                                           protocolTimeout: 120000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The address of the game's page with the runner's options.
export function gameUrl(base, options = []) {
  return options.length ? `${base}index.html?args=${encodeURIComponent(options.join(' '))}` : `${base}index.html`;
}

// A page of the game: every console line kept, with waits on them.
export class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.lines = [];    // console.log lines: the --trace and --dump-prefs output
    this.errors = [];   // console.error lines
    this.crashes = [];  // uncaught errors of the page
    this.waiters = [];
    page.on('console', (m) => {
      const text = m.text();
      if (m.type() === 'error') this.errors.push(text);
      else this.lines.push(text);
      this.wake();
    });
    page.on('pageerror', (e) => {
      this.crashes.push(String(e && e.message ? e.message : e));
      this.wake();
    });
  }

  // `before` runs in the page before its scripts (with `args`); `offline`
  // cuts the page off the network before it loads.
  static async open(browser, url, { view = phone, before, args = [], offline = false } = {}) {
    const page = await browser.newPage();
    await page.setViewport(view);
    const cdp = await page.createCDPSession();
    const game = new Game(page, cdp);
    if (before) await page.evaluateOnNewDocument(before, ...args);
    if (offline) await page.setOfflineMode(true);
    game.response = await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 60000 });
    return game;
  }

  wake() {
    for (const w of this.waiters.slice()) w();
  }

  // Resolves with the first trace line (after `from`) that `pattern` matches;
  // fails after `seconds` with what the page said.
  waitLine(pattern, { seconds = 60, from = 0 } = {}) {
    const match = (line) => (typeof pattern === 'string' ? line.includes(pattern) : pattern.test(line));
    return new Promise((done, fail) => {
      const check = () => {
        const i = this.lines.findIndex((l, k) => k >= from && match(l));
        if (i >= 0) {
          finish();
          done(this.lines[i]);
        } else if (this.crashes.length) {
          finish();
          fail(new Error(`page crashed while waiting for "${pattern}": ${this.crashes[0]}`));
        }
      };
      const timer = setTimeout(() => {
        finish();
        fail(new Error(`no line "${pattern}" within ${seconds} s; the last lines:\n    ` +
                       this.lines.slice(-12).join('\n    ') +
                       (this.errors.length ? '\n  errors:\n    ' + this.errors.slice(-5).join('\n    ') : '')));
      }, seconds * 1000);
      const finish = () => {
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== check);
      };
      this.waiters.push(check);
      check();
    });
  }

  // Waits until the page's own state says so (a function run in the page).
  waitFor(fn, { seconds = 60, arg } = {}) {
    return this.page.waitForFunction(fn, { timeout: seconds * 1000, polling: 100 }, arg);
  }

  firstFrame(seconds = 60) {
    return this.waitFor(() => window.Module && Module.vzFrames >= 1, { seconds });
  }

  // Fingers: CDP touch events, as a phone's screen gives them (no mouse).
  // Each point is { x, y, id } in CSS pixels.
  touch(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // A finger that lands, stays for a few frames and lifts where it landed.
  async tap(x, y, id = 0) {
    await this.touch('touchStart', [{ x, y, id }]);
    await sleep(120);
    await this.touch('touchEnd', []);
  }

  shot(path) {
    return this.page.screenshot({ path });
  }
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The colour of a few CSS pixels of the page as it is shown, read from a
// screenshot at one pixel a CSS pixel (the game's canvas is WebGL: what it
// shows cannot be read back from the page). The picture is decoded in the
// game's own page: another tab would hide the game's.
export async function pixels(game, points) {
  const view = game.page.viewport();
  const png = await game.page.screenshot({
    encoding: 'base64', clip: { x: 0, y: 0, width: view.width, height: view.height, scale: 1 / view.deviceScaleFactor },
  });
  return game.page.evaluate(async (data, pts) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d', { willReadFrequently: true });
    g.drawImage(img, 0, 0);
    const k = img.width / innerWidth;
    return pts.map((p) => Array.from(g.getImageData(Math.round(p.x * k), Math.round(p.y * k), 1, 1).data.slice(0, 3)));
  }, png, points);
}
