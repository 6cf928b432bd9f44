// The web build's budgets, measured in headless chromium on this machine at
// a phone's landscape size (844 x 390 CSS pixels, device pixel ratio 3):
//   node bench/web_budgets.mjs [RUNS]      (build/web/ built: scripts/web)
// (a) bytes transferred before the title's first frame, as served
//     (compressed; CDP's encodedDataLength), budget 6 MB;
// (b) navigation to the title's first frame on 127.0.0.1, the median of
//     RUNS (default 5) first visits and of as many visits again, budget 1.5 s;
// (c) frame rate of each scene over 5 s: display frames (the page's
//     requestAnimationFrame) and game frames (a 30 fps scene takes every
//     other display frame), against the scene's target;
// (d) the WebAssembly heap (Module.HEAPU8.length) in each scene, budget 128 MiB.
// WebGL and the page's compositing both run on SwiftShader (no --disable-gpu:
// software compositing would read every frame back on the page's thread,
// which no phone does), so the display rate is this machine's CPU drawing
// 2532 x 1170 pixels a frame, not a phone's GPU.
import { loadavg, cpus } from 'node:os';
import { join } from 'node:path';
import { repo, serve, launch, Game, gameUrl, phone, sleep } from '../tests/web/browser.mjs';

const runs = Number(process.argv[2] || 5);
const MB = 1e6;
const MiB = 1024 * 1024;
const budget = { bytes: 6 * MB, firstFrame: 1.5, heap: 128 * MiB, fps: 60 };

// Each scene's controller asks for 30 game frames a second (the opening
// keeps the title's); the display runs at 60.
const scenes = [
  { name: 'Title', options: [], settle: 'scene Title' },
  { name: 'Tutorial', options: ['--scene', 'Tutorial'], settle: 'scene Tutorial' },
  { name: 'Play2', options: ['--scene', 'Play2', '--set', 'StageNo=5', '--autoplay'], settle: /stage-start/ },
  { name: 'MainLobby2 (welcome gift)', options: ['--scene', 'MainLobby2'], settle: 'lobby greeting gift' },
  { name: 'MainLobby2', options: ['--scene', 'MainLobby2', '--set', '_openEvent=1'], settle: /lobby greeting (map|list)/ },
  { name: 'Boss', options: ['--scene', 'Boss', '--set', 'CurrentThemeNo=0', '--autoplay'], settle: /boss-start/ },
  { name: 'Versus', options: ['--scene', 'Versus', '--autoplay'], settle: 'VSGUI.ButtonOff' },
];
const gameTarget = 30;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const verdict = (ok) => (ok ? 'ok' : 'OVER');

// One visit of the title: the bytes that came before its first frame and
// the time from navigation to it.
async function visit(browser, url) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const bytes = new Map();  // request -> bytes so far, as sent
  const names = new Map();
  cdp.on('Network.requestWillBeSent', (e) => names.set(e.requestId, e.request.url));
  cdp.on('Network.dataReceived', (e) => bytes.set(e.requestId, (bytes.get(e.requestId) || 0) + e.encodedDataLength));
  cdp.on('Network.loadingFinished', (e) => bytes.set(e.requestId, e.encodedDataLength));
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 60000 });
  await page.waitForFunction(() => window.Module && Module.vzFrames >= 1, { polling: 'raf', timeout: 60000 });
  const sent = [...bytes.values()].reduce((a, b) => a + b, 0);
  const files = [...bytes.entries()].map(([id, n]) => [new URL(names.get(id) || 'http://x/?').pathname, n]);
  const firstFrame = (await page.evaluate(() => Module.vzFirstFrameAt)) / 1000;
  await page.close();
  return { sent, files, firstFrame };
}

