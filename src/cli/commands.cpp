#include "cli/commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "cli/calc_command.h"
#include "cli/case_input.h"
#include "cli/cli_options.h"
#include "cli/load_command.h"
#include "drawing/draw.h"
#include "files/geo_dat.h"
#include "loadcap/load_data_table.h"
#include "platform/abnormal_end.h"
#include "printout/run_print.h"
#include "serve/serve_command.h"

namespace kx {

namespace {

using Runner = std::function<int(CliIo&)>;

struct Subcommand {
  const char* name;
  const char* summary;
  // Declares the subcommand's options on `app`; the runner it returns is
  // called once the command line is parsed.
  Runner (*setup)(CLI::App& app);
};

constexpr const char* kExitCodes =
    "Rückgabewert: 0 alle Fälle berechnet, 1 mindestens ein Fall abgewiesen\n"
    "(Eingabe, Prüfung oder Berechnungsschritt), 2 Aufruffehler, unlesbare Eingabe\n"
    "oder kein gültiges JSON.";

// What the options of a batch command say of it.
struct BatchTexts {
  const char* files;
  const char* csv;
  const char* example;  // a list of --fields
  const char* fields;   // what the list may name besides the example
  Checked (*known)(const std::string& list);
};

// --csv-de: CSV for a spreadsheet set to German, ";" between the cells and
// the decimal comma; it is CSV, with or without --csv.
void AddGermanCsv(CLI::App& app, bool& csv, bool& csv_de) {
  app.add_flag_callback(
      "--csv-de", [&csv, &csv_de] { csv = csv_de = true; },
      "CSV für eine deutsche Tabellenkalkulation: \";\" zwischen den Zellen, Dezimalkomma");
}

// The options every batch command has (batch_run.h), declared once.
void AddBatchOptions(CLI::App& app, BatchOptions& o, const BatchTexts& t) {
  app.add_option("DATEI", o.files, t.files)->type_name("");
  app.add_flag("--csv", o.csv, t.csv);
  AddGermanCsv(app, o.csv, o.csv_de);
  app.add_option("--fields", o.fields,
                 std::string("nur diese Werte, durch Kommas getrennt (z. B. ") + t.example + t.fields + ")")
      ->type_name("LISTE")
      ->check(FieldList("--fields", t.example, t.known));
  app.add_option("-j,--jobs", o.jobs, "auf N Threads rechnen, 1 bis 1024 (Vorgabe: alle Kerne)")
      ->type_name("N")
      ->check(WholeNumberIn("-j/--jobs", 1, 1024));
}

Runner SetUpCalc(CLI::App& app) {
  auto o = std::make_shared<CalcOptions>();
  AddBatchOptions(app, *o,
                  {"Fälle als JSON-Werte (JSON Lines oder über Zeilen); \"-\" oder keine: Standardeingabe",
                   "CSV statt JSON: eine Kopfzeile, eine Zeile je Fall", "z,a,Wk,MdK",
                   "; warnings: die Hinweise der Ergebnisseiten", KnownFieldList});
  app.add_option("--geo-dat", o->geo_dat, "für genau einen Fall: Geo.Dat wie nach der Eingabe am Bildschirm schreiben")
      ->type_name("DATEI");
  app.add_option("--tol-dat", o->tol_dat, "DIN-3967-Tabelle aus dieser Datei statt der eingebauten")
      ->type_name("DATEI");
  app.footer(kExitCodes);
  return [o](CliIo& io) { return RunCalc(*o, io); };
}

Runner SetUpLoad(CLI::App& app) {
  auto o = std::make_shared<LoadOptions>();
  AddBatchOptions(app, *o,
                  {"Fälle als JSON Lines; \"-\" oder keine: Standardeingabe",
                   "CSV statt JSON: eine Kopfzeile, eine Zeile je Paarung", "sigma_H,S_H,S_F",
                   "; warnings: die Hinweise des Ergebnisses", KnownLoadFieldList});
  app.add_option("--load-data", o->load_data,
                 "Lastdaten des Tragfähigkeitsmoduls (Trag.Dat); DATEI sind dann Geo.Dat-Dateien (Vorgabe: ./Geo.Dat)")
      ->type_name("DATEI");
  app.footer(
      "Rückgabewert: 0 alle Paarungen berechnet, 1 mindestens eine abgewiesen (Eingabe,\n"
      "Geometrie oder Tragfähigkeit), 2 Aufruffehler, unlesbare Eingabe oder kein gültiges JSON.");
  return [o](CliIo& io) { return RunLoad(*o, io); };
}

Runner SetUpShow(CLI::App& app) {
  auto o = std::make_shared<ShowOptions>();
  app.add_option("DATEI", o->file, "gespeicherte Berechnung (Vorgabe: ./Geo.Dat)")->type_name("");
  app.add_flag("--csv", o->csv, "CSV statt JSON");
  AddGermanCsv(app, o->csv, o->csv_de);
  app.add_option("--fields", o->fields, "nur diese Werte, durch Kommas getrennt")
      ->type_name("LISTE")
      ->check(FieldList("--fields", "z,a,Wk,MdK", KnownFieldList));
  app.footer("Rückgabewert: 0 gezeigt, 2 Datei fehlt oder ist beschädigt.");
  return [o](CliIo& io) { return RunShow(*o, io); };
}

struct PrintOptions {
  std::string file = kDefaultPrintoutInput;
  std::string out;
  bool text = false;
};

Runner SetUpPrint(CLI::App& app) {
  auto o = std::make_shared<PrintOptions>();
  app.add_option("DATEI", o->file, "Ausdrucke im Druckerformat (Vorgabe: ./Druck.prn)")->type_name("");
  app.add_option("-o,--output", o->out, "PDF (oder mit --text den Text) in diese Datei; \"-\": Standardausgabe")
      ->type_name("DATEI");
  app.add_flag("--text", o->text, "UTF-8-Text statt PDF (Vorgabe: Standardausgabe)");
  app.footer(
      "Ohne -o und --text entsteht das PDF neben der Eingabe (Druck.prn -> Druck.pdf).\n"
      "Rückgabewert: 0 fertig, 1 Ausgabe nicht schreibbar, 2 Eingabe unlesbar, ohne\n"
      "Ausdruck oder zugleich die Ausgabe.");
  return [o](CliIo& io) {
    std::ostringstream out, err;
    const int status = RunPrint(*io.fs, o->file, o->out, o->text, out, err);
    io.err(err.str());
    try {
      io.out(out.str());
    } catch (const AbnormalEnd& e) {
      io.err(FileMessage(e) + "\n");
      return 1;  // print's status for an output it cannot write
    }
    return status;
  };
}

struct DrawCommandOptions {
  std::string file = kGeoDatName;
  std::string out;
  DrawOptions draw;
  std::string cutter;  // "z0,x0,rho_a0"
};

Runner SetUpDraw(CLI::App& app) {
  auto o = std::make_shared<DrawCommandOptions>();
  app.add_option("DATEI", o->file, "gespeicherte Berechnung (Vorgabe: ./Geo.Dat)")->type_name("");
  app.add_option("-o,--output", o->out,
                 "Zeichnung; das Format nach der Endung: .svg, .pdf (die Paarung im Eingriff), .dxf (ein Rad)")
      ->type_name("AUSGABE")
      ->required()
      ->check(EndingIn("-o/--output", {".svg", ".pdf", ".dxf"}));
  app.add_option("--wheel", o->draw.wheel, "das Rad der DXF-Datei, 1 oder 2 (Vorgabe: 1)")
      ->type_name("1|2")
      ->check(WholeNumberIn("--wheel", 1, 2));
  app.add_option("--tolerance", o->draw.tolerance,
                 "größte Abweichung der Polylinie von der genauen Kurve, " + PlainNumber(kMinDrawTolerance) + " bis " +
                     PlainNumber(kMaxDrawTolerance) + " mm und höchstens " + PlainNumber(kMaxDrawToleranceModules) +
                     "·mn (Vorgabe: " + PlainNumber(kDefaultTolerance) + ")")
      ->type_name("MM")
      ->check(NumberIn("--tolerance", kMinDrawTolerance, kMaxDrawTolerance, "mm"));
  auto word = [](Thickness t) { return std::to_string(int(t)); };
  app.add_option("--thickness", o->draw.thickness, "Zahndicke: nominal, max, min oder pre-cut (Vorgabe: nominal)")
      ->type_name("ART")
      ->transform(OneOf("--thickness", {{"nominal", word(Thickness::kNominal)},
                                        {"max", word(Thickness::kMax)},
                                        {"min", word(Thickness::kMin)},
                                        {"pre-cut", word(Thickness::kPreCut)}}));
  app.add_option("--cutter", o->cutter,
                 "das Schneidrad des Hohlrads: z0, x0, rho_a0 (Kopfrundungsradius / mn); ohne: die Fußrundung als "
                 "Kreisbogen")
      ->type_name("Z0,X0,RHO_A0");
  app.add_flag("--contour-only", o->draw.contour_only,
               "nur die Kontur (beim Hohlrad mit Außenrand), ohne Kreise, Mittellinien, Eingriffslinie und Text");
  app.footer(
      "Rückgabewert: 0 gezeichnet, 1 nicht zeichenbar oder nicht schreibbar, 2 Aufruffehler\noder Geo.Dat fehlt oder "
      "ist beschädigt.");
  return [o](CliIo& io) {
    GearSet g;
    try {
      GeoDatAt fs(*io.fs, o->file);
      LoadGeoData(fs, g);
    } catch (const AbnormalEnd& e) {
      io.err(FileMessage(e, o->file) + "\n");
      return 2;
    }
    if (!o->cutter.empty()) {
      // One word of three numbers, read by the case number rule.
      double v[3];
      size_t at = 0, n = 0;
      for (; n < 3 && at <= o->cutter.size(); ++n) {
        const size_t comma = std::min(o->cutter.find(',', at), o->cutter.size());
        if (!ParseCaseNumber(std::string_view(o->cutter).substr(at, comma - at), v[n])) break;
        at = comma + 1;
      }
      if (n != 3 || at <= o->cutter.size()) {
        io.err(kProgram + std::string("--cutter: drei Zahlen z0,x0,rho_a0 erwartet\n"));
        return 2;
      }
      const double z0 = v[0], x0 = v[1], rho_a0 = v[2];
      if (!(load_values::kCutterTeeth.Accepts(z0) && z0 == std::trunc(z0) && load_values::kCutterShift.Accepts(x0) &&
            load_values::kTipRadius.Accepts(rho_a0))) {
        io.err(kProgram + std::string("--cutter: z0 ganz 5 bis 500, x0 -5 bis 5, rho_a0 0 bis 2 erwartet\n"));
        return 2;
      }
      o->draw.cutter = {z0, x0, rho_a0};
    }
    const Checked drawn = Draw(g, o->draw, o->out, *io.fs);
    if (drawn.ok()) return 0;
    io.err(kProgram + drawn.reason() + "\n");
    return 1;
  };
}

Runner SetUpServe(CLI::App& app) {
  auto o = std::make_shared<ServeOptions>();
  app.add_option("--port", o->port,
                 "Port, 0 bis 65535; 0: ein freier (Vorgabe: " + std::to_string(kDefaultServePort) + ")")
      ->type_name("N")
      ->check(WholeNumberIn("--port", 0, 65535));
  app.add_option("--listen", o->listen,
                 "nur auf dieser Adresse (Vorgabe: 127.0.0.1 und ::1); eine andere ist von anderen Rechnern erreichbar")
      ->type_name("ADRESSE");
  app.add_option("--timeout", o->timeout,
                 "Sekunden, in denen eine Verbindung ihre Anfrage gesendet haben muss (Vorgabe: " +
                     PlainNumber(kDefaultRequestSeconds) + ")")
      ->type_name("S")
      ->check(NumberIn("--timeout", 0.1, 3600, "s"));
  app.add_option("--stop-after", o->stop_after, "nach so vielen Sekunden von selbst enden (für Tests)")
      ->type_name("S")
      ->check(NumberIn("--stop-after", 0, 86400, "s"));
  app.footer("Rückgabewert: 0 beendet, 1 Adresse nicht belegbar, 2 Aufruffehler.");
  return [o](CliIo& io) { return RunServe(*o, io); };
}

const Subcommand kSubcommands[] = {
    {"calc", "Fälle berechnen (JSON oder JSON Lines hinein, ein Ergebnis je Fall heraus)", SetUpCalc},
    {"show", "eine gespeicherte Berechnung (Geo.Dat) als JSON oder CSV zeigen", SetUpShow},
    {"print", "Ausdrucke (Druck.prn) als PDF oder Text lesbar machen", SetUpPrint},
    {"draw", "die Zähne einer gespeicherten Berechnung zeichnen (SVG, PDF, DXF)", SetUpDraw},
    {"load", "Tragfähigkeit nach ISO 6336 (JSON Lines hinein, ein Ergebnis je Paarung heraus)", SetUpLoad},
    {"serve", "die Paarung im Browser: eine Seite auf einem lokalen Server", SetUpServe},
};

// "calc, show, print, draw, load oder serve".
std::string CommandNames() {
  std::string names;
  const size_t n = sizeof kSubcommands / sizeof kSubcommands[0];
  for (size_t i = 0; i < n; ++i)
    names += std::string(i == 0 ? "" : i + 1 == n ? " oder " : ", ") + kSubcommands[i].name;
  return names;
}

void German(CLI::App& app) {
  auto f = app.get_formatter();
  f->label("Usage", "Aufruf");
  f->label("OPTIONS", "OPTIONEN");
  f->label("Positionals", "Argumente");
  f->label("SUBCOMMAND", "BEFEHL");
  f->label("SUBCOMMANDS", "BEFEHLE");
  f->label("REQUIRED", "PFLICHT");
  f->label("TEXT", "TEXT");
  app.option_defaults()->group("Optionen");
  app.set_help_flag("-h,--help", "diese Hilfe zeigen");
}

// The text after the option's name that CLI11 puts first ("--fields: ...").
std::string AfterLead(const std::string& w) {
  const size_t colon = w.find(": ");
  return colon == std::string::npos ? w : w.substr(colon + 2);
}

// The subcommand named on the command line, if any.
const Subcommand* Given(int argc, const char* const* argv) {
  if (argc > 1)
    for (const Subcommand& s : kSubcommands)
      if (std::string_view(argv[1]) == s.name) return &s;
  return nullptr;
}

// The German message of a usage error; CLI11's own are English. The
// option checks (cli_options.h) give their German message in full.
std::string UsageMessage(const CLI::ParseError& e, int argc, const char* const* argv) {
  if (dynamic_cast<const CLI::ValidationError*>(&e)) return AfterLead(e.what());
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    const std::string w = e.what();
    const size_t colon = w.rfind(": ");
    return "unbekannte Option oder überzähliges Argument: " + (colon == std::string::npos ? w : w.substr(colon + 2));
  }
  if (dynamic_cast<const CLI::RequiredError*>(&e)) {
    if (Given(argc, argv)) {
      const std::string w = e.what();  // "--output is required"
      return "Option " + w.substr(0, w.find(' ')) + " fehlt";
    }
    if (argc > 1 && argv[1][0] != '-')
      return std::string("unbekannter Befehl ") + argv[1] + " (" + CommandNames() + ")";
    return "Befehl fehlt (" + CommandNames() + ")";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    const std::string w = e.what();
    return "Option " + w.substr(0, w.find(": ")) + " ohne Wert";
  }
  return "Aufruf fehlerhaft";
}

}  // namespace

