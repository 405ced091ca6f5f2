"""The server over HTTP without a browser: many clients at once, the caps
of the body, the guard of Host and Origin, malformed JSON, a path refused,
a client too slow to finish its request."""
import http.client
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

from serve_fixture import Server, calc_line

CLI = sys.argv.pop(1)
CASE = ('{"kind":"A","z":[19,47],"b":%s,"mn":3,"alfa_n":20,"beta":12,"sum_x":0.3,"way":3,'
        '"ProfName":["I","I"],"tolerance":["25 cd","25 cd"]}')


class Http(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(CLI, "127.0.0.2", timeout=1)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def post(self, path, body, headers=None):
        c = http.client.HTTPConnection(self.server.host, self.server.port, timeout=20)
        c.request("POST", path, body=body, headers=headers or {})
        r = c.getresponse()
        data = r.read()
        c.close()
        return r.status, data

    def test_parallel_requests_answered_as_calc(self):
        widths = [10 + i % 40 for i in range(200)]
        expected = {b: calc_line(CLI, CASE % b) for b in set(widths)}
        with ThreadPoolExecutor(200) as pool:
            answers = list(pool.map(lambda b: self.post("/api/calc", CASE % b), widths))
        for b, (status, body) in zip(widths, answers):
            self.assertEqual(status, 200)
            self.assertEqual(body.decode(), expected[b])

    def test_oversized_body_refused(self):
        status, _ = self.post("/api/calc", b" " * ((1 << 20) + 1))
        self.assertEqual(status, 413)
        status, body = self.post("/api/show", b"x" * (91 * 512 + 1))
        self.assertEqual(status, 413)

    def test_foreign_host_and_origin_refused(self):
        own = "http://" + self.server.hostport
        for headers in ({"Host": "evil.example:%d" % self.server.port},
                        {"Host": "127.0.0.1.evil.example"},
                        {"Origin": "http://evil.example"},
                        {"Origin": own + ".evil.example"}):
            status, body = self.post("/api/calc", CASE % 30, headers)
            self.assertEqual(status, 403, headers)
            self.assertIn("nicht", body.decode())
        status, _ = self.post("/api/calc", CASE % 30, {"Origin": own})
        self.assertEqual(status, 200)

    def test_malformed_json_answered_with_the_verdict(self):
        for text in ('{"kind":"A",', "[1,2", "kein JSON"):
            status, body = self.post("/api/calc", text)
            self.assertEqual(status, 200)
            self.assertEqual(body.decode(), calc_line(CLI, text))
            self.assertEqual(json.loads(body)["verdict"]["step"], "json")

    def test_path_of_the_machine_refused(self):
        status, body = self.post("/api/load", '{"geo_dat":"/etc/passwd","T":100,"n":1000}')
        v = json.loads(body)["verdict"]
        self.assertEqual((v["step"], v["value"]), ("geo_dat", "geo_dat"))
        self.assertIn("über HTTP wird keine Datei des Rechners gelesen", v["message"])

    def test_routes_answer_what_the_commands_write(self):
        case = CASE % 30
        with tempfile.TemporaryDirectory() as d:
            geo = os.path.join(d, "Geo.Dat")
            subprocess.run([CLI, "calc", "--geo-dat", geo], input=case.encode(), capture_output=True, check=True)
            with open(geo, "rb") as f:
                geo_dat = f.read()
            for fmt, args in (("svg", []), ("dxf", ["--wheel", "2"])):
                out = os.path.join(d, "z." + fmt)
                subprocess.run([CLI, "draw", geo, "-o", out, *args], check=True)
                with open(out, "rb") as f:
                    status, body = self.post("/api/draw?format=%s&wheel=%s" % (fmt, args[-1] if args else 1), case)
                    self.assertEqual((status, body), (200, f.read()), fmt)
            shown = subprocess.run([CLI, "show", geo], capture_output=True, check=True).stdout
        self.assertEqual(self.post("/api/geo_dat", case), (200, geo_dat))
        self.assertEqual(self.post("/api/show", geo_dat), (200, shown))
        status, body = self.post("/api/report", case)
        self.assertEqual((status, body[:5]), (200, b"%PDF-"))
        # A refused case, a damaged Geo.Dat, a format that is none.
        status, body = self.post("/api/geo_dat", case.replace('"z":[19,47]', '"z":[19,5]'))
        self.assertEqual((status, json.loads(body)["verdict"]["step"]), (422, "BasicGeometry"))
        status, body = self.post("/api/rows", case.replace('"z":[19,47]', '"z":[19,5]'))
        self.assertEqual((status, json.loads(body)["verdict"]["step"]), (422, "BasicGeometry"))
        status, body = self.post("/api/show", geo_dat[:100])
        self.assertEqual(status, 422)
        self.assertIn("Geo.Dat", json.loads(body)["error"])
        status, _ = self.post("/api/draw?format=png", case)
        self.assertEqual(status, 400)

    def test_client_sending_one_byte_a_second_cut_off(self):
        s = socket.create_connection((self.server.host, self.server.port))
        start = time.monotonic()
        request = b"POST /api/calc HTTP/1.1\r\nHost: " + self.server.hostport.encode() + b"\r\n"
        closed = False
        for byte in request:
            try:
                s.send(bytes([byte]))
                s.settimeout(1)
                if s.recv(100) == b"":
                    closed = True
                    break
            except socket.timeout:
                continue
            except OSError:
                closed = True
                break
        s.close()
        self.assertTrue(closed)
        self.assertLess(time.monotonic() - start, 4)


if __name__ == "__main__":
    unittest.main()
