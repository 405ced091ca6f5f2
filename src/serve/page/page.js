// The page of kalderox-cli serve: the entry of the pair as the screens
// have it (fields, labels, units and limits from /api/form), recomputed
// by /api/calc, /api/draw and /api/rows as the user types, the result pages, the
// mesh checks, the warnings and the load capacity by /api/load.
"use strict";

let table = null;          // /api/form
let lastGood = null;       // the last computed case: {text, result}
let asked = 0;             // the number of the newest request
let lastEdited = null;     // the input typed in last
let fullView = null;       // the drawing's own viewBox
let loadShown = false;
let loadAsked = 0;     // the load capacity computed once: kept up to date
const timing = { typed: 0, drawn: 0 };  // the round trip of the last keystroke

const $ = (s) => document.querySelector(s);
const el = (tag, attrs = {}, text = "") => {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (text) e.textContent = text;
  return e;
};

// The example pair the page opens with.
const kStart = { kind: "A", z: ["19", "47"], b: "30", mn: "3", alfa_n: "20", beta: "12", a: "", sum_x: "0.3",
                 way: "3", x: "", ProfName: ["I", "I"], tolerance: ["25 cd", "25 cd"], dM: ["", ""] };

function wheelName(w) { return table.wheel + " " + w; }

function inputId(key, wheel) { return "f-" + key + (wheel ? wheel : ""); }

// A row of the form: label, symbol, field, unit, limits, message.
function formRow(parent, id, label, symbol, unit, field) {
  const row = el("div", { class: "row" });
  const l = el("label", { for: id }, label);
  row.append(l, el("span", { class: "sym" }, symbol), field, el("span", { class: "unit" }, unit),
             el("span", { class: "limit" }), el("span", { class: "msg", id: id + "-msg", "aria-live": "polite" }));
  parent.append(row);
  return row;
}

function textField(id, key, wheel, value) {
  const f = el("input", { id, type: "text", inputmode: "decimal", "data-key": key, "data-wheel": wheel, size: 10 });
  f.value = value;
  return f;
}

function buildForm() {
  const basic = $("#basic");
  for (const f of table.form) {
    const id = inputId(f.key, f.wheel);
    const start = f.wheel ? kStart[f.key][f.wheel - 1] : kStart[f.key];
    formRow(basic, id, f.label, f.symbol, f.unit, textField(id, f.key, f.wheel, start)).dataset.limits =
        JSON.stringify(f.limits);
  }
  for (const k of table.kinds) $("#f-kind").append(el("option", { value: k.value }, k.text + " (" + k.value + ")"));
  $("#f-kind").value = kStart.kind;

  const shift = $("#shift");
  const way = el("select", { id: "f-way", "data-key": "way" });
  formRow(shift, "f-way", "Aufteilung", "", "", way);
  const x = textField("f-x", "x", 0, kStart.x);
  const xRow = formRow(shift, "f-x", "Profilverschiebungsfaktor des gewählten Rades", "x", "-", x);
  xRow.querySelector(".limit").textContent = table.ways.x.text;
  xRow.id = "x-row";

  const profiles = $("#profiles");
  profiles.querySelector("legend").textContent = table.profiles.title;
  for (const w of [1, 2]) {
    const p = el("select", { id: inputId("ProfName", w), "data-key": "ProfName", "data-wheel": w });
    for (const m of table.profiles.menu) p.append(el("option", { value: m.name }, m.menu));
    p.value = kStart.ProfName[w - 1];
    formRow(profiles, p.id, wheelName(w), "", "", p);
  }
  const tolerances = $("#tolerances");
  tolerances.querySelector("legend").textContent = table.tolerance.title;
  for (const w of [1, 2]) {
    const id = inputId("tolerance", w);
    const t = formRow(tolerances, id, wheelName(w), "", "", textField(id, "tolerance", w, kStart.tolerance[w - 1]));
    t.querySelector(".limit").textContent = table.tolerance.series.text.replace("TolNum", "Reihe") + ", Buchstaben";
  }
  const balls = $("#balls");
  balls.querySelector("legend").textContent = table.balls;
  for (const w of [1, 2]) {
    const id = inputId("dM", w);
    const row = formRow(balls, id, wheelName(w), "d-M", "mm",
                        textField(id, "dM", w, kStart.dM[w - 1]));
    row.querySelector(".limit").textContent = "leer: Vorschlag";
  }
  kindChanged();
}

