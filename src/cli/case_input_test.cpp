#include "cli/case_input.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "gear/tolerances.h"

namespace kx {
namespace {

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// A case number is the JSON number grammar, wholly, with a decimal exponent
// within -38..38 (counted from the first significant digit); its value is
// the correctly rounded one, as from_chars gives it.
TEST(CaseNumber, GrammarExponentRuleAndValue) {
  struct Row {
    std::string text;
    bool ok;
  } rows[] = {{"0", true},
              {"-0", true},
              {"0.5", true},
              {"16.5", true},
              {"-4.22", true},
              {"1e05", true},
              {"2E+3", true},
              {"123.456e-5", true},
              {"0.1", true},
              {"4.35", true},
              {"1e22", true},
              {"1e23", true},
              // At the bounds of the rule, counted from the first significant digit.
              {"1e38", true},
              {"9.99e38", true},
              {"1e39", false},
              {"0.1e39", true},
              {"1e-38", true},
              {"1e-39", false},
              {"0.01e-36", true},
              {"0.001e-36", false},
              {"0e999", true},
              {"0.000e-99999", true},
              {"-0.0000e99999999999", true},
              // Beyond 2^53, 19 digits or 22 places: the long way.
              {"9007199254740992", true},
              {"9007199254740993", true},
              {"910381202479313.82", true},    // over 2^53: rounding the digits first would be off
              {"18446744073709551616", true},  // 2^64: 64 bits of digits hold 0
              {"12345678901234567890", true},
              {"0.30000000000000004441", true},
              {"1.0000000000000000000000000001", true},
              {"123456789e-30", true},
              {"0." + std::string(37, '0') + "1", true},
              {"0." + std::string(38, '0') + "1", false},
              {std::string(39, '9'), true},
              {std::string(40, '9'), false},
              {"0." + std::string(60, '0') + "1e30", true},
              // Not the grammar.
              {"", false},
              {"-", false},
              {"01", false},
              {"-01", false},
              {"1.", false},
              {".5", false},
              {"+1", false},
              {"1e", false},
              {"1e+", false},
              {"1 ", false},
              {" 1", false},
              {"1x", false},
              {"0x10", false},
              {"1.5.2", false},
              {"inf", false},
              {"NaN", false}};
  for (const Row& r : rows) {
    const std::string_view t = r.text;
    double v = -1;
    EXPECT_EQ(ParseCaseNumber(t, v), r.ok) << t;
    if (!r.ok) {
      EXPECT_EQ(v, -1) << t << ": a refused number leaves the value";
      continue;
    }
    double expect = 0;
    std::from_chars(t.data(), t.data() + t.size(), expect);
    EXPECT_EQ(Bits(v), Bits(expect)) << t;
  }
}

struct Outcome {
  CaseVerdict problem;
  GearSet g{};
  PairChoices c{};
  CentreDistanceInput centre{};
};

Outcome ReadCase(const std::string& text, bool plain_first = true) {
  static CaseReader plain, library(false);
  CaseReader& reader = plain_first ? plain : library;
  Outcome o;
  const std::string padded = text + std::string(CasePadding(), ' ');
  o.problem = reader.Read(std::string_view(padded.data(), text.size()), padded.size(), 1, o.g, o.c, &o.centre);
  return o;
}

void ExpectSame(const Outcome& a, const Outcome& b, const std::string& what) {
  EXPECT_EQ(a.problem.step, b.problem.step) << what;
  EXPECT_EQ(a.problem.value, b.problem.value) << what;
  EXPECT_EQ(a.problem.message, b.problem.message) << what;
  EXPECT_EQ(a.g.kind, b.g.kind) << what;
  EXPECT_EQ(a.g.z[1], b.g.z[1]) << what;
  EXPECT_EQ(a.g.z[2], b.g.z[2]) << what;
  for (auto f : {&GearSet::b, &GearSet::mn, &GearSet::alfa_n, &GearSet::beta, &GearSet::a, &GearSet::sum_x})
    EXPECT_EQ(Bits(a.g.*f), Bits(b.g.*f)) << what;
  EXPECT_EQ(a.g.Comment, b.g.Comment) << what;
  EXPECT_EQ(a.c.way, b.c.way) << what;
  EXPECT_EQ(Bits(a.c.x_hand), Bits(b.c.x_hand)) << what;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(a.c.profile[i], b.c.profile[i]) << what;
    EXPECT_EQ(Bits(a.c.ball[i]), Bits(b.c.ball[i])) << what;
    EXPECT_EQ(a.c.TolNum[i], b.c.TolNum[i]) << what;
    EXPECT_EQ(a.c.TolLetters[i], b.c.TolLetters[i]) << what;
  }
  EXPECT_EQ(a.centre.typed, b.centre.typed) << what;
  EXPECT_EQ(a.centre.field, b.centre.field) << what;
  EXPECT_EQ(Bits(a.centre.Aae), Bits(b.centre.Aae)) << what;
  EXPECT_EQ(Bits(a.centre.Aai), Bits(b.centre.Aai)) << what;
}

// A plain case is read without the JSON library, to the same values and
// verdicts as the library's reading, for every layout and form of value.
TEST(CaseReader, PlainCasesReadAsTheLibraryReadsThem) {
  const std::string cases[] = {
      R"({"kind":"A","z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"sum_x":0.5,"way":3,)"
      R"("ProfName":["I","II"],"dM":[null,3.6],"tolerance":["25 cd","26 h"])",
      " {\n\t\"kind\" : -1 , \"z\" : [ \"-80\" , 20 ] ,\r\n \"b\":\"12.5\", \"mn\":3.25e0, \"alfa_n\":2E1, "
      "\"beta\":-15.5, \"a\":91.5, \"way\":1, \"x\":\"-0.25\", \"ProfName\":[\"IV\",\"III\"], "
      "\"tolerance\":[\"21a\",\"30 AB\"], \"Aae\":-20, \"Aai\":\"-60\"",
      R"({"kind":"i","z":[-60,20],"b":10,"mn":1.5,"alfa_n":20,"beta":0,"sum_x":0,"way":2,"x":0,)"
      R"("ProfName":["I","I"],"dM":[2.5,null],"tolerance":["25 cd","26 h"],"Aa":"js7")",
      // Refused after reading: the same message either way.
      R"({"kind":1,"z":[20.5,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"sum_x":0.5,"way":3,)"
      R"("ProfName":["I","II"],"tolerance":["25 cd","26 h"])",
      R"({"kind":1,"z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"sum_x":0.5,"a":100,"way":3,)"
      R"("ProfName":["I","II"],"tolerance":["25 cd","26 h"])",
      R"({"kind":1,"z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"sum_x":0.5,"way":3,)"
      R"("ProfName":["I","II"],"tolerance":["25 cd","31 h"])",
  };
  const char* numbers[] = {"20",
                           "0.1",
                           "-0",
                           "4.35",
                           "1e1",
                           "123456789012345678901",
                           "1e-38",
                           "1.5e-7",
                           "1e2",
                           "99999.99",
                           "0.000001",
                           "9007199254740993",
                           "1e39",
                           "1.000000001",
                           "0.55555555555555555555556",
                           "0.0555555555555555555555556"};
  auto both = [](const std::string& head, const std::string& what) {
    const std::string text = head + R"(,"Comment":"A"})";
    const Outcome plain = ReadCase(text), library = ReadCase(text, false);
    ExpectSame(plain, library, what);
  };
  for (const std::string& c : cases) both(c, c);
  // Every number as the face width, as a number and as a string.
  const std::string& first = cases[0];
  const size_t at = first.find(R"("b":20)") + 4;
  for (const char* n : numbers) {
    both(first.substr(0, at) + n + first.substr(at + 2), n);
    both(first.substr(0, at) + "\"" + n + "\"" + first.substr(at + 2), n);
  }
}

