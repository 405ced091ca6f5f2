#include "files/trag_dat.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <variant>

#include "platform/abnormal_end.h"

namespace kx {

namespace {

constexpr size_t kLongestName = 20;  // a material name
constexpr const char* kPairName = "pair";
// Eight numbers at their longest with their blanks.
constexpr size_t kLongestPair = 8 * 25;

// Every stored value in the order of the file: the table's values that
// Trag.Dat keeps, those of the pair, then those of wheel 1 and of wheel 2,
// per wheel as name[1] and name[2]. Reader and writer walk this one list.
template <typename F>
void ForEachLoadField(F&& f) {
  for (const LoadValue& v : LoadValues())
    if (!v.trag.empty() && !v.per_wheel) f(v, std::string(v.trag), 1);
  for (int i = 1; i <= 2; ++i)
    for (const LoadValue& v : LoadValues())
      if (!v.trag.empty() && v.per_wheel) f(v, std::string(v.trag) + "[" + char('0' + i) + "]", i);
}

std::string Encode(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back exactly
  return std::string(buf, r.ptr);
}

std::string Encode(const LoadValue& v, const LoadSlot& slot) {
  if (auto p = std::get_if<double*>(&slot)) return Encode(**p);
  // A value left out is an empty line, or 0 where 0 stands for "none".
  if (auto p = std::get_if<std::optional<double>*>(&slot))
    return **p ? Encode(***p) : v.zero_is_none ? Encode(0.0) : "";
  if (auto p = std::get_if<int*>(&slot)) return std::to_string(**p);
  if (auto p = std::get_if<std::string*>(&slot)) return **p;
  if (auto p = std::get_if<EnumRef>(&slot)) return std::string(LoadEnumName(v, p->get(p->member)));
  if (auto p = std::get_if<bool*>(&slot)) return **p ? "true" : "false";
  return "";
}

bool PrintableText(std::string_view t, size_t longest) {
  if (t.size() > longest) return false;
  for (unsigned char c : t)
    if (c < 32 || c > 126) return false;
  return true;
}

bool DecodeNumber(std::string_view t, double& v) {
  double r = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), r);
  if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(r)) return false;
  v = r;
  return true;
}