// The limits and the ways of the kind chosen.
function kindChanged() {
  const kind = $("#f-kind").value;
  for (const row of document.querySelectorAll("#basic .row[data-limits]"))
    row.querySelector(".limit").textContent = JSON.parse(row.dataset.limits)[kind].text;
  const way = $("#f-way");
  const chosen = way.value || kStart.way;
  way.textContent = "";
  for (let i = 0; i < table.ways[kind]; ++i) way.append(el("option", { value: String(i + 1) }, table.ways.texts[i]));
  way.value = Number(chosen) <= table.ways[kind] ? chosen : "3";
  wayChanged();
}

function wayChanged() { $("#x-row").hidden = !["1", "2"].includes($("#f-way").value); }

// A typed text as the case gives it: a number where it is wholly one, the
// text otherwise (calc judges it and says why).
function value(text) {
  const t = text.trim();
  return t !== "" && /^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(t) ? Number(t) : t;
}

// The case of the form, in calc's keys.
function caseOf() {
  const v = (id) => $("#" + id).value;
  const c = { kind: v("f-kind"), z: [value(v("f-z1")), value(v("f-z2"))] };
  for (const k of ["b", "mn", "alfa_n", "beta"]) c[k] = value(v("f-" + k));
  if (v("f-a").trim() !== "") c.a = value(v("f-a"));
  if (v("f-sum_x").trim() !== "" || v("f-a").trim() === "") c.sum_x = value(v("f-sum_x"));
  c.way = Number(v("f-way"));
  if (["1", "2"].includes(v("f-way"))) c.x = value(v("f-x"));
  c.ProfName = [v("f-ProfName1"), v("f-ProfName2")];
  const dM = [v("f-dM1"), v("f-dM2")];
  if (dM.some((d) => d.trim() !== "")) c.dM = dM.map((d) => (d.trim() === "" ? null : value(d)));
  c.tolerance = [v("f-tolerance1").trim(), v("f-tolerance2").trim()];
  return c;
}

async function post(path, body) {
  const r = await fetch(path, { method: "POST", body, headers: { "Content-Type": "application/json" } });
  return r;
}

function clearMarks() {
  for (const m of document.querySelectorAll("#entry .msg")) m.textContent = "";
  for (const f of document.querySelectorAll("#entry .refused")) f.classList.remove("refused");
}

// The field a verdict names: the one typed in last when it has that key,
// else the first of that key.
function fieldOf(key) {
  if (lastEdited && lastEdited.dataset.key === key) return lastEdited;
  return document.querySelector('#entry [data-key="' + key + '"]');
}

function markRefused(verdict) {
  const f = fieldOf(verdict.value) || $("#f-kind");
  f.classList.add("refused");
  f.setAttribute("aria-invalid", "true");
  $("#" + f.id + "-msg").textContent = verdict.message;
  $("#state").textContent = "Eingabe abgewiesen – die Ergebnisse sind die der letzten gültigen Eingabe";
  document.body.classList.add("stale");
}

// The server gone (stopped, or the network): said, the last result kept.
function unreachable() {
  $("#state").textContent = "Server nicht erreichbar – die Ergebnisse sind die der letzten Berechnung";
  document.body.classList.add("stale");
}

async function recompute() {
  try {
    await computePair();
  } catch (e) {
    unreachable();
  }
}

async function computePair() {
  const mine = ++asked;
  const text = JSON.stringify(caseOf());
  const r = await post("/api/calc", text);
  const result = await r.json();
  if (mine !== asked) return;  // a newer keystroke is on its way
  for (const f of document.querySelectorAll("#entry [aria-invalid]")) f.removeAttribute("aria-invalid");
  clearMarks();
  if (!result.ok) {
    markRefused(result.verdict);
    document.body.dataset.answered = String(mine);
    return;
  }
  document.body.dataset.answered = "";  // the drawing is still to come
  const [svg, rows] = await Promise.all([post("/api/draw?format=svg", text).then((a) => a.text()),
                                          post("/api/rows", text).then((a) => a.json())]);
  if (mine !== asked) return;
  document.body.dataset.answered = String(mine);
  lastGood = { text, result };
  document.body.classList.remove("stale");
  $("#state").textContent = "berechnet";
  showResults(result, rows.computed);
  showDrawing(svg);
  if (loadShown) computeLoad().catch(unreachable);
  timing.drawn = performance.now();
  document.body.dataset.roundTrip = String(timing.drawn - timing.typed);
  document.body.dataset.computed = String(mine);
}

// A value of calc's result as the result pages write it.
function shown(result, item) {
  let v = result[item.key];
  if (Array.isArray(v)) v = v[item.wheel - 1];
  if (v === null || v === undefined) return "–";
  if (typeof v !== "number") return String(v);
  return v.toFixed(item.decimals);
}

