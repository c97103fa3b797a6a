// The page around the program: the canvas at the largest whole scale that fits, the wait
// the program's host yields in, the sound, the working folder in the browser's storage,
// and the buttons that open files into it and download files from it.
'use strict';

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', {alpha: false});
const stage = document.getElementById('stage');
const statusText = document.getElementById('status');
const fileList = document.getElementById('files');

function Say(text) {
    statusText.textContent = text;
}

// The screen at the largest whole multiple of its size, in device pixels, that fits the
// stage; centred. A stage smaller than the screen shows it at its own size.
function PlaceCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = stage.clientWidth * ratio;
    const height = stage.clientHeight * ratio;
    const scale = Math.max(1, Math.floor(Math.min(width / canvas.width, height / canvas.height)));
    const cssWidth = canvas.width * scale / ratio;
    const cssHeight = canvas.height * scale / ratio;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    canvas.style.left = Math.max(0, Math.floor((stage.clientWidth - cssWidth) / 2)) + 'px';
    canvas.style.top = Math.max(0, Math.floor((stage.clientHeight - cssHeight) / 2)) + 'px';
}
window.addEventListener('resize', PlaceCanvas);
PlaceCanvas();
canvas.addEventListener('contextmenu', event => event.preventDefault());
// A page that goes away writes what is still to be saved.
window.addEventListener('pagehide', () => storage.due !== null && (clearTimeout(storage.due), SaveNow()));
canvas.addEventListener('mousedown', () => canvas.focus());

// The saving of the working folder: a change to one of its files is written to the
// browser's storage shortly after, one write at a time.
const storage = {folder: '', due: null, running: false, again: false, saves: 0};

function SaveSoon() {
    if (storage.due !== null || storage.folder === '') {
        return;
    }
    Say('Saving…');
    document.body.dataset.storage = 'saving';
    storage.due = setTimeout(SaveNow, 100);
}

function SaveNow() {
    storage.due = null;
    if (storage.running) {
        storage.again = true;
        return;
    }
    storage.running = true;
    Module.FS.syncfs(false, error => {
        storage.running = false;
        if (storage.again) {
            storage.again = false;
            SaveSoon();
            return;
        }
        storage.saves += 1;
        document.body.dataset.storage = error ? 'failed' : 'saved';
        Say(error ? 'Not saved in this browser: ' + error : 'Saved in this browser');
        ListFiles();
    });
}

function InFolder(path) {
    return storage.folder !== '' && path.startsWith(storage.folder + '/');
}

function Absolute(path) {
    return path.startsWith('/') ? path : Module.FS.cwd() + '/' + path;
}

function ListFiles() {
    const FS = Module.FS;
    const chosen = fileList.value;
    fileList.textContent = '';
    for (const name of FS.readdir(storage.folder).sort()) {
        if (name === '.' || name === '..' || !FS.isFile(FS.stat(storage.folder + '/' + name).mode)) {
            continue;
        }
        const option = document.createElement('option');
        option.value = option.textContent = name;
        fileList.appendChild(option);
    }
    if (chosen) {
        fileList.value = chosen;
    }
}

