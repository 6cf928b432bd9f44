// The web build in a real browser: Debian's chromium, headless, at a
// phone's landscape size (844 x 390 CSS pixels, three device pixels each),
// played by touch only. Run by scripts/test after the desktop tests:
//   node tests/web/run.mjs [NAME...]     (build/web/ must be built: scripts/web)
// Ends with "N passed, M failed"; exits non-zero on any failure. A failed
// test leaves its last picture in build/web-tests/NAME.png.
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { repo, serve, launch, Game, gameUrl, phone, onScreen, sleep, pixels } from './browser.mjs';

const web = join(repo, 'build/web');
const shots = join(repo, 'build/web-tests');

// Where the buttons are, in the game's reference pixels (the scene files).
const START = [0, -250];                 // Title/Canvas/StartButton
const KEEP_OFF = [-230, -75];            // Title/Canvas/CrtSelectGUI/Window/KeepOff
const TV_ON = [230, -75];                // Title/Canvas/CrtSelectGUI/Window/TvOn
const SEALS_1P = [[-700, 220], [-420, -40], [-760, -260], [-300, 250], [-560, 20], [-280, -300], [-820, 60], [-520, -220]];
const SEALS_2P = SEALS_1P.map(([x, y]) => [-x, y]);  // Duel's VSGUI.Button1PPos / Button2PPos

// The opening's SKIP keeps its distance from the top-right corner
// (Story/Canvas/SkipButton at 760, 450 of a 1920 x 1080 view).
function skipButton(view = phone) {
  const scale = Math.min(view.width / 1920, view.height / 1080);
  return { x: view.width - (960 - 760) * scale, y: (540 - 450) * scale };
}

// Taps a button until the game says it was pressed: a finger that lands
// while the button is still on its way in (a pop-up's entrance) is not a
// press, and the next one is.
async function tapAt(game, at, line, tries = 4) {
  for (let i = 1; ; ++i) {
    const from = game.lines.length;
    await game.tap(at.x, at.y);
    try {
      return await game.waitLine(line, { seconds: 3, from });
    } catch (e) {
      if (i >= tries) throw new Error(`${tries} taps at (${at.x.toFixed(0)}, ${at.y.toFixed(0)}) gave no "${line}"`);
    }
  }
}

// The same for a button at a point of the game's reference view.
function press(game, [x, y], line, tries = 4) {
  return tapAt(game, onScreen(game.page.viewport(), x, y), line, tries);
}

// The save as --dump-prefs prints it once the first scene has loaded.
async function savedPrefs(browser, url) {
  const game = await Game.open(browser, gameUrl(url, ['--dump-prefs']));
  await game.firstFrame();
  // The dump is printed whole during the first frame.
  await game.waitFor(() => Module.vzFrames >= 2);
  const prefs = {};
  for (const line of game.lines) {
    const m = /^(\S+) (int|float) (\S+)$/.exec(line);
    if (m) prefs[m[1]] = `${m[2]} ${m[3]}`;
  }
  await game.page.close();
  return prefs;
}

function check(ok, message) {
  if (!ok) throw new Error(message);
}

// Nothing of the page may have aborted: a broken run ends with the game's
// own message, not a stopped WebAssembly.
function noAbort(game) {
  const all = [...game.lines, ...game.errors, ...game.crashes];
  const bad = all.find((l) => /Aborted|RuntimeError|unreachable|wasm trap/i.test(l));
  check(!bad, `the page aborted: ${bad}`);
  check(game.crashes.length === 0, `uncaught error in the page: ${game.crashes[0]}`);
}