function rowShown(row, result) {
  if (row.when === "A") return result.kind === 1;
  if (row.when === "I") return result.kind === -1;
  if (row.when === "helical") return result.beta !== 0;
  return true;
}

// The result pages; `computed`: the values of /api/rows, one for each
// field that the pages compute, in the order of the pages.
function showResults(result, computed) {
  const out = $("#results");
  out.textContent = "";
  let next = 0;
  table.pages.forEach((groups, p) => {
    const page = el("section", { class: "page" });
    page.append(el("h2", {}, "Ergebnisse, Seite " + (p + 1)));
    const t = el("table", { class: "rows" });
    for (const group of groups) {
      const body = el("tbody");
      for (const row of group) {
        const items = row.items;
        if (!rowShown(row, result)) {
          next += items.filter((it) => it.computed).length;
          continue;
        }
        const tr = el("tr");
        for (let i = 0; i < items.length; ++i) {
          const it = items[i];
          let td;
          if (it.text !== undefined) td = el("td", { class: i === 0 ? "name" : i === items.length - 1 ? "unit" : "sym" }, it.text);
          else if (it.key) td = el("td", { class: "num", "data-key": it.key, "data-wheel": it.wheel }, shown(result, it));
          else {
            const v = computed[next++];
            td = el("td", { class: "num", "data-computed": next - 1 }, v === null ? "–" : v.toFixed(it.decimals));
          }
          tr.append(td);
        }
        body.append(tr);
      }
      t.append(body);
    }
    page.append(t);
    out.append(page);
  });

  const checks = $("#checks");
  checks.textContent = "";
  checks.append(el("h2", {}, "Prüfungen im Eingriff"));
  const ct = el("table", { class: "rows" });
  const known = new Set([...table.data_set, "case", "ok", "warnings"]);
  for (const [k, v] of Object.entries(result)) {
    if (known.has(k)) continue;
    const tr = el("tr");
    tr.append(el("td", { class: "sym" }, k));
    for (const x of Array.isArray(v) ? v : [v])
      tr.append(el("td", { class: "num", "data-key": k }, x === null ? "–" : typeof x === "number" ? x.toFixed(4) : String(x)));
    ct.append(tr);
  }
  checks.append(ct);

  const w = $("#warnings");
  w.textContent = "";
  for (const note of result.warnings) w.append(el("li", {}, typeof note === "string" ? note : note.message || JSON.stringify(note)));
}

function showDrawing(svgText) {
  const box = $("#drawing");
  const keep = box.querySelector("svg") ? box.querySelector("svg").getAttribute("viewBox") : null;
  box.innerHTML = svgText.replace(/^<\?xml[^>]*>\s*/, "");
  const svg = box.querySelector("svg");
  svg.removeAttribute("width");
  svg.removeAttribute("height");
  fullView = svg.getAttribute("viewBox");
  if (keep && keep !== fullView && box.dataset.zoomed === "1") svg.setAttribute("viewBox", keep);
}

// The wheels' outlines: the two largest filled paths of the drawing.
function wheelOutlines(svg) {
  const area = (p) => { const b = p.getBBox(); return b.width * b.height; };
  return [...svg.querySelectorAll("path")]
      .filter((p) => /fill-rule/.test(p.getAttribute("style") || ""))
      .sort((a, b) => area(b) - area(a))
      .slice(0, 2);
}

function setView(svg, x, y, w, h) {
  svg.setAttribute("viewBox", [x, y, w, h].map((n) => n.toFixed(3)).join(" "));
  $("#drawing").dataset.zoomed = "1";
}

// The mesh zone: where the outlines of the two wheels overlap.
function zoomMesh() {
  const svg = $("#drawing svg");
  if (!svg) return;
  const [a, b] = wheelOutlines(svg).map((p) => p.getBBox());
  if (!a || !b) return;
  const x0 = Math.max(a.x, b.x), y0 = Math.max(a.y, b.y);
  const x1 = Math.min(a.x + a.width, b.x + b.width), y1 = Math.min(a.y + a.height, b.y + b.height);
  const m = Math.max(x1 - x0, y1 - y0) * 0.3 + 2;
  setView(svg, Math.min(x0, x1) - m, Math.min(y0, y1) - m, Math.abs(x1 - x0) + 2 * m, Math.abs(y1 - y0) + 2 * m);
}

function zoomBy(f) {
  const svg = $("#drawing svg");
  if (!svg) return;
  const [x, y, w, h] = svg.getAttribute("viewBox").split(/\s+/).map(Number);
  setView(svg, x + (w - w * f) / 2, y + (h - h * f) / 2, w * f, h * f);
}