// The case takes load's spelling of a key too (alpha_n for alfa_n), as the
// same key: both are one key given twice, and a message names the key as
// the case gave it. An ISO spelling of a value that is no input of a case
// is an unknown key like any other. Both readings alike.
TEST(CaseReader, EitherSpellingOfAKey) {
  const std::string head = R"({"kind":"A","z":[20,40],"b":20,"mn":2,)";
  const std::string tail = R"(,"beta":0,"sum_x":0.5,"way":3,"ProfName":["I","II"],"tolerance":["25 cd","26 h"]})";
  const struct {
    const char* given;
    const char* value;  // the key the verdict names, "" for none
    const char* message;
  } rows[] = {
      {R"("alpha_n":20)", "", ""},
      {R"("alpha_n":"20")", "", ""},
      {R"("alfa_n":20,"alpha_n":20)", "alpha_n", "Schlüssel alpha_n doppelt"},
      {R"("alpha_n":20,"alfa_n":20)", "alfa_n", "Schlüssel alfa_n doppelt"},
      {R"("alpha_n":20,"alpha_n":20)", "alpha_n", "Schlüssel alpha_n doppelt"},
      {R"("alpha_n":50)", "alpha_n", ">>> Wert nicht zulässig, erlaubt ist 15 <= alpha_n <= 25!"},
      {R"("alpha_n":"x")", "alpha_n", "alpha_n: keine Zahl: x"},
      {R"("alpha_n":[20])", "alpha_n", "alpha_n: Zahl erwartet"},
      {R"("alfa_n":20,"m_t":2)", "m_t", "unbekannter Schlüssel m_t"},
  };
  const Outcome reference = ReadCase(head + R"("alfa_n":20)" + tail);
  ASSERT_TRUE(reference.problem.ok) << reference.problem.message;
  for (const auto& r : rows) {
    const std::string text = head + r.given + tail;
    const Outcome plain = ReadCase(text), library = ReadCase(text, false);
    ExpectSame(plain, library, r.given);
    EXPECT_EQ(plain.problem.value, r.value) << r.given;
    EXPECT_EQ(plain.problem.message, r.message) << r.given;
    if (*r.value == 0) ExpectSame(plain, reference, r.given);
  }
}