// A scene's frames over `seconds`: display frames, game frames, the time
// the page's thread spent in tasks of 50 ms or more, and the heap.
async function sceneRate(browser, url, scene, seconds = 5) {
  const context = await browser.createBrowserContext();
  try {
    const game = await Game.open(context, gameUrl(url, ['--trace', ...scene.options]));
    await game.firstFrame();
    await game.waitLine(scene.settle, { seconds: 60 });
    await sleep(1500);  // past the scene's entrance
    const m = await game.page.evaluate(async (ms) => {
      let busy = 0;
      const seen = new PerformanceObserver((list) => {
        for (const e of list.getEntries()) busy += e.duration;
      });
      seen.observe({ entryTypes: ['longtask'] });
      const f0 = Module.vzFrames;
      let display = 0;
      const t0 = performance.now();
      await new Promise((done) => {
        const step = () => {
          display++;
          if (performance.now() - t0 < ms) requestAnimationFrame(step);
          else done();
        };
        requestAnimationFrame(step);
      });
      const t = (performance.now() - t0) / 1000;
      seen.disconnect();
      return { display: display / t, game: (Module.vzFrames - f0) / t, busy: busy / 1000 / t, heap: Module.HEAPU8.length,
               canvas: [Module.canvas.width, Module.canvas.height] };
    }, seconds * 1000);
    if (game.crashes.length) throw new Error(`${scene.name}: ${game.crashes[0]}`);
    return m;
  } finally {
    await context.close();
  }
}

const pad = (s, n) => String(s).padEnd(n);
const num = (x, d = 1) => x.toFixed(d);

async function main() {
  const server = await serve(join(repo, 'build/web'));
  try {
    console.log(`web budgets: build/web/ on ${server.url}, headless chromium (SwiftShader), 844x390 CSS px at DPR 3` +
                ` (${cpus().length} cores, load ${loadavg().map((x) => x.toFixed(1)).join(' ')})`);

    // (a) and (b): first visits (an empty profile each) and visits again
    // (the same profile: the service worker's copy).
    const cold = [];
    const warm = [];
    for (let i = 0; i < runs; ++i) {
      const browser = await launch({ gpuCompositing: true });
      try {
        cold.push(await visit(browser, server.url + 'index.html'));
        // The offline copy is in place once the service worker runs the page.
        const page = await browser.newPage();
        await page.goto(server.url + 'index.html');
        await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 30000 });
        await page.close();
        warm.push(await visit(browser, server.url + 'index.html'));
      } finally {
        await browser.close();
      }
    }
    const sent = median(cold.map((v) => v.sent));
    console.log('');
    console.log(`(a) first download before the title's first frame: ${num(sent / MB, 2)} MB as served` +
                ` (budget ${budget.bytes / MB} MB: ${verdict(sent <= budget.bytes)})`);
    const big = cold[0].files.filter(([, n]) => n > 20000).sort((x, y) => y[1] - x[1]);
    for (const [name, n] of big) console.log(`      ${pad(name, 28)} ${num(n / MB, 2)} MB`);
    const coldT = median(cold.map((v) => v.firstFrame));
    const warmT = median(warm.map((v) => v.firstFrame));
    console.log(`(b) navigation to the title's first frame, median of ${runs}: first visit ${num(coldT, 2)} s` +
                ` (${cold.map((v) => num(v.firstFrame, 2)).join(' ')}), again ${num(warmT, 2)} s` +
                ` (${warm.map((v) => num(v.firstFrame, 2)).join(' ')}); budget ${budget.firstFrame} s:` +
                ` ${verdict(coldT <= budget.firstFrame)}`);

    // (c) and (d).
    console.log('');
    console.log(`(c) frame rate over 5 s and (d) heap; budgets ${budget.fps} display fps, ${gameTarget} game fps` +
                ` (the scenes' target), ${budget.heap / MiB} MiB`);
    console.log(`    ${pad('scene', 27)} ${pad('display fps', 12)} ${pad('game fps', 9)} ${pad('target', 7)}` +
                ` ${pad('busy', 6)} ${pad('heap MiB', 9)} verdict`);
    const browser = await launch({ gpuCompositing: true });
    try {
      for (const scene of scenes) {
        let line;
        try {
          const m = await sceneRate(browser, server.url, scene);
          const ok = m.display >= budget.fps * 0.95 && m.game >= gameTarget * 0.95 && m.heap <= budget.heap;
          line = `${pad(num(m.display), 12)} ${pad(num(m.game), 9)} ${pad(gameTarget, 7)}` +
                 ` ${pad(Math.round(m.busy * 100) + '%', 6)} ${pad(num(m.heap / MiB), 9)} ${verdict(ok)}`;
        } catch (e) {
          line = `failed: ${e.message.split('\n')[0]}`;
        }
        console.log(`    ${pad(scene.name, 27)} ${line}`);
      }
    } finally {
      await browser.close();
    }
    console.log('    (busy: the share of the time the page spent in tasks of 50 ms or more)');
  } finally {
    await server.stop();
  }
}

await main();