function zoomAll() {
  const svg = $("#drawing svg");
  if (!svg) return;
  svg.setAttribute("viewBox", fullView);
  $("#drawing").dataset.zoomed = "0";
}

// The load form: the values of the module's forms and of the scuffing
// check, per wheel side by side; empty ones are left out (the module's
// default, a K-factor computed, the material's value).
function loadId(v, wheel) { return "l-" + v.key.replace(".", "-") + (v.per_wheel ? "-" + wheel : ""); }

function loadField(v, wheel, start) {
  const id = loadId(v, wheel);
  const attrs = { id, "data-key": v.key };
  if (v.per_wheel) attrs["data-wheel"] = wheel;
  let f;
  if (v.materials || v.names) {
    f = el("select", attrs);
    for (const m of v.materials || v.names.map((n) => ({ name: n, text: n })))
      f.append(el("option", { value: m.name }, m.text === m.name ? m.name : m.name + " – " + m.text));
    f.value = v.default;
    f.dataset.default = v.default;
  } else {
    f = el("input", Object.assign(attrs, { type: "text", inputmode: "decimal", size: 8 }));
    f.value = start || "";
    f.placeholder = v.default === null ? (v.form === "k_factors" ? "berechnet" : "") : String(v.default);
  }
  return f;
}

function buildLoadForm() {
  const starts = { T: "200", n: "1500" };
  for (const v of table.load) {
    const fs = $("#load-" + v.form);
    if (v.per_wheel && !fs.querySelector(".wheels")) {
      // The wheels above the fields side by side.
      const heads = el("span", { class: "fields" });
      for (const w of [1, 2]) heads.append(el("span", { class: "wheel" }, wheelName(w)));
      const row = el("div", { class: "row wheels" });
      row.append(el("span"), el("span", { class: "sym" }), heads);
      fs.append(row);
    }
    const fields = el("span", { class: "fields" });
    for (const w of v.per_wheel ? [1, 2] : [0]) fields.append(loadField(v, w, starts[v.key]));
    const row = formRow(fs, loadId(v, 1), v.label, v.symbol, v.unit === "-" ? "" : v.unit, fields);
    if (v.text) row.querySelector(".limit").textContent = v.text;
    row.querySelector(".msg").id = "l-" + v.key.replace(".", "-") + "-msg";
  }
}

// The load line of the form: a per-wheel value as [wheel 1, wheel 2] (null
// leaves a wheel's default), "material.x" as the member of the wheel's
// material object; a choice left at its default is left out.
function loadLine() {
  const line = { calc: JSON.parse(lastGood ? lastGood.text : JSON.stringify(caseOf())) };
  for (const v of table.load) {
    const given = (v.per_wheel ? [1, 2] : [0]).map((w) => {
      const f = $("#" + loadId(v, w));
      if (f.tagName === "SELECT") return f.value === f.dataset.default ? null : f.value;
      return f.value.trim() === "" ? null : value(f.value);
    });
    if (given.every((g) => g === null)) continue;
    const [object, member] = v.key.includes(".") ? v.key.split(".") : [null, v.key];
    if (!object) {
      line[v.key] = v.per_wheel ? given : given[0];
      continue;
    }
    line[object] = line[object] || [{}, {}];
    given.forEach((g, i) => { if (g !== null) line[object][i][member] = g; });
  }
  for (const m of line.material || []) if (Object.keys(m).length && !m.name) m.name = $("#l-material-name-1").dataset.default;
  if (line.material) line.material = line.material.map((m) => (Object.keys(m).length ? m : null));
  return line;
}

