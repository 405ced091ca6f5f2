#!/usr/bin/env python3
"""Writes the fixed input of load's golden outputs (tests/golden/load_cases.jsonl):
the documented examples; external pairs given directly over the ranges of
the load data (materials by name and by object, grades and given
deviations, method C in every arrangement and modification, given
factors, editions, power instead of torque, the other wheel loaded);
rings cut by a pinion-type cutter; pairs given as calc cases; planetary
stages; and lines refused at every step (JSON, input of every kind,
geometry, the calc chain, a missing Geo.Dat, the load layer). Run once; the
file it wrote is kept, so the golden outputs never depend on this script."""
import json
import math
import random

random.seed(25)
MATERIALS = ["Eh", "IF", "NT", "NV", "V", "St", "GGG", "GGG-F", "GG"]
GROUPS = ["case-hardened", "through-hardened", "normalized", "induction-hardened", "nitrided",
          "nitrocarburized", "nodular-iron", "ferritic-nodular-iron", "grey-iron"]
MODS = ["none", "correction", "correction+crowning", "crowning", "end-relief"]
out = []


def r(lo, hi, nd=3):
    return round(random.uniform(lo, hi), nd)


def external_mesh(spur=False):
    z1, z2 = random.randint(14, 40), random.randint(20, 120)
    mn, beta = r(1, 8, 3), 0.0 if spur else r(5, 30, 2)
    x1 = r(-0.2, 0.6)
    x2 = r(-0.4, 0.4)
    an = random.choice([20, 20, 20, 17.5, 22.5, 25])
    at = math.atan(math.tan(math.radians(an)) / math.cos(math.radians(beta)))
    inv = math.tan(at) - at
    invw = inv + 2 * (x1 + x2) * math.tan(math.radians(an)) / (z1 + z2)
    aw = at
    for _ in range(60):
        aw -= (math.tan(aw) - aw - invw) / (math.tan(aw) ** 2)
    mt = mn / math.cos(math.radians(beta))
    a = (z1 + z2) * mt / 2 * math.cos(at) / math.cos(aw)
    da = [round(z * mt + 2 * mn * (1 + x), 4) for z, x in ((z1, x1), (z2, x2))]
    b = r(10, 80, 1)
    m = {"mn": mn, "alpha_n": an, "beta": beta, "a": round(a, 6), "z": [z1, z2], "x": [x1, x2],
         "b": b if random.random() < 0.7 else [b, round(b + r(0, 5, 1), 1)], "da": da}
    if random.random() < 0.5:
        m["hfP"] = random.choice([1.25, 1.3, 1.4])
        m["rhofP"] = random.choice([0.25, 0.3, 0.38])
    if random.random() < 0.2:
        m["df"] = [round(z * mt - 2 * mn * (1.25 - x), 4) for z, x in ((z1, x1), (z2, x2))]
    if random.random() < 0.1:
        m["spr"] = 0.02
    return m


def internal_mesh():
    z1, z2 = random.randint(15, 35), -random.randint(60, 120)
    mn, beta = r(1, 5, 3), random.choice([0.0, 0.0, r(5, 20, 2)])
    mt = mn / math.cos(math.radians(beta))
    a = (z1 + z2) * mt / 2
    da = [round(z1 * mt + 2 * mn, 4), round(z2 * mt + 2 * mn, 4)]
    return {"mn": mn, "alpha_n": 20, "beta": beta, "a": round(a, 6), "z": [z1, z2], "x": [0, 0],
            "b": r(15, 60, 1), "da": da, "hfP": 1.25, "rhofP": 0.25,
            "z0": [0, random.randint(18, 40)], "x0": [0, r(-0.1, 0.2)], "rho_a0": [0, r(0.15, 0.35)]}


def material():
    k = random.random()
    if k < 0.4:
        return random.choice(MATERIALS)
    if k < 0.7:
        return {"name": random.choice(MATERIALS), "quality": random.choice(["ML", "MQ", "ME"])}
    g = random.choice(GROUPS)
    m = {"group": g, "sigma_Hlim": r(400, 1600, 0), "sigma_Flim": r(150, 500, 0),
         "E": random.choice([206000, 210000, 170000]), "nu": 0.3, "rho": 7.83e-6}
    if random.random() < 0.3:
        m["HB"] = r(150, 350, 0)
    if random.random() < 0.9:
        m.update({"sigma_02": r(500, 900, 0), "sigma_B": r(900, 1300, 0)})
    if random.random() < 0.2:
        m["life"] = random.choice(["normal", "optimum"])
    if random.random() < 0.1:
        m["limited_pitting"] = True
    return m


