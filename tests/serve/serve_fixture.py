"""A kalderox-cli serve of its own for a test: on 127.0.0.x, a free port,
ending by itself after `stop_after` seconds (and when the test ends)."""
import re
import subprocess
import time


class Server:
    def __init__(self, cli, address="127.0.0.2", timeout=10, stop_after=150):
        self.proc = subprocess.Popen(
            [cli, "serve", "--port", "0", "--listen", address, "--timeout", str(timeout),
             "--stop-after", str(stop_after)],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        m = re.search(r"http://([^/ ]+)/", line)
        if not m:
            raise RuntimeError("serve did not start: " + line + self.proc.stderr.read())
        self.hostport = m.group(1)
        self.url = "http://" + self.hostport + "/"
        self.host, port = self.hostport.rsplit(":", 1)
        self.port = int(port)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(5)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def calc_line(cli, case):
    """What `kalderox-cli calc` writes for the case (its one line)."""
    return subprocess.run([cli, "calc"], input=case, capture_output=True, text=True).stdout


def wait_until(cond, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if cond():
            return True
        time.sleep(0.05)
    return False