async function computeLoad() {
  const line = loadLine();
  const out = $("#load-results");
  for (const m of document.querySelectorAll("#load .msg")) m.textContent = "";
  const mine = ++loadAsked;
  const r = await (await post("/api/load", JSON.stringify(line))).json();
  if (mine !== loadAsked) return;
  loadShown = true;
  out.textContent = "";
  if (!r.ok) {
    const msg = $("#l-" + r.verdict.value.replace(".", "-") + "-msg") || out;
    msg.textContent = r.verdict.message;
    return;
  }
  const minimum = (k) => {
    const given = line[k];
    return given !== undefined ? Number(given) : table.load.find((v) => v.key === k).default;
  };
  const t = el("table", { class: "rows", id: "safeties" });
  const head = el("tr");
  head.append(el("th", {}, ""), el("th", {}, wheelName(1)), el("th", {}, wheelName(2)), el("th", {}, "Mindestwert"));
  t.append(head);
  for (const [k, min, label] of [["S_H", "S_Hmin", "Sicherheit gegen Grübchen"], ["S_F", "S_Fmin", "Sicherheit gegen Zahnfußbruch"]]) {
    const tr = el("tr");
    tr.append(el("td", { class: "name" }, label + " " + k));
    for (const s of r[k]) {
      const td = el("td", { class: "num", "data-key": k }, s.toFixed(3));
      if (s < minimum(min)) td.classList.add("below");
      tr.append(td);
    }
    tr.append(el("td", { class: "num" }, minimum(min).toFixed(2)));
    t.append(tr);
  }
  // The scuffing safeties of the mesh, on a line that gives theta_oil.
  for (const [k, min, label] of [["S_intS", "S_Smin", "Sicherheit gegen Fressen (Integraltemperatur)"],
                                 ["S_B", "S_Bmin", "Sicherheit gegen Fressen (Blitztemperatur)"]])
    if (r[k] !== undefined) {
      const tr = el("tr");
      const td = el("td", { class: "num", "data-key": k, colspan: 2 }, r[k] === null ? "–" : r[k].toFixed(3));
      if (r[k] !== null && r[k] < minimum(min)) td.classList.add("below");
      tr.append(el("td", { class: "name" }, label + " " + k), td, el("td", { class: "num" }, minimum(min).toFixed(2)));
      t.append(tr);
    }
  for (const k of ["sigma_H", "sigma_F"])
    if (r[k]) {
      const tr = el("tr");
      tr.append(el("td", { class: "name" }, k + " N/mm²"));
      for (const s of r[k]) tr.append(el("td", { class: "num", "data-key": k }, s.toFixed(1)));
      t.append(tr);
    }
  out.append(t);
  const kt = el("table", { class: "rows", id: "k-factors" });
  for (const v of table.load.filter((x) => x.form === "k_factors")) {
    const tr = el("tr");
    const given = line[v.key] !== undefined;
    tr.append(el("td", { class: "name" }, v.label), el("td", { class: "sym" }, v.symbol),
              el("td", { class: "num", "data-key": v.output }, r[v.output] !== undefined ? Number(r[v.output]).toFixed(4) : "–"),
              el("td", {}, given ? "vorgegeben" : "berechnet"));
    kt.append(tr);
  }
  out.append(kt);
}

// Downloads: the answer of a route saved under its name.
async function download(kind) {
  const text = lastGood ? lastGood.text : JSON.stringify(caseOf());
  const routes = { geo_dat: "/api/geo_dat", dxf1: "/api/draw?format=dxf&wheel=1", dxf2: "/api/draw?format=dxf&wheel=2",
                   svg: "/api/draw?format=svg", pdf: "/api/report" };
  let blob, name;
  if (kind === "json") {
    blob = new Blob([text + "\n"], { type: "application/json" });
    name = "Fall.json";
  } else {
    const r = await post(routes[kind], text);
    blob = await r.blob();
    const cd = r.headers.get("Content-Disposition") || "";
    name = (cd.match(/filename="([^"]+)"/) || [])[1] || "Download";
    if (kind.startsWith("dxf")) name = "Rad" + kind.slice(3) + ".dxf";
  }
  const a = el("a", { href: URL.createObjectURL(blob), download: name });
  document.body.append(a);
  a.click();
  a.remove();
}

async function init() {
  table = await (await fetch("/api/form")).json();
  buildForm();
  buildLoadForm();
  const entry = $("#entry");
  entry.addEventListener("input", (e) => {
    lastEdited = e.target;
    timing.typed = performance.now();
    if (e.target.id === "f-kind") kindChanged();
    if (e.target.id === "f-way") wayChanged();
    recompute();
  });
  entry.addEventListener("submit", (e) => {
    e.preventDefault();
    timing.typed = performance.now();
    recompute();
  });
  $("#load").addEventListener("input", () => {
    if (loadShown) computeLoad().catch(unreachable);
  });
  $("#load").addEventListener("submit", (e) => {
    e.preventDefault();
    computeLoad().catch(unreachable);
  });
  for (const b of document.querySelectorAll("[data-download]"))
    b.addEventListener("click", () => download(b.dataset.download).catch(unreachable));
  $("#zoom-mesh").addEventListener("click", zoomMesh);
  $("#zoom-all").addEventListener("click", zoomAll);
  $("#zoom-in").addEventListener("click", () => zoomBy(0.7));
  $("#zoom-out").addEventListener("click", () => zoomBy(1 / 0.7));
  $("#drawing").addEventListener("wheel", (e) => {
    e.preventDefault();
    zoomBy(e.deltaY < 0 ? 0.85 : 1 / 0.85);
  }, { passive: false });
  timing.typed = performance.now();
  await recompute();
  document.body.dataset.ready = "1";
}

init();