def load_keys(line):
    if random.random() < 0.15:
        line["P"] = r(5, 300, 1)
    else:
        line["T"] = r(50, 1500, 1)
    line["n"] = r(100, 6000, 0)
    if random.random() < 0.15:
        line["wheel"] = 2
    if random.random() < 0.6:
        line["K_A"] = random.choice([1.0, 1.1, 1.25, 1.5])
    if random.random() < 0.3:
        line["K_gamma"] = r(1, 1.2, 2)
    if random.random() < 0.5:
        line["L_h"] = random.choice([1000, 5000, 20000, 100000])
    if random.random() < 0.4:
        line["S_Hmin"], line["S_Fmin"] = r(1, 1.3, 2), r(1.2, 2, 2)
    if random.random() < 0.5:
        line["nu40"] = random.choice([46, 100, 150, 220, 320])
    m = random.random()
    if m < 0.3:
        line["material"] = material()
    elif m < 0.7:
        line["material"] = [material(), material()]
    q = random.random()
    if q < 0.4:
        line["Q"] = random.randint(3, 10)
    elif q < 0.7:
        line["Q"] = [random.randint(3, 10), random.randint(3, 10)]
    elif q < 0.8:
        line["Q"] = 0
        line["f_pt"] = [r(3, 15, 1), r(3, 15, 1)]
        line["f_falpha"] = [r(3, 15, 1), r(3, 15, 1)]
        line["f_Hbeta"] = [r(5, 20, 1), r(5, 20, 1)]
    if random.random() < 0.3:
        line["Rz_H"] = [r(1, 6, 1), r(1, 6, 1)]
        line["Rz_F"] = r(5, 20, 1)
    k = random.random()
    if k < 0.3:
        c = {"l": r(100, 400, 0), "s": r(0, 60, 0), "dsh": r(30, 80, 0),
             "arrangement": random.choice("abcde")}
        if random.random() < 0.3:
            c["modification"] = random.choice(MODS)
            if c["modification"] != "none" and random.random() < 0.5:
                c["f_sh"] = r(2, 10, 1)
        if random.random() < 0.2:
            c["contact_pattern"] = True
        if random.random() < 0.2:
            c["stiffening"] = random.random() < 0.5
        if random.random() < 0.2:
            c["k"] = r(40, 100, 0)
        if random.random() < 0.1:
            c["K_prime"] = r(-1, 1, 2)
        line["method_C"] = c
    elif k < 0.45:
        line["method_C"] = False
        line["K_Hbeta"] = r(1.05, 1.8, 3)
    elif k < 0.55:
        line["K_Hbeta"] = r(1.05, 1.8, 3)
    for key, lo, hi in (("K_V", 1.0, 1.4), ("K_Halpha", 1.0, 1.3), ("K_Fbeta", 1.0, 1.5),
                        ("K_Falpha", 1.0, 1.3), ("C_a", 5, 40), ("C_R", 0.6, 1), ("b_s", 0.2, 1),
                        ("c_prime", 10, 16), ("v_ZV", 1, 20)):
        if random.random() < 0.06:
            line[key] = r(lo, hi, 3)
    if random.random() < 0.1:
        line["Z_W"] = [1.0, r(1, 1.2, 3)]
    if random.random() < 0.05:
        line["Y_M"] = 0.7
    if random.random() < 0.05:
        line["N_L"] = [1e6, 3e6]
    if random.random() < 0.08 and "mesh" in line:
        line["rim"] = [round(line["mesh"]["da"][0] * r(0.3, 0.6), 1), 0]
    if random.random() < 0.2:
        e = {}
        for key, vals in (("Z_beta", ["2006", "1996"]), ("Y_beta", ["2006", "cos3"]),
                          ("f_Hbeta", ["1995", "2013"]), ("f_Hbeta_mesh", ["rss", "larger"]),
                          ("K_Halpha_f", ["max", "f_pb"]), ("F_betax_correction", ["2008", "2006", "sum"])):
            if random.random() < 0.4:
                e[key] = random.choice(vals)
        if random.random() < 0.3:
            e["round_f_pb"] = False
        if random.random() < 0.3:
            e["K_gamma_method_C"] = False
        line["edition"] = e
    if random.random() < 0.15:
        line["capacity"] = False
    return line


