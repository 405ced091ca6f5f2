"""The page in Debian's headless Chromium (chromium-driver, python3-selenium):
the pair typed, the values of calc on the page field by field, b changed
and eps_bet with it, z = 5 refused at its field in German, Geo.Dat
downloaded and read by show, the drawing with both wheels, the load form's
S_H as load gives it, with a material chosen and with the
scuffing safeties of a line that gives the oil temperature, the keyboard alone; the round trip from a keystroke
to the redrawn drawing measured and printed.

    browser_test.py KALDEROX_CLI [--screenshot FILE]
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from serve_fixture import Server

CLI = sys.argv.pop(1)
SCREENSHOT = None
if "--screenshot" in sys.argv:
    i = sys.argv.index("--screenshot")
    SCREENSHOT = sys.argv[i + 1]
    del sys.argv[i:i + 2]

PAIR = {"kind": "A", "z": [19, 47], "b": 30, "mn": 3, "alfa_n": 20, "beta": 12, "sum_x": 0.3, "way": 3,
        "ProfName": ["I", "I"], "tolerance": ["25 cd", "25 cd"]}
# The fields of the form as the screens order them, and what is typed.
TYPED = [("f-z1", "19"), ("f-z2", "47"), ("f-b", "30"), ("f-mn", "3"), ("f-alfa_n", "20"), ("f-beta", "12"),
         ("f-a", ""), ("f-sum_x", "0.3")]


def cli(*args, input=None):
    return subprocess.run([CLI, *args], input=input, capture_output=True, text=True)


def calc(case):
    return json.loads(cli("calc", input=json.dumps(case)).stdout)


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(CLI, "127.0.0.4")
        cls.downloads = tempfile.mkdtemp()
        o = webdriver.ChromeOptions()
        o.binary_location = shutil.which("chromium")
        for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                  "--window-size=1500,1400", "--lang=de"):
            o.add_argument(a)
        o.add_experimental_option("prefs", {"download.default_directory": cls.downloads,
                                            "download.prompt_for_download": False})
        cls.browser = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=o)
        cls.browser.get(cls.server.url)
        cls.wait_for(lambda b: b.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "1")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()
        shutil.rmtree(cls.downloads)

    @classmethod
    def wait_for(cls, cond, seconds=20):
        return WebDriverWait(cls.browser, seconds, poll_frequency=0.01).until(cond)

    def field(self, id):
        return self.browser.find_element(By.ID, id)

    def computed(self):
        return int(self.browser.find_element(By.TAG_NAME, "body").get_attribute("data-computed") or 0)

    def type_into(self, id, text, wait=True):
        """Types `text` into the field (its old text removed) and waits for
        the page to have computed what it shows."""
        f = self.field(id)
        f.send_keys(Keys.CONTROL, "a")
        f.send_keys(Keys.DELETE)
        if text:
            f.send_keys(text)
        if wait:
            self.settle()

    def settle(self):
        """Waits until no request of the page is outstanding."""
        self.wait_for(lambda b: b.execute_script("return document.body.dataset.answered == String(asked)"))

    def page_values(self):
        """Every value of the result pages: (key, wheel) -> its text."""
        cells = self.browser.execute_script(
            "return [...document.querySelectorAll('#results td[data-key]')].map("
            "c => [c.dataset.key, Number(c.dataset.wheel), c.textContent])")
        return {(k, w): t for k, w, t in cells}

    def assert_values_of_calc(self, result):
        values = self.page_values()
        self.assertGreater(len(values), 60)
        for (key, wheel), text in values.items():
            v = result[key]
            if isinstance(v, list):
                v = v[wheel - 1]
            if isinstance(v, str) or text == "–":
                self.assertEqual(text, v if v is not None else "–", key)
                continue
            decimals = len(text.split(".")[1]) if "." in text else 0
            self.assertLessEqual(abs(float(text) - v), 0.5 * 10 ** -decimals + 1e-9, (key, wheel, text, v))

    def test_1_typed_pair_shows_the_values_of_calc(self):
        Select(self.field("f-kind")).select_by_value("A")
        for id, text in TYPED:
            self.type_into(id, text)
        Select(self.field("f-way")).select_by_value("3")
        self.settle()
        self.assert_values_of_calc(calc(PAIR))
        # The values the pages compute from several, in the pages' order:
        # i = z2/z1, k·mn, x·mn of both wheels (from calc's k and x).
        cells = self.browser.execute_script(
            "return [...document.querySelectorAll('#results td[data-computed]')].map(c => c.textContent)")
        result = calc(PAIR)
        want = [47 / 19, result["k"] * 3] + [x * 3 for x in result["x"]]
        self.assertEqual(len(cells), len(want))
        for text, v in zip(cells, want):
            self.assertAlmostEqual(float(text), v, delta=0.5 * 10 ** -len(text.split(".")[1]) + 1e-9)

    def test_2_changed_b_changes_eps_bet(self):
        before = self.page_values()[("eps_bet", 0)]
        self.type_into("f-b", "40")
        after = self.page_values()[("eps_bet", 0)]
        self.assertNotEqual(before, after)
        self.assert_values_of_calc(calc(dict(PAIR, b=40)))
        self.type_into("f-b", "30")

    def test_3_z_5_refused_at_its_field(self):
        shown = self.page_values()
        self.type_into("f-z2", "5")
        verdict = calc(dict(PAIR, z=[19, 5]))["verdict"]
        self.assertEqual(self.field("f-z2-msg").text, verdict["message"])
        self.assertIn("Grenzzähnezahl", self.field("f-z2-msg").text)
        self.assertIn("refused", self.field("f-z2").get_attribute("class"))
        self.assertIn("stale", self.browser.find_element(By.TAG_NAME, "body").get_attribute("class"))
        self.assertEqual(self.page_values(), shown)  # the last good result kept
        self.type_into("f-z2", "47")
        self.assertNotIn("stale", self.browser.find_element(By.TAG_NAME, "body").get_attribute("class"))

    def test_4_downloaded_geo_dat_reads_with_show(self):
        self.browser.find_element(By.CSS_SELECTOR, '[data-download="geo_dat"]').click()
        path = os.path.join(self.downloads, "Geo.Dat")
        end = time.monotonic() + 10
        while not os.path.exists(path) and time.monotonic() < end:
            time.sleep(0.05)
        with tempfile.TemporaryDirectory() as d:
            own = os.path.join(d, "Geo.Dat")
            self.assertEqual(cli("calc", "--geo-dat", own, input=json.dumps(PAIR)).returncode, 0)
            shown = cli("show", path)
            self.assertEqual(shown.returncode, 0, shown.stderr)
            self.assertEqual(shown.stdout, cli("show", own).stdout)
        self.assertEqual(json.loads(shown.stdout)["z"], [19, 47])

    def test_5_drawing_has_both_wheels(self):
        widths = self.browser.execute_script(
            "return wheelOutlines(document.querySelector('#drawing svg')).map(p => p.getBBox().width)")
        # The outlines span the tip diameters of the two wheels (mm).
        da = calc(PAIR)["da"]
        self.assertEqual(len(widths), 2)
        for w, d in zip(sorted(widths), sorted(da)):
            self.assertAlmostEqual(w, d, delta=0.5)
        self.field("zoom-mesh").click()
        box = self.browser.execute_script("return document.querySelector('#drawing svg').getAttribute('viewBox')")
        self.assertLess(float(box.split()[2]), 226 / 2)
        self.field("zoom-all").click()

    def test_6_load_form_gives_the_S_H_of_load(self):
        self.field("load-compute").click()
        self.wait_for(lambda b: b.find_elements(By.CSS_SELECTOR, '#safeties td[data-key="S_H"]'))
        page = [c.text for c in self.browser.find_elements(By.CSS_SELECTOR, '#safeties td[data-key="S_H"]')]
        line = {"calc": PAIR, "T": 200, "n": 1500}
        load = json.loads(cli("load", input=json.dumps(line)).stdout)
        self.assertEqual(page, ["%.3f" % s for s in load["S_H"]])
        # It follows the pair once computed.
        self.type_into("f-b", "40")
        line["calc"] = dict(PAIR, b=40)
        want = ["%.3f" % s for s in json.loads(cli("load", input=json.dumps(line)).stdout)["S_H"]]
        self.wait_for(lambda b: [c.text for c in b.find_elements(By.CSS_SELECTOR, '#safeties td[data-key="S_H"]')] == want)
        self.type_into("f-b", "30")

    def load_cells(self, key):
        # Read in one go: the table is built anew by every answer.
        return self.browser.execute_script(
            "return [...document.querySelectorAll('#safeties td[data-key=\"%s\"]')].map(c => c.textContent)" % key)

    def test_6b_material_and_scuffing_as_load_gives_them(self):
        # Wheel 1 through-hardened of quality ME, wheel 2's roughness typed:
        # the line the page sends is the one load is given here.
        Select(self.field("l-material-name-1")).select_by_value("V")
        Select(self.field("l-material-quality-1")).select_by_value("ME")
        self.type_into("l-Rz_H-2", "2", wait=False)
        line = {"calc": PAIR, "T": 200, "n": 1500, "material": [{"name": "V", "quality": "ME"}, None],
                "Rz_H": [None, 2]}
        load = json.loads(cli("load", input=json.dumps(line)).stdout)
        want = ["%.3f" % s for s in load["S_H"]]
        self.field("load-compute").click()
        self.wait_for(lambda b: self.load_cells("S_H") == want)
        self.assertEqual(self.load_cells("S_intS"), [])  # no oil temperature: no scuffing
        # With the oil temperature (and the viscosity it needs) the scuffing
        # safeties of load, the ones below their minimum marked.
        for id, text in (("l-theta_oil", "90"), ("l-nu100", "19"), ("l-FZG_stage", "10"), ("l-theta_S", "400"),
                         ("l-S_Bmin", "6")):
            self.type_into(id, text, wait=False)
        line.update(theta_oil=90, nu100=19, FZG_stage=10, theta_S=400, S_Bmin=6)
        load = json.loads(cli("load", input=json.dumps(line)).stdout)
        self.assertTrue(load["ok"], load)
        self.field("load-compute").click()
        self.wait_for(lambda b: self.load_cells("S_intS") == ["%.3f" % load["S_intS"]])
        self.assertEqual(self.load_cells("S_B"), ["%.3f" % load["S_B"]])
        self.assertEqual(self.load_cells("S_H"), ["%.3f" % s for s in load["S_H"]])
        below = self.browser.find_element(By.CSS_SELECTOR, '#safeties td[data-key="S_B"]').get_attribute("class")
        self.assertEqual("below" in below, load["S_B"] < 6)
        below = self.browser.find_element(By.CSS_SELECTOR, '#safeties td[data-key="S_intS"]').get_attribute("class")
        self.assertEqual("below" in below, load["S_intS"] < 1.8)  # the default S_Smin

    def test_7_keyboard_alone(self):
        self.browser.execute_script("document.getElementById('f-kind').focus()")
        order = []
        for _ in range(9):
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
            order.append(self.browser.switch_to.active_element.get_attribute("id"))
        self.assertEqual(order, [id for id, _ in TYPED] + ["f-way"])
        before = self.computed()
        self.field("f-b").send_keys(Keys.ENTER)
        self.wait_for(lambda b: self.computed() > before)

    def test_8_round_trip_measured(self):
        trips = []
        for i in range(20):
            f = self.field("f-b")
            f.send_keys(Keys.END, Keys.BACK_SPACE, "1" if i % 2 == 0 else "0")
            self.settle()
            trips.append(float(self.browser.execute_script("return document.body.dataset.roundTrip")))
        print("\nround trip keystroke -> redrawn SVG: median %.1f ms, max %.1f ms (%d keystrokes)"
              % (statistics.median(trips), max(trips), len(trips)))
        if SCREENSHOT:
            self.type_into("f-b", "30")
            # The whole page, the load form and its safeties at its foot.
            height = self.browser.execute_script("return document.documentElement.scrollHeight")
            self.browser.set_window_size(1500, height + 140)
            self.settle()
            self.browser.save_screenshot(SCREENSHOT)


if __name__ == "__main__":
    unittest.main(verbosity=2)