const tests = {
  // A new player's first start: the title, the screen-effect choice, the
  // whole opening (no skip on a new save) and the first stage.
  async first_start_by_touch({ browser, url }) {
    const game = await Game.open(browser, gameUrl(url, ['--trace']));
    this.game = game;
    await game.waitLine('scene Title');
    await game.firstFrame();
    await press(game, START, 'button Title/Canvas/StartButton');
    await press(game, KEEP_OFF, 'button Title/Canvas/CrtSelectGUI/Window/KeepOff');
    await game.waitLine('scene Tutorial', { seconds: 30 });
    const opening = game.lines.length;
    await game.waitLine('scene Play2', { seconds: 120 });
    const skipped = game.lines.slice(opening).find((l) => l.includes('button Story/Canvas/SkipButton'));
    check(!skipped, 'the opening was skipped on a new save');
    await game.waitLine(/stage-start 1$/, { seconds: 60 });
    noAbort(game);
  },

  // A change made 300 ms before the tab closes is there on the next load:
  // a tap that saves at once, and the first game's mark saved as the
  // opening loads.
  async change_kept_when_tab_closes({ browser, url }) {
    const cases = [
      { press: TV_ON, button: 'button Title/Canvas/CrtSelectGUI/Window/TvOn',
        line: 'button Title/Canvas/CrtSelectGUI/Window/TvOn', key: 'CrtOnCheckOn', want: 'int 1' },
      { press: KEEP_OFF, button: 'button Title/Canvas/CrtSelectGUI/Window/KeepOff',
        line: 'scene Tutorial', key: 'FirstGame', want: 'int 1' },
    ];
    for (const c of cases) {
      // Each case on a save of its own: the origin's storage is the browser's.
      const own = await browser.createBrowserContext();
      try {
        const game = await Game.open(own, gameUrl(url, ['--trace']));
        this.game = game;
        await game.firstFrame();
        await press(game, START, 'button Title/Canvas/StartButton');
        const from = game.lines.length;
        // (a finger early on the choice's entrance lands on its backdrop)
        await press(game, c.press, c.button);
        await game.waitLine(c.line, { from, seconds: 30 });
        await sleep(300);
        await game.page.close();
        const prefs = await savedPrefs(own, url);
        check(prefs[c.key] === c.want,
              `${c.key} after closing 300 ms past "${c.line}": ${prefs[c.key] ?? 'missing'}, expected ${c.want}`);
      } finally {
        await own.close();
      }
    }
  },

  // Two players on one screen: both seals touched at once (in one touch
  // event, then 20 ms apart); the first finger's player wins the round and
  // the other's touch counts for nothing.
  async versus_two_fingers({ browser, url }) {
    const game = await Game.open(browser, gameUrl(url, ['--trace', '--scene', 'Versus', '--seed', '7']));
    this.game = game;
    await game.firstFrame();
    const rounds = [
      { first: 1, gap: 0 },   // 1P's finger first in the same event
      { first: 2, gap: 20 },  // 2P's finger 20 ms before 1P's
    ];
    let from = 0;
    for (let r = 0; r < rounds.length; ++r) {
      const { first, gap } = rounds[r];
      const round = r + 1;
      await game.waitLine('anim Duel VSGUI.ButtonOn', { from, seconds: 60 });
      const seal1 = await findSeal(game, SEALS_1P, 'red');
      const seal2 = await findSeal(game, SEALS_2P, 'blue');
      const fingers = first === 1 ? [{ ...seal1, id: 1 }, { ...seal2, id: 2 }] : [{ ...seal2, id: 2 }, { ...seal1, id: 1 }];
      const start = game.lines.length;
      if (gap === 0) {
        await game.touch('touchStart', fingers);
      } else {
        await game.touch('touchStart', [fingers[0]]);
        await sleep(gap);
        await game.touch('touchStart', fingers);
      }
      const won = await game.waitLine(/versus round \d+ winner \d/, { from: start, seconds: 20 });
      check(won.endsWith(`versus round ${round} winner ${first}`), `round ${round}: "${won}", expected player ${first}`);
      await sleep(600);
      await game.touch('touchEnd', []);
      const winners = game.lines.slice(start).filter((l) => / versus round \d+ winner/.test(l));
      check(winners.length === 1, `round ${round}: more than one winner: ${winners.join(' | ')}`);
      from = game.lines.length;
    }
    noAbort(game);
  },

  // A hidden tab: the game hears "app pause" at once and its sound stops;
  // shown again, "app resume" and the sound plays on. Another tab in front
  // hides the game's page as a phone's home screen would (a real
  // visibilitychange, read by the page's own handler).
  async hidden_tab_pauses({ browser, url }) {
    const game = await Game.open(browser, gameUrl(url, ['--trace']));
    this.game = game;
    await game.firstFrame();
    const audio = () => game.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    // Browsers hold the sound until the first tap.
    await press(game, START, 'button Title/Canvas/StartButton');
    await game.waitFor(() => Module.SDL2.audioContext.state === 'running', { seconds: 10 });
    for (let time = 1; time <= 2; ++time) {
      const from = game.lines.length;
      const other = await game.page.browser().newPage();
      await game.waitLine(/ app pause$/, { from, seconds: 10 });
      check(await game.page.evaluate(() => document.visibilityState) === 'hidden', 'the page was not hidden');
      check(await audio() === 'suspended', `hidden, the sound is ${await audio()}`);
      const early = game.lines.slice(from).find((l) => / app resume$/.test(l));
      check(!early, `"app resume" while the page is hidden (${time})`);
      // Hidden a while: no resume comes by itself.
      await sleep(500);
      check(!game.lines.slice(from).some((l) => / app resume$/.test(l)), 'resumed while hidden');
      const shown = game.lines.length;
      await game.page.bringToFront();
      await other.close();
      await game.waitLine(/ app resume$/, { from: shown, seconds: 10 });
      await game.waitFor(() => Module.SDL2.audioContext.state === 'running', { seconds: 10 });
      const frames = await game.page.evaluate(() => Module.vzFrames);
      await game.waitFor((n) => Module.vzFrames > n + 5, { arg: frames, seconds: 10 });
    }
    noAbort(game);
  },

  // A phone turned upright shows the "turn your phone" picture: the game
  // behind it pauses (nobody could see a stage's clock run) and resumes
  // when the phone is turned across again.
  async upright_pauses({ browser, url }) {
    const game = await Game.open(browser, gameUrl(url, ['--trace', '--scene', 'Play2', '--set', 'StageNo=2']));
    this.game = game;
    await game.firstFrame();
    await game.waitLine(/stage-start 2$/, { seconds: 30 });
    const from = game.lines.length;
    await game.page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: false });
    await game.waitLine(/ app pause$/, { from, seconds: 10 });
    const turn = await game.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    check(turn !== 'none', 'upright, the "turn your phone" picture is not shown');
    const shown = game.lines.length;
    await game.page.setViewport(phone);
    await game.waitLine(/ app resume$/, { from: shown, seconds: 10 });
    noAbort(game);
    await game.page.close();

    // A page opened upright pauses from its start.
    const upright = { ...phone, width: phone.height, height: phone.width, isLandscape: false };
    const late = await Game.open(browser, gameUrl(url, ['--trace', '--scene', 'Play2', '--set', 'StageNo=2']),
                                 { view: upright });
    this.game = late;
    await late.firstFrame();
    await late.waitLine(/ app pause$/, { seconds: 10 });
    const across = late.lines.length;
    await late.page.setViewport(phone);
    await late.waitLine(/ app resume$/, { from: across, seconds: 10 });
    noAbort(late);
  },

  // Offline: a page once played starts and plays from the service
  // worker's copy. The first load is online; the second finds no server
  // at all (and the browser told it is offline).
  async offline_second_load({ browser }) {
    const own = await serve(web);
    try {
      const options = ['--trace', '--set', 'Theme0StageClear_2=1', '--set', 'FirstGame=0'];
      const online = await Game.open(browser, gameUrl(own.url, options));
      this.game = online;
      await online.firstFrame();
      await online.waitFor(() => navigator.serviceWorker && navigator.serviceWorker.controller, { seconds: 30 });
      await playToStage(online);
      // The stage's art came through the service worker.
      await sleep(1000);
      // Only the service worker's copy may answer: the browser's own cache
      // (which would serve fresh files without it) is emptied.
      await online.cdp.send('Network.clearBrowserCache');
      await online.page.close();
      await own.stop();

      const game = await Game.open(browser, gameUrl(own.url, options), { offline: true });
      this.game = game;
      check(game.response && game.response.fromServiceWorker(), 'the page did not come from the service worker');
      await game.waitLine('scene Title', { seconds: 30 });
      await game.firstFrame();
      await playToStage(game);
      // And it plays on: frames and the stage's clock run.
      const frames = await game.page.evaluate(() => Module.vzFrames);
      await game.waitFor((n) => Module.vzFrames > n + 30, { arg: frames, seconds: 30 });
      check(!game.errors.some((l) => /could not|cannot|failed/i.test(l)), `errors offline: ${game.errors.join(' | ')}`);
      noAbort(game);
    } finally {
      await own.stop();
    }
  },

  // The phone's back button is the game's back key: in the lobby it asks
  // "QUIT THE GAME?", and the page stays where it is.
  async back_button_is_back_key({ browser, url }) {
    const address = gameUrl(url, ['--trace', '--scene', 'MainLobby2', '--set', '_openEvent=1']);
    const game = await Game.open(browser, address);
    this.game = game;
    await game.waitLine(/lobby greeting/, { seconds: 60 });
    const from = game.lines.length;
    // The browser's own back (its history), as the phone's button gives it.
    await game.page.goBack({ timeout: 10000 });
    await game.waitLine('popup ExitGUI', { from, seconds: 10 });
    await sleep(500);
    check(game.page.url() === address, `the back button left the page for ${game.page.url()}`);
    check(await game.page.evaluate(() => !document.body.dataset.ended), 'the run ended');
    noAbort(game);
  },

  // A broken content file stops the run with the same message as on a
  // desktop, naming the file (and the object and field where there is
  // one), and the page says the run ended; nothing aborts.
  async broken_content_message({ browser, url }) {
    const cases = [
      { file: '/game/scenes/Title.scene.json', text: '{', options: [],
        says: ['vorazavivo: scene "Title" is broken:', '/game/scenes/Title.scene.json: is not valid JSON'] },
      { file: '/game/anim/title/Title.anim.json', text: '[1,', options: [],
        says: ['/game/scenes/Title.scene.json: object "Title", Animator: /game/anim/title/Title.anim.json: is not valid JSON'] },
      { file: '/game/templates/ExitGUI.json', text: '{"objects": ', options: ['--scene', 'Versus'],
        says: ['vorazavivo: scene "Versus" is broken:', '/game/templates/ExitGUI.json: is not valid JSON'] },
      { file: '/game/scenes/Versus.scene.json', edit: 'no-seal-places', options: ['--scene', 'Versus'],
        says: ['/game/scenes/Versus.scene.json: object "Duel", VSGUI.Button1PPos: required, names nothing'] },
    ];
    for (const c of cases) {
      const game = await Game.open(browser, gameUrl(url, ['--trace', ...c.options]), {
        before: (file, text, edit) => {
          window.Module = {
            preRun: [() => {
              let body = text;
              if (edit === 'no-seal-places') {
                const scene = JSON.parse(FS.readFile(file, { encoding: 'utf8' }));
                const walk = (o) => {
                  for (const k of o.components || []) if (k.type === 'VSGUI') k.fields.Button1PPos = [];
                  (o.children || []).forEach(walk);
                };
                scene.objects.forEach(walk);
                body = JSON.stringify(scene);
              }
              FS.writeFile(file, body);
            }],
          };
        },
        args: [c.file, c.text ?? '', c.edit ?? ''],
      });
      this.game = game;
      await game.waitFor(() => document.body.dataset.ended !== undefined, { seconds: 30 });
      const status = await game.page.evaluate(() => document.body.dataset.ended);
      check(status !== '0', `${c.file}: the run ended with status 0`);
      for (const s of c.says)
        check(game.errors.some((l) => l.includes(s)), `${c.file}: no message "${s}"; said: ${game.errors.join(' | ')}`);
      noAbort(game);
      await game.page.close();
    }
  },
};