def calc_case():
    if random.random() < 0.75:
        c = {"kind": "A", "z": [random.randint(14, 40), random.randint(20, 120)], "b": r(10, 60, 1),
             "mn": r(1, 6, 3), "alfa_n": 20, "beta": random.choice([0, r(8, 25, 2)]),
             "sum_x": r(-0.2, 0.8, 2), "way": random.randint(1, 5)}
    else:
        c = {"kind": "I", "z": [random.randint(14, 30), random.randint(60, 120)], "b": r(10, 60, 1),
             "mn": r(1, 6, 3), "alfa_n": 20, "beta": random.choice([0, r(8, 20, 2)]),
             "sum_x": r(-0.6, 0.2, 2), "way": random.randint(1, 3)}
    if c["way"] <= 2:
        c["x"] = r(-0.2, 0.5, 3)
    c["ProfName"] = [random.choice(["I", "II", "III", "IV"]), random.choice(["I", "II", "III", "IV"])]
    c["tolerance"] = ["%d %s" % (random.randint(24, 28), random.choice(["cd", "d", "e", "f"])),
                      "%d %s" % (random.randint(24, 28), random.choice(["cd", "d", "e", "h"]))]
    return c


def emit(obj):
    out.append(json.dumps(obj, separators=(",", ":")))


with open("docs/examples/load-helical-method-c.jsonl") as f:
    base_mesh = json.loads(f.readline())
for name in ("load-helical-method-c", "load-planetary-stage", "load-helical-khbeta-given"):
    with open("docs/examples/%s.jsonl" % name) as f:
        out.append(f.readline().rstrip("\n"))

for k in range(160):
    emit(load_keys({"mesh": external_mesh(spur=k % 4 == 0)}))
for k in range(40):
    line = load_keys({"mesh": internal_mesh()})
    line.pop("rim", None)
    if random.random() < 0.3:
        line["rim"] = [0, round(abs(line["mesh"]["da"][1]) + r(30, 80, 0), 0)]
    emit(line)
for k in range(40):
    line = load_keys({"calc": calc_case()})
    if line["calc"]["kind"] == "I":
        line["z0"] = [0, random.randint(18, 40)]
        line["rho_a0"] = [0, 0.25]
    emit(line)
for k in range(30):
    zs, zp = random.randint(15, 30), random.randint(18, 40)
    zr = -(zs + 2 * zp)
    mn, b = r(1.5, 4, 3), r(20, 60, 1)
    a = (zs + zp) * mn / 2
    sun = {"mn": mn, "alpha_n": 20, "a": a, "z": [zs, zp], "x": [0, 0], "b": b,
           "da": [zs * mn + 2 * mn, zp * mn + 2 * mn]}
    ring = {"mn": mn, "alpha_n": 20, "a": -a, "z": [zp, zr], "x": [0, 0], "b": b,
            "da": [zp * mn + 2 * mn, zr * mn + 2 * mn]}
    line = {"meshes": [{"mesh": sun, "role": ["sun", "planet"]},
                       {"mesh": ring, "role": ["planet", "ring"], "z0": [0, random.randint(20, 30)],
                        "rho_a0": [0, 0.25]}],
            "planets": random.randint(2, 5), "wheel": random.choice(["sun", "ring", "sun"]),
            "T": r(50, 800, 1), "n": r(500, 3000, 0)}
    if random.random() < 0.5:
        line["n_carrier"] = r(-300, 0, 0)
    if random.random() < 0.6:
        line["largest_K_V"] = True
    if random.random() < 0.5:
        line["K_Hbeta"] = r(1.1, 1.5, 2)
    if random.random() < 0.3:
        line["material"] = random.choice(MATERIALS)
    if random.random() < 0.3:
        line["meshes"][1]["Q"] = random.randint(5, 9)
    emit(line)

