// The memory through the program: kept in its store from run to run, and what the
// screens recall and keep.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "acoustics/stored.h"
#include "app/run_memory.h"
#include "app/screens.h"
#include "cabinet/driver_in_cabinet.h"
#include "cabinet/vent.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/recall.h"
#include "console/status_line.h"
#include "design/memory_file.h"
#include "design/number_text.h"
#include "design/quantities.h"
#include "support/fake_store.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::app {
namespace {

using testing::Compose;
using testing::FakeStore;
using testing::HeadlessConsole;
using testing::kEnter;
using testing::kUp;

// Row 25 of a frame as code page 437 bytes, trimmed.
std::string StatusRow(const console::Frame& frame) {
  std::string row;
  for (const console::ScreenCell& cell : frame.cells[console::kStatusRow - 1]) {
    row.push_back(static_cast<char>(cell.character));
  }
  return row.erase(row.find_last_not_of(' ') + 1);
}

// A memory that cannot be kept is said once on row 25, with the reason, in
// F2's failure colours, and the program runs on with a memory of this run;
// a write that fails is said each time, and row 25 is then put back.
TEST(RunMemory, Row25TellsWhatBecameOfTheMemory) {
  FakeStore refused;
  refused.refusal = "permission refusée";
  HeadlessConsole c;
  RunMemory memory(c.screen, &refused);
  // A notice is shown over row 25 without holding a key: no time passes.
  EXPECT_EQ(StatusRow(c.platform.LastPresented()),
            console::ToCp437("Mémoire non enregistrée : permission refusée"));
  EXPECT_EQ(c.platform.LastPresented().cells[24][0].color, console::kNotSavedNoticeColor);
  EXPECT_EQ(c.platform.Clock(), 0);
  EXPECT_EQ(c.Trimmed(25), "");  // the program's own row stays as it was
  const int shown = c.platform.PresentCount();
  memory.Memory().Remember(design::kFr.name, 40);
  EXPECT_EQ(c.platform.PresentCount(), shown);  // said once
  EXPECT_EQ(memory.Memory().Number(design::kFr.name), 40.0f);
  EXPECT_EQ(refused.writes, 0);

  FakeStore full;
  full.refuseWrite = true;
  HeadlessConsole d;
  RunMemory failing(d.screen, &full);
  EXPECT_EQ(d.platform.PresentCount(), 0);  // nothing to say yet
  for (int i = 1; i <= 2; ++i) {
    failing.Memory().Remember(design::kFr.name, 40.0f + i);
    EXPECT_EQ(StatusRow(d.platform.LastPresented()),
              console::ToCp437("Mémoire non enregistrée : disque plein"));
    EXPECT_EQ(d.platform.PresentCount(), i);  // each failure is told
  }
  full.refuseWrite = false;
  failing.Memory().Remember(design::kQts.name, 0.4f);
  EXPECT_EQ(full.text, "kaldorex memoire 1\nFr = 42\nQts = 0.4\n");
}

// Runs screens from `first` until one waits for a key the script lacks.
void RunFrom(HeadlessConsole& c, ScreenId first, design::Design& design) {
  ScreenId next = first;
  EXPECT_TRUE(c.RunUntilIdle([&] {
    for (;;) next = RunScreen(c.screen, next, design);
  }));
}

const std::vector<std::string> kDriver = {"HP 21, papier", "20", "40", "0.4", "50"};

TEST(RunMemory, TheNextRunRecallsTheDriverAtEachPrompt) {
  FakeStore store;
  {
    HeadlessConsole c;
    RunMemory memory(c.screen, &store);
    c.platform.TypeLine("\"HP 21, papier\"");
    for (std::size_t i = 1; i < kDriver.size(); ++i) c.platform.TypeLine(kDriver[i]);
    c.platform.TypeLine("other").TypeLine("25");
    RunFrom(c, {Screen::kDriverInCabinet}, memory.Design());
  }
  const std::string& text = store.text;
  EXPECT_NE(text.find("[haut-parleur]\nmarque = \"HP 21, papier\"\ndiametre_membrane = 20\n"
                      "Fr = 40\nQts = 0.4\nVas = 50\n"),
            std::string::npos)
      << text;

  // Next run: Up at the brand gives the kept driver, whose values Up gives
  // at each prompt, although 25 was typed last for the diameter.
  HeadlessConsole c;
  RunMemory memory(c.screen, &store);
  for (int field = 0; field < 5; ++field) c.platform.Key(kUp).Key(kEnter);
  RunFrom(c, {Screen::kDriverInCabinet}, memory.Design());
  EXPECT_EQ(c.Trimmed(2), Compose({{1, "HP marque/ref : ? \"HP 21, papier\""},
                                   {39, " Diamètre membrane HP (cm) : ? 20"}}));
  EXPECT_EQ(c.Trimmed(3), Compose({{1, "Fréq. résonance (Hz)  Fr=? 40"},
                                   {40, "Coeff. surtension total Qts=? 0.4"}}));
  EXPECT_EQ(c.At(4, 1, 12), "Vas(L) ? 50 ");
  EXPECT_EQ(c.At(24, 3, 8), " -------");  // the tables and their footer
}

// Up, Up at the brand walks to the older driver, whose own values Up then
// gives; a brand holding a comma, and one holding a quote too, come back
// whole.
TEST(RunMemory, UpWalksToAnOlderDriverAndItsValues) {
  for (const std::string brand : {"HP old", "HP 21, papier", "HP \"21\", papier"}) {
    HeadlessConsole c;
    RunMemory memory(c.screen, nullptr);
    memory.Memory().KeepDriver(brand, {{design::kMembraneDiameter.name, 17},
                                       {design::kFr.name, 30},
                                       {design::kQts.name, 0.3f},
                                       {design::kVas.name, 60}});
    memory.Memory().KeepDriver("HP new", {{design::kMembraneDiameter.name, 21},
                                          {design::kFr.name, 40},
                                          {design::kQts.name, 0.4f},
                                          {design::kVas.name, 50}});
    c.platform.Key(kUp).Key(kUp).Key(kEnter);
    for (int field = 0; field < 4; ++field) c.platform.Key(kUp).Key(kEnter);
    RunFrom(c, {Screen::kDriverInCabinet}, memory.Design());
    EXPECT_EQ(c.Trimmed(2), Compose({{1, "HP marque/ref : ? " + console::TypedText(brand)},
                                     {39, " Diamètre membrane HP (cm) : ? 17"}}))
        << brand;
    EXPECT_EQ(c.Trimmed(3), Compose({{1, "Fréq. résonance (Hz)  Fr=? 30"},
                                     {40, "Coeff. surtension total Qts=? 0.3"}}));
    ASSERT_NE(memory.Memory().CurrentDriver(), nullptr);
    EXPECT_EQ(memory.Memory().CurrentDriver()->brand, brand);
  }
}

// The chosen volume asked again with the footer's "4:Courbes" on row 25:
// the recall hint stands over it while the entry waits, and it is back after.
TEST(RunMemory, RecallHintOverTheCurvesKeyThenTheKeyBack) {
  std::deque<console::Key> keys;
  for (const std::string& line : kDriver) {
    for (char ch : line + "\r") keys.push_back(console::Key::Character(ch));
  }
  for (char key : {'1', '4', '0', '\r', '1'}) keys.push_back(console::Key::Character(key));
  keys.push_back(kUp);
  keys.push_back(kEnter);
  testing::HeadlessPlatform platform([&]() -> std::optional<console::Key> {
    if (keys.empty()) return std::nullopt;
    console::Key key = keys.front();
    keys.pop_front();
    return key;
  });
  console::TextScreen screen(platform);
  RunMemory memory(screen, nullptr);
  auto row25 = [&] {
    std::string row = screen.RowText(console::kStatusRow, 1, console::kColumns);
    return row.erase(row.find_last_not_of(' ') + 1);
  };
  // Row 25 while the chosen volume waits, each change once.
  std::vector<std::string> duringEntry;
  constexpr int kChosenVolumeRow = 17;
  platform.SetObserver([&] {
    const console::Frame& frame = screen.CurrentFrame();
    if (!frame.cursorVisible || frame.cursorRow != kChosenVolumeRow) return;
    if (duringEntry.empty() || duringEntry.back() != row25()) duringEntry.push_back(row25());
  });
  ScreenId next{Screen::kDriverInCabinet};
  try {
    for (;;) next = RunScreen(screen, next, memory.Design());
  } catch (const testing::ScriptExhausted&) {
  }
  const std::string curvesKey = Compose({{72, "4:Courbes"}});
  const std::string hint = Compose({{72, "↑ rappel"}});
  // The first entry has nothing to recall; the second has the 40 typed.
  EXPECT_EQ(duringEntry, (std::vector<std::string>{curvesKey, hint}));
  EXPECT_EQ(row25(), curvesKey);
  EXPECT_EQ(screen.Cell(console::kStatusRow, 72).color.foreground, console::kGreen);
  EXPECT_EQ(screen.RowText(17, 49, 70), "║  V choisi ? 40     ║");
}

// A record changes only when its screen keeps the driver whole: one left
// half done (here the keys run out) leaves it as it was, its entries being
// last values only; the curve pages keep their values once all accepted.
TEST(RunMemory, ARecordChangesOnlyWhenItsDriverIsKeptWhole) {
  using design::Numbers;
  const Numbers kept{{"diametre_membrane", 17}, {"Fr", 50}, {"Qts", 0.4f}, {"Re", 6}};
  const struct {
    const char* name;
    Screen first;
    std::vector<std::string> lines;
    std::string keys;
    Numbers record;
  } cases[] = {
      {"the driver screen", Screen::kDriverInCabinet, {"HP A", "33", "99"}, "", kept},
      {"the measurement", Screen::kDriverMeasurement, {"HP A", "8", "40"}, "", kept},
      {"a curve entry",
       Screen::kDriverInCabinet,
       {"HP A", "17", "50", "0.4", "50"},
       "4d8\r",
       {{"diametre_membrane", 17}, {"Fr", 50}, {"Qts", 0.4f}, {"Re", 6}, {"Vas", 50}}},
      {"every curve entry",
       Screen::kDriverInCabinet,
       {"HP A", "17", "50", "0.4", "50"},
       "4d8\r0.5\r5\r100\r",
       {{"diametre_membrane", 17},
        {"Fr", 50},
        {"Qts", 0.4f},
        {"Re", 8},
        {"Vas", 50},
        {"Qes", 0.5f},
        {"Xmax", 5},
        {"Pe", 100}}},
  };
  for (const auto& c : cases) {
    HeadlessConsole console;
    RunMemory memory(console.screen, nullptr);
    memory.Memory().KeepDriver("HP A", {{design::kMembraneDiameter.name, 17},
                                        {design::kFr.name, 50},
                                        {design::kQts.name, 0.4f},
                                        {design::kRe.name, 6}});
    for (const std::string& line : c.lines) console.platform.TypeLine(line);
    console.platform.Type(c.keys);
    RunFrom(console, {c.first}, memory.Design());
    const design::DriverRecord* record = memory.Memory().CurrentDriver();
    ASSERT_NE(record, nullptr) << c.name;
    EXPECT_EQ(record->values, c.record) << c.name;
  }
}

// The measured driver's values as its prompts would recall them.
std::vector<std::string> MeasuredTexts(const design::Memory& memory) {
  std::vector<std::string> texts{*memory.Text(design::kBrand.name)};
  for (const auto& q : {design::kMembraneDiameter, design::kFr, design::kQts, design::kVas}) {
    texts.push_back(design::NumberText(*memory.Number(q.name)));
  }
  return texts;
}

TEST(RunMemory, MeasuredDriverIntoItsBoxAsIfTyped) {
  HeadlessConsole measured;
  RunMemory memory(measured.screen, nullptr);
  measured.platform.TypeLine("Test HP 21");
  for (const char* line : {"6", "40", "30", "53", "50", "30", "17"}) {
    measured.platform.TypeLine(line);
  }
  measured.platform.Type("4");
  RunFrom(measured, {Screen::kDriverMeasurement}, memory.Design());
  const std::vector<std::string> texts = MeasuredTexts(memory.Memory());
  EXPECT_EQ(texts[1], "17");
  EXPECT_EQ(texts[2].substr(0, 5), "39.87");

  HeadlessConsole byHand;
  RunMemory other(byHand.screen, nullptr);
  for (const std::string& text : texts) byHand.platform.TypeLine(text);
  RunFrom(byHand, {Screen::kDriverInCabinet}, other.Design());
  for (int row = 1; row <= console::kRows; ++row) {
    EXPECT_EQ(measured.Row(row), byHand.Row(row)) << "row " << row;
  }
  // The kept driver has both the measurement's values and the box's.
  const design::DriverRecord& kept = memory.Memory().Drivers().at(0);
  EXPECT_EQ(kept.brand, "Test HP 21");
  for (const auto& q : {design::kRe, design::kQes, design::kQms, design::kMms, design::kBl,
                        design::kVas, design::kMembraneDiameter}) {
    EXPECT_EQ(kept.values.count(std::string(q.name)), 1u) << q.name;
  }
}

TEST(RunMemory, AMeasuredValueTheBoxRefusesWaitsForTheUser) {
  HeadlessConsole c;
  RunMemory memory(c.screen, nullptr);
  // A narrow peak: Qts far above 2.
  c.platform.TypeLine("HP Q");
  for (const char* line : {"6", "7", "50", "52", "50", "40", "17"}) c.platform.TypeLine(line);
  c.platform.Type("4");
  RunFrom(c, {Screen::kDriverMeasurement}, memory.Design());
  EXPECT_EQ(c.At(25, 10, 16), " 0.01 < Qts < 2 ");
  EXPECT_EQ(c.At(3, 1, 29), "Fréq. résonance (Hz)  Fr=? 50");  // 50.99...
  EXPECT_EQ(c.At(3, 40, 41), "Coeff. surtension total Qts=?            ");
  EXPECT_EQ(c.screen.CursorColumn(), 70);
  EXPECT_EQ(c.Trimmed(4), "");  // Vas is not typed
  // The same visit again, a value typed for Qts, and Up recalls Vas.
  HeadlessConsole again;
  again.screen.SetRecall(c.screen.GetRecall());
  again.platform.TypeLine("0.4").Key(kUp).Key(kEnter);
  memory.Design().HandOverDriver(*memory.Design().CurrentDriver());
  RunFrom(again, {Screen::kDriverInCabinet}, memory.Design());
  const std::string vas = design::NumberText(*memory.Memory().Number(design::kVas.name));
  EXPECT_EQ(again.At(4, 1, 9 + vas.size()), "Vas(L) ? " + vas);
  EXPECT_EQ(again.At(24, 3, 8), " -------");
}

// At the curve pages' entries of 10 keys, a recalled value comes whole: a
// Qes of 11 characters is the value remembered, and a remembered Pe far out
// of range wraps onto row 23, is refused and wiped, and nothing scrolls.
TEST(RunMemory, CurveEntriesRecallWholeValues) {
  HeadlessConsole c;
  RunMemory memory(c.screen, nullptr);
  const float qes = 0.100000024f, pe = 1e-38f;
  memory.Memory().Remember({{design::kQes.name, qes}, {design::kPe.name, pe}});
  for (const char* line : {"HP", "21", "40", "0.05", "50"}) c.platform.TypeLine(line);
  c.platform.Type("4d").TypeLine("6").Key(kUp).Key(kEnter).TypeLine("5").Key(kUp).Key(kEnter);
  RunFrom(c, {Screen::kDriverInCabinet}, memory.Design());
  EXPECT_EQ(c.At(21, 41, 39), "Surtension électrique Qes ? 0.100000024");
  EXPECT_EQ(*memory.Memory().Number(design::kQes.name), qes);
  EXPECT_EQ(c.At(22, 41, 30), "Puissance admissible Pe (W) ? ");
  EXPECT_EQ(c.Trimmed(23), "");
  EXPECT_EQ(c.At(24, 1, 10), "1-6 courbe");
  EXPECT_EQ(c.At(1, 18, 26), "***** COURBES DE RÉPONSE :");
  EXPECT_EQ(c.At(25, 10, 15), "1 < Pe < 5000 W");
}

// The chosen volume's rigorous tuning comes back at the vent screen's
// tuning prompt, whole, and a tuning typed there afterwards wins again.
TEST(RunMemory, ChosenTuningComesBackAtTheVentScreen) {
  HeadlessConsole c;
  RunMemory memory(c.screen, nullptr);
  for (const char* line : {"HP", "21", "40", "0.4", "50"}) c.platform.TypeLine(line);
  c.platform.Type("1").TypeLine("40");
  RunFrom(c, {Screen::kDriverInCabinet}, memory.Design());
  const float Fb = cabinet::RigorousTuning(acoustics::LitresToCubicMetres(40), 40,
                                           acoustics::LitresToCubicMetres(50))
                       .Fb;
  const std::string prompt = "Fréquence de résonance de l'enceinte (Hz)  ? ";
  auto upAtTuning = [&](const std::vector<std::string>& before) {
    HeadlessConsole vent;
    vent.screen.SetRecall(c.screen.GetRecall());
    vent.platform.Type("1");
    for (const std::string& line : before) vent.platform.TypeLine(line);
    vent.platform.Key(kUp);
    RunFrom(vent, {Screen::kVentMenu}, memory.Design());
    return vent.Trimmed(15);
  };
  EXPECT_EQ(upAtTuning({"100"}), prompt + design::NumberText(Fb));
  // Typed: 45 Hz, then recalled as the last value.
  HeadlessConsole typed;
  typed.screen.SetRecall(c.screen.GetRecall());
  typed.platform.Type("1").TypeLine("100").TypeLine("45").TypeLine("50");
  RunFrom(typed, {Screen::kVentMenu}, memory.Design());
  EXPECT_EQ(upAtTuning({"100"}), prompt + "45");
}

// The vent screen's diameter (2√(S/π)) comes back at the curve pages' Dv,
// over the driver's own diameter, until Dv is typed; the typed Dv's section
// then comes back at the vent screen.
TEST(RunMemory, VentDiameterAndSectionTravelBothWays) {
  HeadlessConsole c;
  RunMemory memory(c.screen, nullptr);
  // The driver's record holds a Dv of 5.
  memory.Memory().KeepDriver("HP", {{design::kVentDiameter.name, 5}});
  c.platform.Type("1");
  for (const char* line : {"150", "40", "50"}) c.platform.TypeLine(line);
  RunFrom(c, {Screen::kVentMenu}, memory.Design());
  const std::string diameter =
      design::NumberText(static_cast<float>(2 * std::sqrt(150 / 3.141592653589793)));
  auto upAtDv = [&](HeadlessConsole& curves, const char* Dv) {
    curves.screen.SetRecall(c.screen.GetRecall());
    for (const char* line : {"HP", "21", "40", "0.4", "50"}) curves.platform.TypeLine(line);
    curves.platform.Type("4v");
    for (const char* line : {"6", "0.45", "4", "60"}) curves.platform.TypeLine(line);
    if (Dv) {
      curves.platform.TypeLine(Dv);
    } else {
      curves.platform.Key(kUp);
    }
    RunFrom(curves, {Screen::kDriverInCabinet}, memory.Design());
    return curves.Trimmed(23);
  };
  HeadlessConsole first;
  EXPECT_EQ(upAtDv(first, nullptr), "Diamètre de l'évent Dv (cm) ? " + diameter);
  HeadlessConsole second;
  upAtDv(second, "7");
  HeadlessConsole third;
  EXPECT_EQ(upAtDv(third, nullptr), "Diamètre de l'évent Dv (cm) ? 7");
  HeadlessConsole vent;
  vent.screen.SetRecall(c.screen.GetRecall());
  vent.platform.Type("3").TypeLine("20").Key(kUp);
  RunFrom(vent, {Screen::kVentMenu}, memory.Design());
  EXPECT_EQ(vent.Trimmed(14),
            "                  Section de l'évent (cm²) ? " +
                design::NumberText(static_cast<float>(3.141592653589793 * (3.5 * 3.5))));
}

// Calculation 2 carries the diameter it shows for S1, the vent baffled on
// one side.
TEST(RunMemory, TheSectionCalculationCarriesTheBaffledVentsDiameter) {
  HeadlessConsole c;
  RunMemory memory(c.screen, nullptr);
  c.platform.Type("2");
  for (const char* line : {"15", "40", "50"}) c.platform.TypeLine(line);
  RunFrom(c, {Screen::kVentMenu}, memory.Design());
  EXPECT_EQ(memory.Design().Number(design::kVentDiameter.name),
            cabinet::ComputeVentSections(15, 40, 50).D1);
}

// The curve pages' Dv is the driver's own: typed at V after D's four values
// (V then asks it alone), each driver keeps its own, and a later visit with
// that brand recalls it rather than the last one typed for another driver.
TEST(RunMemory, TheVentDiameterIsKeptPerDriver) {
  HeadlessConsole c;
  RunMemory memory(c.screen, nullptr);
  const std::vector<const char*> values = {"21", "40", "0.4", "50"};
  auto visit = [&](const char* brand, const char* Dv) {
    HeadlessConsole v;
    v.screen.SetRecall(c.screen.GetRecall());
    v.platform.TypeLine(brand);
    for (const char* line : values) v.platform.TypeLine(line);
    v.platform.Type("4d");
    for (const char* line : {"6", "0.45", "4", "60"}) v.platform.TypeLine(line);
    v.platform.Type("v");
    if (Dv) {
      v.platform.TypeLine(Dv);
    } else {
      v.platform.Key(kUp);
    }
    RunFrom(v, {Screen::kDriverInCabinet}, memory.Design());
    return v.Trimmed(23);
  };
  visit("HP A", "7");
  visit("HP B", "9");
  EXPECT_EQ(visit("HP A", nullptr), "Diamètre de l'évent Dv (cm) ? 7");
  EXPECT_EQ(visit("HP B", nullptr), "Diamètre de l'évent Dv (cm) ? 9");
}

}  // namespace
}  // namespace kaldorex::app