var Module = {
    canvas: canvas,
    print: text => console.log(text),
    printErr: text => console.warn(text),

    // Waits ms milliseconds or until an input event wakes the program, whichever is first;
    // 0 only lets the page have its turn.
    plandorWaitFor(ms, resume) {
        let done = false;
        let timer = null;
        const finish = () => {
            if (done) {
                return;
            }
            done = true;
            if (timer !== null) {
                clearTimeout(timer);
            }
            Module.plandorWake = null;
            resume();
        };
        Module.plandorWake = () => Promise.resolve().then(finish);
        if (ms <= 0) {
            const channel = new MessageChannel();
            channel.port1.onmessage = finish;
            channel.port2.postMessage(0);
        } else {
            timer = setTimeout(finish, ms);
        }
    },
    plandorWake: null,

    plandorPut(pixels, x, y, w, h) {
        const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, canvas.width * canvas.height * 4);
        context.putImageData(new ImageData(bytes, canvas.width, canvas.height), 0, 0, x, y, w, h);
        if (!Module.plandorFirstFrameMs) {
            Module.plandorFirstFrameMs = performance.now();
            Say('');
        }
    },
    plandorPointer: {visible: false, x: -1, y: -1},
    plandorScreenSource: null,

    // The screen without the pointer, as a canvas of its own.
    plandorScreenCanvas() {
        const source = Module.plandorScreenSource;
        const shot = document.createElement('canvas');
        shot.width = canvas.width;
        shot.height = canvas.height;
        const image = shot.getContext('2d').createImageData(shot.width, shot.height);
        const colours = new Uint32Array(Module.HEAPU8.buffer, source.colours, 16);
        const indices = Module.HEAPU8.subarray(source.indices, source.indices + shot.width * shot.height);
        const out = new Uint32Array(image.data.buffer);
        for (let i = 0; i < indices.length; ++i) {
            out[i] = colours[indices[i] & 15];
        }
        shot.getContext('2d').putImageData(image, 0, 0);
        return shot;
    },
    plandorScreenshot() {
        if (!Module.plandorScreenSource) {
            return;
        }
        Module.plandorScreenCanvas().toBlob(blob => Offer(blob, 'plandor.png'));
    },

    plandorFullScreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else {
            stage.requestFullscreen().catch(() => {});
        }
    },

    // A square wave; nothing while more than a second of sound is still to come.
    plandorTone(frequency, seconds) {
        const AudioContext = window.AudioContext || window.webkitAudioContext;
        if (!AudioContext) {
            return;
        }
        if (!Module.plandorAudio) {
            Module.plandorAudio = {context: new AudioContext(), end: 0};
        }
        const audio = Module.plandorAudio;
        if (audio.context.state === 'suspended') {
            audio.context.resume();  // allowed once the user has pressed a key or a button
        }
        const now = audio.context.currentTime;
        if (audio.end - now > 1) {
            return;
        }
        const start = Math.max(now, audio.end);
        const oscillator = audio.context.createOscillator();
        const gain = audio.context.createGain();
        oscillator.type = 'square';
        oscillator.frequency.value = frequency;
        gain.gain.value = 0.1;
        oscillator.connect(gain).connect(audio.context.destination);
        oscillator.start(start);
        oscillator.stop(start + seconds);
        audio.end = start + seconds;
    },

    // The working folder from the browser's storage; its changes are saved back.
    plandorMountStorage(folder) {
        const FS = Module.FS;
        FS.mkdir(folder);
        FS.mount(IDBFS, {}, folder);
        storage.folder = folder;
        // Every change the program makes in the folder goes through these; each one asks
        // for a save, which comes once the program has finished its work and waits.
        const Watch = (name, paths) => {
            const original = FS[name];
            FS[name] = function () {
                const result = original.apply(this, arguments);
                if (paths(...arguments).some(InFolder)) {
                    SaveSoon();
                }
                return result;
            };
        };
        Watch('write', stream => [stream.path || '']);
        Watch('truncate', path => [typeof path === 'string' ? path : '']);
        Watch('ftruncate', fd => [(FS.getStream(fd) || {}).path || '']);
        Watch('unlink', path => [Absolute(path)]);
        Watch('rename', (from, to) => [Absolute(from), Absolute(to)]);
        Watch('rmdir', path => [Absolute(path)]);
        Watch('mkdir', path => [Absolute(path)]);
        return new Promise(resolve => FS.syncfs(true, error => {
            if (error) {
                Say('The files kept in this browser could not be read: ' + error);
            }
            FS.chdir(folder);
            ListFiles();
            resolve();
        }));
    },

    plandorEnded(status) {
        Say('PLANDOR has ended; reload the page to start again.');
    },
};

// A file handed to the user as a download.
function Offer(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// Files from the computer go into the working folder under their own names.
const upload = document.getElementById('upload');
document.getElementById('open').addEventListener('click', () => upload.click());
upload.addEventListener('change', async () => {
    for (const file of upload.files) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        Module.FS.writeFile(storage.folder + '/' + file.name.replace(/[\/\\]/g, '_'), bytes);
    }
    const count = upload.files.length;
    upload.value = '';
    ListFiles();
    SaveSoon();
    Say(count === 1 ? 'One file opened' : count + ' files opened');
    canvas.focus();
});

fileList.addEventListener('focus', () => storage.folder && ListFiles());
document.getElementById('download').addEventListener('click', () => {
    const name = fileList.value;
    if (!name) {
        return;
    }
    const bytes = Module.FS.readFile(storage.folder + '/' + name);
    Offer(new Blob([bytes], {type: 'application/octet-stream'}), name);
    canvas.focus();
});
document.getElementById('shot').addEventListener('click', () => {
    Module.plandorScreenshot();
    canvas.focus();
});
