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

// The save folder lives in the browser's storage (IndexedDB). It is read
// back before the game starts, and written back after every change the
// game commits and whenever the page is hidden: a phone may end a hidden
// page at any moment, and a write started then may not finish.
Module.vzSave = {
  busy: false,
  again: false,
  written: 0,  // write-backs finished, for the page's tests
  write() {
    this.putNow();
    if (this.busy) {
      this.again = true;
      return;
    }
    this.busy = true;
    FS.syncfs(false, (err) => {
      this.busy = false;
      if (err) console.error('vorazavivo: the save could not be written to the browser storage: ' + err);
      else this.written++;
      if (this.again) {
        this.again = false;
        this.write();
      }
    });
  },
  // A full write-back (FS.syncfs) walks what the storage holds before it
  // writes, one request after another, and each answer waits for the
  // page's next free moment: behind slow frames that took more than half
  // a second, and a tab closed meanwhile lost the change. So every file of
  // the folder, as it is now, is first put in the storage in one
  // transaction, committed at once, in the entries the full write-back
  // keeps (which then finds them current); that one also removes what the
  // game deleted.
  putNow() {
    const db = IDBFS.dbs['/save'];
    if (!db) return;  // not opened yet: the full write-back opens it
    try {
      const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      tx.onerror = (e) => {
        console.error('vorazavivo: the save could not be written to the browser storage: ' + e.target.error);
        e.preventDefault();
      };
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const path = dir + '/' + name;
          const stat = FS.stat(path);
          if (FS.isDir(stat.mode)) {
            store.put({ timestamp: stat.mtime, mode: stat.mode }, path);
            walk(path);
          } else if (FS.isFile(stat.mode)) {
            const contents = FS.readFile(path);
            store.put({ timestamp: stat.mtime, mode: stat.mode, contents }, path);
          }
        }
      };
      walk('/save');
      if (tx.commit) tx.commit();
    } catch (e) {
      console.error('vorazavivo: the save could not be written to the browser storage: ' + e);
    }
  },
};
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('vz-save');
  FS.syncfs(true, (err) => {
    if (err) console.error('vorazavivo: the save could not be read from the browser storage: ' + err);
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
  const call = (name, ...args) => {
    const f = Module['_' + name];
    if (f && Module.calledRun) f(...args);
  };

  // Hidden: the game pauses and falls silent at once, and its save is
  // written back; shown again: it resumes.
  const hidden = () => {
    call('vz_page_hidden', 1);
    Module.vzSave.write();
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') hidden();
    else call('vz_page_hidden', 0);
  });
  window.addEventListener('pagehide', hidden);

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