// Finds the seal shown among its places by its colour around the centre
// (the centre itself carries its dark "1P" or "2P").
async function findSeal(game, places, colour) {
  const view = game.page.viewport();
  const ring = [[0, -28], [0, 28], [-30, 0], [30, 0], [-21, -21], [21, 21]];
  for (let attempt = 0; attempt < 5; ++attempt) {
    const centres = places.map(([x, y]) => onScreen(view, x, y));
    const points = centres.flatMap((c) => ring.map(([dx, dy]) => ({ x: c.x + dx, y: c.y + dy })));
    const seen = await pixels(game, points);
    const hit = ([r, g, b]) => (colour === 'red' ? r > 170 && g < 120 && b < 110 : b > 170 && r < 110);
    const scores = centres.map((_, i) => seen.slice(i * ring.length, (i + 1) * ring.length).filter(hit).length);
    const best = scores.indexOf(Math.max(...scores));
    if (scores[best] >= 4) return centres[best];
    await sleep(200);
  }
  throw new Error(`no ${colour} seal shown at any of its places`);
}

// From the title of a save whose stage 2 is open: start, keep the effect
// off, skip the opening, and the first stage starts.
async function playToStage(game) {
  await press(game, START, 'button Title/Canvas/StartButton');
  await press(game, KEEP_OFF, 'button Title/Canvas/CrtSelectGUI/Window/KeepOff');
  await game.waitLine('scene Tutorial', { seconds: 30 });
  await game.waitLine('Opening.SkipButtonOn', { seconds: 30 });
  await tapAt(game, skipButton(game.page.viewport()), 'button Story/Canvas/SkipButton');
  await game.waitLine('scene Play2', { seconds: 30 });
  await game.waitLine(/stage-start 1$/, { seconds: 60 });
}

async function main() {
  if (!existsSync(join(web, 'index.html'))) {
    console.error('web tests: build/web/ is not built; run scripts/web first');
    process.exit(2);
  }
  mkdirSync(shots, { recursive: true });
  const only = process.argv.slice(2);
  const server = await serve(web);
  let passed = 0;
  let failed = 0;
  try {
    for (const [name, test] of Object.entries(tests)) {
      if (only.length && !only.includes(name)) continue;
      const started = Date.now();
      const browser = await launch();
      const context = { game: null };
      try {
        await test.call(context, { browser, url: server.url });
        console.log(`ok ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        passed++;
      } catch (e) {
        failed++;
        console.log(`FAIL ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${e.message}`);
        if (context.game && !context.game.page.isClosed()) {
          await context.game.shot(join(shots, `${name}.png`)).catch(() => {});
          console.log(`  its last picture: build/web-tests/${name}.png`);
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.stop();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

await main();