# Refused lines: one change each to the documented example.
BAD = [
    ("S_Hmin", -1), ("S_Fmin", 0), ("T", -5), ("T", 0), ("n", 0), ("K_A", 0), ("K_gamma", -1),
    ("L_h", 0), ("nu40", 0), ("Q", 13), ("Q", -1), ("Q", 2.5), ("Q", [6]), ("Q", [6, 7, 8]),
    ("wheel", 3), ("wheel", "moon"), ("planets", 0), ("planets", 101), ("Rz_H", -1), ("Rz_F", "x"),
    ("material", "Stahl"), ("material", {"group": "wood"}), ("material", {"name": "Eh", "quality": "MX"}),
    ("material", {"name": "Eh", "sigma_Hlim": -10}), ("material", {"group": "nitrided"}),
    ("method_C", {"l": 0, "s": 20, "dsh": 50}), ("method_C", {"l": 200, "s": 20, "dsh": 50, "arrangement": "f"}),
    ("method_C", {"l": 200, "s": 20, "dsh": 0}), ("method_C", {"l": 200, "modification": "twist"}),
    ("method_C", {"l": 200, "k": 0}), ("method_C", False), ("method_C", "yes"),
    ("K_V", 0.5), ("K_Hbeta", 0.9), ("K_Halpha", -1), ("C_a", -3), ("f_pt", [-1, 5]),
    ("edition", {"Z_beta": "2020"}), ("edition", {"colour": "red"}), ("capacity", 1),
    ("unknown_key", 1), ("n_carrier", "fast"), ("N_L", [0, 1e6]), ("Y_M", 2),
    ("z0", [0, 25]), ("rim", [-5, 0]), ("s_Fn", [2, 2]),
]
for key, value in BAD:
    line = json.loads(json.dumps(base_mesh))
    line[key] = value
    emit(line)
for mutate in (
        lambda l: l.pop("T"),
        lambda l: l.pop("n"),
        lambda l: l.update({"P": 100}),
        lambda l: l.pop("mesh"),
        lambda l: l.update({"calc": calc_case()}),
        lambda l: l.update({"geo_dat": "missing/Geo.Dat"}) or l.pop("mesh"),
        lambda l: l["mesh"].update({"z": [21, 0]}),
        lambda l: l["mesh"].update({"mn": -4}),
        lambda l: l["mesh"].update({"a": 120}),
        lambda l: l["mesh"].update({"da": [80, 250.725179]}),
        lambda l: l["mesh"].update({"z": [-21, 59]}),
        lambda l: l["mesh"].update({"alpha_n": 60}),
        lambda l: l["mesh"].update({"beta": 95}),
        lambda l: l["mesh"].update({"b": 0}),
        lambda l: l["mesh"].update({"x": [-1.5, -0.2]}),
        lambda l: l["mesh"].update({"rhofP": 0.9, "hfP": 1.6}),
        lambda l: l["mesh"].update({"colour": "red"}),
        lambda l: l["mesh"].pop("da"),
        lambda l: l.update({"Q": 0}),
        lambda l: l.update({"T": 1e9}),
):
    line = json.loads(json.dumps(base_mesh))
    mutate(line)
    emit(line)
# A ring without its cutter, a calc case the chain refuses, a stage with a
# refused mesh, a stage whose loaded wheel is named by no mesh.
ring = internal_mesh()
for k in ("z0", "x0", "rho_a0"):
    ring.pop(k)
emit({"mesh": ring, "T": 200, "n": 1500})
emit({"calc": {"kind": "A", "z": [7, 9], "b": 10, "mn": 2, "alfa_n": 20, "beta": 0, "sum_x": -3, "way": 1,
               "ProfName": ["I", "I"], "tolerance": ["25 cd", "26 h"]}, "T": 100, "n": 1000})
emit({"meshes": [{"mesh": external_mesh()}, {"mesh": {"mn": 2}}], "T": 100, "n": 1000})
emit({"meshes": [{"mesh": external_mesh(), "role": ["sun", "planet"]}], "planets": 3, "wheel": "ring",
      "T": 100, "n": 1000})
emit({"meshes": [], "T": 100, "n": 1000})
for text in ('{"T": 100,', '[1, 2]', '"mesh"', '{"T": 1, "T": 2, "n": 1}', '{}', 'null',
             '{"mesh": {"mn": 2, "mn": 3}, "T": 1, "n": 1}', '{"T": "12 Nm", "n": 1}'):
    out.append(text)

with open("tests/golden/load_cases.jsonl", "w") as f:
    f.write("\n".join(out) + "\n")
print(len(out), "lines")
