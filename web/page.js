// The page around the game: what a phone's browser needs that a desktop
// window gives by itself. Linked in front of the game's own script (emcc
// --pre-js), so it runs before the game and can hold its start until the
// save is read back from the browser's storage.
//
// The game's side of each of these lives in src/platform/sdl/web_page.cpp.

// The runner's options from the address: index.html?args=--scene%20Play2
// (the desktop's options, separated by spaces).
Module.arguments = (() => {
  const args = new URLSearchParams(location.search).get('args');
  return args ? args.split(' ').filter((a) => a.length > 0) : [];
})();

Module.canvas = document.getElementById('canvas');
Module.print = (text) => console.log(text);
Module.printErr = (text) => console.error(text);

// The save folder lives in the browser's storage (IndexedDB, in the layout
// emscripten's IDBFS reads back at start). It is read back before the game
// starts, and written back after every change the game commits and
// whenever the page is hidden: a phone may end a hidden page at any
// moment. A write-back is one IndexedDB transaction that puts the files
// as they are now (a handful of small files) and drops those gone, issued
// at once (file times are too coarse to tell two quick commits apart): the
// general sync would first walk the whole store, several round trips that
// each wait behind a frame, and a page closed meanwhile loses the change.
Module.vzSave = {
  written: 0,  // write-backs finished, for the page's tests
  stored: null,  // the paths the storage holds
  local() {
    const found = [];
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        found.push(path);
        if (FS.isDir(FS.stat(path).mode)) walk(path);
      }
    };
    walk('/save');
    return found;
  },
  // IndexedDB runs a store's transactions in the order they were made, so
  // each write-back is issued at once, never queued behind the last.
  write() {
    if (!this.stored) return;  // not read back yet: nothing of ours to write
    const now = this.local();
    const drop = this.stored.filter((p) => !now.includes(p));
    this.stored = now;
    const failed = (err) => console.error('vorazavivo: the save could not be written to the browser storage: ' + err);
    IDBFS.getDB('/save', (err, db) => {
      if (err) return failed(err);
      try {
        const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        const store = tx.objectStore(IDBFS.DB_STORE_NAME);
        for (const path of now) {
          IDBFS.loadLocalEntry(path, (e, entry) => {
            if (!e) store.put(entry, path);
          });
        }
        for (const path of drop) store.delete(path);
        tx.oncomplete = () => this.written++;
        tx.onerror = () => failed(tx.error);
        if (tx.commit) tx.commit();
      } catch (e) {
        failed(e);
      }
    });
  },
};
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('vz-save');
  FS.syncfs(true, (err) => {
    if (err) console.error('vorazavivo: the save could not be read from the browser storage: ' + err);
    // What the storage holds now is what was read (an unreadable storage
    // is written over only by what the game saves from now on).
    Module.vzSave.stored = Module.vzSave.local();
    removeRunDependency('vz-save');
  });
});

// A picture the game wrote for sharing goes to the phone's share sheet as
// a file; where the browser has none (or cannot share files), it is
// downloaded instead. The game's own notice says the share was made.
Module.vzShare = (path, caption, message) => {
  let bytes;
  try {
    bytes = FS.readFile(path);
  } catch (e) {
    console.error('vorazavivo: share: cannot read ' + path + ': ' + e);
    return;
  }
  const name = path.split('/').pop();
  const file = new File([bytes], name, { type: 'image/png' });
  const download = () => {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(file);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  };
  const data = { files: [file], title: caption, text: message };
  if (navigator.canShare && navigator.canShare(data)) {
    navigator.share(data).catch((e) => {
      // A player who closes the sheet has decided; anything else falls back.
      if (e && e.name !== 'AbortError') download();
    });
  } else {
    download();
  }
};

// The run's end (a page has no exit): the status is kept for whoever looks.
Module.vzRunEnded = (status) => {
  Module.vzExitStatus = status;
  document.body.dataset.ended = String(status);
};

(() => {
  // True when the game heard it (not before it runs).
  const call = (name, ...args) => {
    const f = Module['_' + name];
    if (!f || !Module.calledRun) return false;
    f(...args);
    return true;
  };

  // Hidden, or held upright behind the "turn your phone" picture: the game
  // pauses and falls silent at once (nobody sees it play), and a hidden
  // page's save is written back; shown across again: it resumes.
  let away = false;
  const upright = () =>
    document.body.classList.contains('upright') || matchMedia('(orientation: portrait) and (pointer: coarse)').matches;
  const update = () => {
    const now = document.visibilityState === 'hidden' || upright();
    // (A change the game could not hear yet is told again on the next
    // event, and once it runs.)
    if (now !== away && call('vz_page_hidden', now ? 1 : 0)) away = now;
  };
  const hidden = () => {
    update();
    Module.vzSave.write();
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') hidden();
    else update();
  });
  window.addEventListener('pagehide', hidden);
  window.addEventListener('resize', update);
  Module.postRun = Module.postRun || [];
  Module.postRun.push(update);

  // The phone's back button is the game's back key: the page keeps one
  // entry of its own in the history, and a back takes that entry, not
  // the page.
  history.replaceState({ vz: 'base' }, '');
  history.pushState({ vz: 'game' }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ vz: 'game' }, '');
    call('vz_page_back');
  });

  // The phone's safe area (notch, rounded corners, home bar), in the
  // canvas's device pixels.
  const probe = document.getElementById('safe-area');
  const safeArea = () => {
    if (!probe) return;
    const s = getComputedStyle(probe);
    const r = window.devicePixelRatio || 1;
    const px = (v) => Math.round((parseFloat(v) || 0) * r);
    call('vz_page_safe_area', px(s.paddingLeft), px(s.paddingTop), px(s.paddingRight), px(s.paddingBottom));
  };
  window.addEventListener('resize', safeArea);
  Module.postRun = Module.postRun || [];
  Module.postRun.push(safeArea);

  // Browsers keep sound and full screen for a page until the player has
  // touched it: both are asked for on the first touches.
  const firstTouch = () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended' && document.visibilityState === 'visible') audio.resume();
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen && matchMedia('(pointer: coarse)').matches) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    }
  };
  window.addEventListener('pointerdown', firstTouch, { capture: true });
  window.addEventListener('touchend', firstTouch, { capture: true });

  // Nothing of the page scrolls, zooms or selects under the fingers.
  for (const type of ['touchmove', 'gesturestart', 'contextmenu'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  // Everything the game fetches is kept for playing offline.
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('vorazavivo: no offline copy: ' + e));
})();
