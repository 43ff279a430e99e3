// The page around the game: the save in the browser's storage, one writer among tabs, the
// back button, sound after the first touch, the loading bar and the offline cache.
'use strict';

const saveFolder = '/home/web_user/.local/share/hexmosaic';
const loading = document.getElementById('loading');
const bar = document.getElementById('bar');
const loadingText = document.getElementById('text');

function showProgress(fraction) {
  bar.style.width = Math.round(Math.min(1, fraction) * 100) + '%';
}

function fail(text) {
  loading.style.display = '';
  loading.classList.add('failed');
  loadingText.textContent = text;
}

// The game logs on stderr as "12:00:00.000 level text"; errors go to the console as errors.
function logLine(text) {
  const plain = text.replace(/\x1b\[[0-9;]*m/g, '');
  const level = (plain.match(/^\S+ (\w+) /) || [])[1];
  if (level === 'error' || level === 'critical') console.error(plain);
  else if (level === 'warning') console.warn(plain);
  else console.log(plain);
}

// Copies the save to IndexedDB; a commit during a copy starts one more after it.
let writing = false;
let writeAgain = false;
function writeBack() {
  if (!ownsSave || !Module.FS) return;
  if (writing) { writeAgain = true; return; }
  writing = true;
  Module.FS.syncfs(false, (error) => {
    writing = false;
    if (error) console.error('the save could not be written to the browser storage', error);
    if (writeAgain) { writeAgain = false; writeBack(); }
  });
}

// Before the game starts: the save folder on IndexedDB, read in. A tab that is not the
// save's owner plays on a read-only copy, so it never overwrites the owner's progress.
function mountSave() {
  const FS = Module.FS;
  FS.mkdirTree(saveFolder);
  FS.mount(Module.IDBFS, {}, saveFolder);
  Module.addRunDependency('save');
  saveOwner.then(() => FS.syncfs(true, (error) => {
    if (error) console.warn('the saved game could not be read from the browser storage', error);
    if (!ownsSave) {
      for (const name of FS.readdir(saveFolder))
        if (name !== '.' && name !== '..') FS.chmod(saveFolder + '/' + name, 0o444);
      FS.chmod(saveFolder, 0o555);
      console.info('the game is open in another tab: this one does not save');
    }
    Module.removeRunDependency('save');
  }));
}

// The first tab of the game owns the save for as long as it is open; the game's files load
// while the browser answers.
let ownsSave = false;
const saveOwner = new Promise((decided) => {
  if (!navigator.locks) {
    ownsSave = true;
    decided();
    return;
  }
  navigator.locks.request('hexmosaic-save', { ifAvailable: true }, (lock) => {
    ownsSave = lock !== null;
    decided();
    return lock ? new Promise(() => {}) : undefined;
  });
});

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: [],
  hexWriteBack: writeBack,
  preRun: [mountSave],
  print: (text) => console.log(text),
  printErr: logLine,
  // "Downloading data... (12/34)" while the assets arrive.
  setStatus(text) {
    const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (parts) showProgress(0.1 + 0.8 * parts[1] / parts[2]);
  },
  onRuntimeInitialized() {
    showProgress(1);
  },
  // The game's first picture is on the screen.
  onFirstFrame() {
    window.hexFirstFrameAt = performance.now();
    loading.style.display = 'none';
    Module.canvas.focus();
    setTimeout(cacheForOffline, 1000);
  },
  onAbort() { fail('The game stopped. Reload the page to play again.'); },
  // The game quit (the back key on its home screen): leave the page as an app would close.
  onExit() { history.back(); },
};

// The browser's back (and a phone's back gesture) is the game's back key; an entry of our
// own keeps the page from being left.
history.pushState({ game: true }, '');
addEventListener('popstate', () => {
  if (Module._HexWebBack) Module._HexWebBack();
  history.pushState({ game: true }, '');
});

// Browsers start sound only after a touch, click or key.
function resumeSound() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state === 'suspended') context.resume();
}
for (const type of ['pointerdown', 'touchend', 'keydown'])
  addEventListener(type, resumeSound, { capture: true, passive: true });

// Write the save once more when the page goes to the background or away.
addEventListener('pagehide', writeBack);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') writeBack();
});

// No pinch, double-tap or scroll of the page itself.
for (const type of ['gesturestart', 'dblclick'])
  document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });

// The offline cache fills once the game runs, not while its files first arrive.
function cacheForOffline() {
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('offline cache unavailable', error));
}

function start() {
  showProgress(0.05);
  const script = document.createElement('script');
  script.src = 'hexmosaic.js';
  script.onerror = () => fail('The game could not be loaded. Check the connection and reload.');
  document.body.appendChild(script);
}

start();