// Both readings convert a number to the double nearest to its decimal,
// however many digits it has (the JSON library's own conversion read the
// first of these as 1.2e-4).
TEST(CaseReader, LongNumbersBelowOneReadToTheNearestDouble) {
  const std::string head = R"({"kind":"A","z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"sum_x":)";
  const std::string tail = R"(,"way":3,"ProfName":["I","II"],"tolerance":["25 cd","26 h"]})";
  for (bool plain : {true, false}) {
    for (auto [typed, nearest] : {std::pair{"0.55555555555555555555556", 0.5555555555555556},
                                  std::pair{"-0.0555555555555555555555556", -0.05555555555555555}}) {
      const Outcome o = ReadCase(head + typed + tail, plain);
      EXPECT_EQ(o.g.sum_x, nearest) << typed << (plain ? " plain" : " library");
    }
  }
}

// The letters of a tolerance are taken as the dialog takes them, for every
// string of one or two printable characters.
TEST(CaseReader, ToleranceLettersAsTheDialogTakesThem) {
  const std::string head = R"({"kind":"A","z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"sum_x":0.5,"way":3,)"
                           R"("ProfName":["I","II"],"tolerance":["25 )";
  auto json = [](char c) { return c == '"' || c == '\\' ? std::string{'\\', c} : std::string(1, c); };
  std::vector<std::string> typed{""};
  for (char a = ' '; a < 0x7F; ++a) {
    typed.push_back(std::string(1, a));
    for (char b = ' '; b < 0x7F; ++b) typed.push_back({a, b});
  }
  for (const std::string& t : typed) {
    std::string text = head;
    for (char c : t) text += json(c);
    text += R"(","26 h"]})";
    const Outcome o = ReadCase(text);
    std::string letters;
    const bool taken = AcceptToleranceLetters(t, letters);
    EXPECT_EQ(o.problem.ok, taken) << t << ": " << o.problem.message;
    if (taken) {
      EXPECT_EQ(o.c.TolLetters[0], letters) << t;
    }
  }
}

// The series of a tolerance: 21 to 30, as a case number of digits alone.
TEST(CaseReader, ToleranceSeries) {
  const std::string head = R"({"kind":"A","z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"sum_x":0.5,"way":3,)"
                           R"("ProfName":["I","II"],"tolerance":[")";
  struct Row {
    const char* typed;
    int series;  // 0: refused
  } rows[] = {{"21 a", 21}, {"30h", 30},  {"25 cd", 25}, {"20 h", 0},    {"31 h", 0},   {"2 h", 0},
              {"0 h", 0},   {"021 a", 0}, {"025 cd", 0}, {"25.0 cd", 0}, {" 25 cd", 0}, {"-25 cd", 0}};
  for (const Row& r : rows) {
    const Outcome o = ReadCase(head + r.typed + R"(","26 h"]})");
    EXPECT_EQ(o.problem.ok, r.series != 0) << r.typed << ": " << o.problem.message;
    if (r.series != 0) {
      EXPECT_EQ(o.c.TolNum[0], r.series) << r.typed;
    } else {
      EXPECT_EQ(o.problem.value, "tolerance") << r.typed;
    }
  }
}

}  // namespace
}  // namespace kx