// Decodes `t` into the slot; false with the reason in `why` ("" when the
// text is no value of the kind, else the range it lies outside).
bool Decode(const LoadValue& v, std::string_view t, const LoadSlot& slot, std::string& why) {
  if (auto p = std::get_if<std::string*>(&slot)) {
    if (!PrintableText(t, kLongestName)) return false;
    **p = std::string(t);
    return true;
  }
  if (auto p = std::get_if<EnumRef>(&slot)) {
    int k = 0;
    if (!LoadEnumByName(v, t, k)) return false;
    p->set(p->member, k);
    return true;
  }
  if (auto p = std::get_if<bool*>(&slot)) {
    if (t != "true" && t != "false") return false;
    **p = t == "true";
    return true;
  }
  auto opt = std::get_if<std::optional<double>*>(&slot);
  if (opt && t.empty() && !v.zero_is_none) {
    (*opt)->reset();
    return true;
  }
  double d = 0;
  if (!DecodeNumber(t, d)) return false;
  if (!LoadValueAccepts(v, d)) {
    why = LoadRangeText(v, v.trag);
    return false;
  }
  if (auto p = std::get_if<int*>(&slot)) {
    **p = int(d);
  } else if (opt) {
    **opt = d;
  } else if (auto p = std::get_if<double*>(&slot)) {
    **p = d;
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string PairLine(const GearSet& g) {
  const double values[] = {double(g.z[1]), double(g.z[2]), g.mn, g.alfa_n, g.beta, g.b, g.x[1], g.x[2]};
  std::string out;
  for (double v : values) out += (out.empty() ? "" : " ") + Encode(v);
  return out;
}

LoadInput DefaultLoadInput(int kind) {
  LoadInput in;
  in.load.T = 100;
  in.load.n = 1000;
  for (int i = 1; i <= 2; ++i) {
    if (auto m = MaterialByName("Eh", MaterialQuality::kMQ)) {
      in.load.w[i].material = *m;
      in.material[i] = "Eh";
    }
  }
  if (kind < 0) {
    // A ring is cut by a pinion-type cutter; a common one, to be adapted.
    in.z0[2] = 25;
    in.rho_a0[2] = 0.25;
  }
  return in;
}

MeshGeometry LoadMesh(const GearSet& g, const LoadInput& in) {
  MeshGeometry m = MeshFromGearSet(g);
  for (int i = 1; i <= 2; ++i) {
    m.w[i].rim = in.rim[i].value_or(0);
    if (m.w[i].z < 0) {
      m.w[i].z0 = in.z0[i].value_or(0);
      m.w[i].x0 = in.x0[i].value_or(0);
      m.w[i].rho_a0 = in.rho_a0[i].value_or(0);
    }
  }
  return m;
}

std::string WriteLoadData(const LoadInput& in) {
  std::string out = std::string(kLoadDataHeader) + "\n";
  LoadInput copy = in;  // the slots address a set that may be written
  ForEachLoadField([&](const LoadValue& v, const std::string& name, int i) {
    out += name + "=" + Encode(v, SlotOf(v, copy.load, copy, i)) + "\n";
  });
  return out + kPairName + "=" + in.pair + "\n";
}

Checked ReadLoadData(std::string_view text, LoadInput& in) {
  std::map<std::string, std::string, std::less<>> values;
  size_t pos = 0;
  int line_no = 0;
  bool header = false, first_version = false;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!header) {
      first_version = line == kLoadDataHeaderV1;
      if (line != kLoadDataHeader && !first_version) {
        return Refusal{"erste Zeile ist nicht \"" + std::string(kLoadDataHeader) + "\""};
      }
      header = true;
      continue;
    }
    if (line.empty()) continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      return Refusal{"Zeile " + std::to_string(line_no) + " ohne \"=\""};
    }
    std::string name(line.substr(0, eq));
    if (!values.emplace(name, std::string(line.substr(eq + 1))).second) {
      return Refusal{name + " doppelt"};
    }
  }
  if (!header) return Refusal{"leer"};
  LoadInput next = in;
  next.pair.clear();
  if (auto it = values.find(kPairName); it != values.end()) {
    if (!PrintableText(it->second, kLongestPair)) return Refusal{std::string(kPairName) + " ungültig"};
    next.pair = it->second;
    values.erase(it);
  }
  std::string error;
  size_t known = 0;
  auto decode_all = [&] {
    known = 0;
    ForEachLoadField([&](const LoadValue& v, const std::string& name, int i) {
      auto it = values.find(name);
      if (it == values.end() || !error.empty()) return;
      ++known;
      std::string why;
      if (!Decode(v, it->second, SlotOf(v, next.load, next, i), why))
        error = name + " = \"" + it->second + "\" ungültig" + (why.empty() ? "" : ", erlaubt ist " + why);
    });
  };
  decode_all();
  if (error.empty() && known != values.size()) {
    ForEachLoadField([&](const LoadValue&, const std::string& name, int) { values.erase(name); });
    error = values.begin()->first + " unbekannt";
  }
  if (!error.empty()) return Refusal{error};
  // A table material named in the file brings its row's values; the value
  // lines written beside it stand over them.
  bool named = false;
  for (int i = 1; i <= 2; ++i) {
    const std::string key = std::string("material[") + char('0' + i) + "]";
    if (!values.count(key) || next.material[i].empty()) continue;
    auto m = MaterialByName(next.material[i], next.quality[i]);
    if (!m) {
      return Refusal{key + " = \"" + next.material[i] + "\" nicht in der Werkstofftabelle"};
    }
    next.load.w[i].material = *m;
    named = true;
  }
  if (named) decode_all();
  if (PlanetsWithoutStage(next.load)) {
    return Refusal{"planets = \"" + std::to_string(next.load.planets) + "\" ohne Rad der Rolle sun oder ring"};
  }
  if (first_version) next.load.scuffing.reset();
  in = next;
  return Passed();
}

void SaveLoadData(FileSystem& fs, const LoadInput& in, const std::string& name) {
  fs.ReplaceFile(name, WriteLoadData(in));
}

void KeepDamagedLoadData(FileSystem& fs, std::string_view text) { fs.ReplaceFile(kKeptLoadDataFile, text); }

std::string FileErrorText(int error) {
  const std::string why = ErrorText(error);
  return "Fehler " + std::to_string(error) + (why.empty() ? "" : ", " + why);
}

OrReason<bool> LoadLoadData(FileSystem& fs, LoadInput& in, const std::string& name, std::string* damaged) {
  std::string text;
  try {
    text = fs.ReadFile(name, {.max_bytes = kLoadDataMaxBytes});
  } catch (const AbnormalEnd& e) {
    // No stored load data is the first run, not a fault.
    if (e.kind() == EndKind::FileIo && e.error() == ENOENT) return false;
    return Refusal{name + " ist nicht lesbar (" + FileErrorText(e.error()) + ")"};
  }
  const Checked read = ReadLoadData(text, in);
  if (!read.ok()) {
    if (damaged) *damaged = std::move(text);
    return Refusal{name + " ist beschädigt (" + read.reason() + ")"};
  }
  return true;
}

}  // namespace kx