int RunCli(int argc, const char* const* argv, CliIo& io) {
  CLI::App app("Zahnradpaare nach DIN 3960/3992/3972/3967 ohne Bildschirmdialog berechnen.", "kalderox-cli");
  German(app);
  app.set_version_flag("--version", kCliVersion, "Version zeigen");
  app.require_subcommand(1);
  app.footer(
      "Hilfe zu einem Befehl: kalderox-cli help BEFEHL oder kalderox-cli BEFEHL --help\n"
      "Rückgabewert: je Befehl (siehe dessen Hilfe); 2 bei einem Aufruffehler.");
  Runner run;
  std::vector<std::pair<std::string, CLI::App*>> subs;
  for (const Subcommand& s : kSubcommands) {
    CLI::App* sub = app.add_subcommand(s.name, s.summary);
    sub->group("Befehle");
    German(*sub);
    sub->callback([] {});
    Runner r = s.setup(*sub);
    sub->parse_complete_callback([&run, r] { run = r; });
    subs.emplace_back(s.name, sub);
  }
  // "help [BEFEHL]": the help of the program or of the command, as --help.
  CLI::App* help = app.add_subcommand("help", "diese Hilfe oder die eines Befehls zeigen");
  help->group("Befehle");
  German(*help);
  auto topic = std::make_shared<std::string>();
  help->add_option("BEFEHL", *topic, "der Befehl (" + CommandNames() + ")")
      ->type_name("")
      ->check(CLI::Validator(
          [](std::string& name) -> std::string {
            for (const Subcommand& s : kSubcommands)
              if (name == s.name) return "";
            return "help: unbekannter Befehl " + name + " (" + CommandNames() + ")";
          },
          ""));
  help->callback([] {});
  help->parse_complete_callback([&] {
    run = [&app, &subs, topic](CliIo& io) {
      std::string text = app.get_formatter()->make_help(&app, "kalderox-cli", CLI::AppFormatMode::Normal);
      for (const auto& [name, sub] : subs)
        if (name == *topic) text = sub->help("kalderox-cli");
      io.out(text);
      return 0;
    };
  });
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      io.out(app.help());
      return 0;
    } catch (const CLI::CallForVersion&) {
      io.out(std::string(kCliVersion) + "\n");
      return 0;
    } catch (const CLI::ParseError& e) {
      const Subcommand* given = Given(argc, argv);
      io.err(kProgram + UsageMessage(e, argc, argv) + "\nHilfe: kalderox-cli " +
             (given ? std::string(given->name) + " " : "") + "--help\n");
      return 2;
    }
    return run ? run(io) : 2;
  } catch (const AbnormalEnd& e) {
    // Standard output that cannot be written (help and version; the
    // commands report their own).
    io.err(FileMessage(e) + "\n");
    return 2;
  }
}

}  // namespace kx
