"""A headless Chromium driven over its DevTools protocol through a pipe (no sockets, no
packages): start it, open a page, send commands, wait for what the page shows."""

import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


class Browser:
    """Chromium with --remote-debugging-pipe: commands go in on its fd 3 and answers and
    events come out on its fd 4, each a JSON text ended by a NUL byte."""

    def __init__(self, executable, downloads=None):
        self.profile = tempfile.mkdtemp(prefix="plandor-chromium-")
        args = [executable, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-dev-shm-usage",
                "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
                "--window-size=1400,1100", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        to_browser, self._command_fd = os.pipe()
        self._answer_fd, from_browser = os.pipe()

        def give_pipes():
            os.dup2(to_browser, 3)
            os.dup2(from_browser, 4)

        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=give_pipes, close_fds=False)
        os.close(to_browser)
        os.close(from_browser)
        self._next_id = 0
        self._answers = {}
        self.events = []
        self.console = []
        self._lock = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.session = None

    def _read(self):
        buffer = b""
        while True:
            try:
                chunk = os.read(self._answer_fd, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                with self._lock:
                    self._answers[None] = {"error": "the browser closed its pipe"}
                    self._lock.notify_all()
                return
            buffer += chunk
            while b"\0" in buffer:
                text, buffer = buffer.split(b"\0", 1)
                message = json.loads(text)
                with self._lock:
                    if "id" in message:
                        self._answers[message["id"]] = message
                    else:
                        self.events.append(message)
                        if message.get("method") == "Runtime.consoleAPICalled":
                            args = message["params"].get("args", [])
                            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
                        if message.get("method") == "Runtime.exceptionThrown":
                            details = message["params"]["exceptionDetails"]
                            self.console.append("exception: " + json.dumps(details.get("exception", details))[:500])
                    self._lock.notify_all()

    def send(self, method, params=None, session=True, timeout=30):
        """Sends one command (to the page's session unless session is False) and returns its
        result; raises on an error answer or when none comes within timeout seconds."""
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session and self.session is not None:
            message["sessionId"] = self.session
        os.write(self._command_fd, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while ident not in self._answers:
                if None in self._answers:
                    raise RuntimeError(self._answers[None]["error"])
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(method + " got no answer")
                self._lock.wait(left)
            answer = self._answers.pop(ident)
        if "error" in answer:
            raise RuntimeError(method + ": " + json.dumps(answer["error"]))
        return answer.get("result", {})

    def open_page(self):
        """Attaches to the first page and turns on what the tests read from it."""
        targets = self.send("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.send("Target.attachToTarget", {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page.enable", "Runtime.enable", "Performance.enable"):
            self.send(domain)

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression in the page (promises are awaited)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            raise RuntimeError("page: " + json.dumps(result["exceptionDetails"])[:800])
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20, what=None):
        """Waits until the expression is truthy in the page; returns its value. Raises with
        what it waited for when the deadline passes."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("waited in vain for " + (what or expression) + "\nconsole:\n" +
                                   "\n".join(self.console[-20:]))
            # Looks again at the page's next frame: the page is asked, no time is guessed.
            self.evaluate("new Promise(r => requestAnimationFrame(() => r(1)))")

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=5)
        except (RuntimeError, TimeoutError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._command_fd)
        shutil.rmtree(self.profile, ignore_errors=True)
