// The memory through the program: kept in its store from run to run, and what the
// screens recall and keep.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/run_memory.h"
#include "app/screens.h"
#include "console/colors.h"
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

// The program runs on with a memory of this run only when its store
// refuses to write.
TEST(RunMemory, AStoreThatRefusesLeavesAMemoryOfThisRun) {
  FakeStore store;
  store.refuseWrite = true;
  HeadlessConsole c;
  RunMemory memory(c.screen, &store);
  memory.Memory().Remember(design::kFr.name, 40);
  EXPECT_EQ(memory.Memory().Number(design::kFr.name), 40.0f);
}

// Runs screens from `first` until one waits for a key the script lacks.
void RunFrom(HeadlessConsole& c, ScreenId first, design::Memory& memory) {
  ScreenId next = first;
  EXPECT_TRUE(c.RunUntilIdle([&] {
    for (;;) next = RunScreen(c.screen, next, memory);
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
    RunFrom(c, {Screen::kDriverInCabinet}, memory.Memory());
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
  RunFrom(c, {Screen::kDriverInCabinet}, memory.Memory());
  EXPECT_EQ(c.Trimmed(2), Compose({{1, "HP marque/ref : ? \"HP 21, papier\""},
                                   {39, " Diamètre membrane HP (cm) : ? 20"}}));
  EXPECT_EQ(c.Trimmed(3), Compose({{1, "Fréq. résonance (Hz)  Fr=? 40"},
                                   {40, "Coeff. surtension total Qts=? 0.4"}}));
  EXPECT_EQ(c.At(4, 1, 12), "Vas(L) ? 50 ");
  EXPECT_EQ(c.At(24, 3, 8), " -------");  // the tables and their footer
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
    for (;;) next = RunScreen(screen, next, memory.Memory());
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
    RunFrom(console, {c.first}, memory.Memory());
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
  RunFrom(measured, {Screen::kDriverMeasurement}, memory.Memory());
  const std::vector<std::string> texts = MeasuredTexts(memory.Memory());
  EXPECT_EQ(texts[1], "17");
  EXPECT_EQ(texts[2].substr(0, 5), "39.87");

  HeadlessConsole byHand;
  RunMemory other(byHand.screen, nullptr);
  for (const std::string& text : texts) byHand.platform.TypeLine(text);
  RunFrom(byHand, {Screen::kDriverInCabinet}, other.Memory());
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
  RunFrom(c, {Screen::kDriverMeasurement}, memory.Memory());
  EXPECT_EQ(c.At(25, 10, 16), " 0.01 < Qts < 2 ");
  EXPECT_EQ(c.At(3, 1, 29), "Fréq. résonance (Hz)  Fr=? 50");  // 50.99...
  EXPECT_EQ(c.At(3, 40, 41), "Coeff. surtension total Qts=?            ");
  EXPECT_EQ(c.screen.CursorColumn(), 70);
  EXPECT_EQ(c.Trimmed(4), "");  // Vas is not typed
  // The same visit again, a value typed for Qts, and Up recalls Vas.
  HeadlessConsole again;
  again.screen.SetRecall(c.screen.GetRecall());
  again.platform.TypeLine("0.4").Key(kUp).Key(kEnter);
  RunFrom(again, {Screen::kDriverInCabinet, 0, true}, memory.Memory());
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
  RunFrom(c, {Screen::kDriverInCabinet}, memory.Memory());
  EXPECT_EQ(c.At(21, 41, 39), "Surtension électrique Qes ? 0.100000024");
  EXPECT_EQ(*memory.Memory().Number(design::kQes.name), qes);
  EXPECT_EQ(c.At(22, 41, 30), "Puissance admissible Pe (W) ? ");
  EXPECT_EQ(c.Trimmed(23), "");
  EXPECT_EQ(c.At(24, 1, 10), "1-6 courbe");
  EXPECT_EQ(c.At(1, 18, 26), "***** COURBES DE RÉPONSE :");
  EXPECT_EQ(c.At(25, 10, 15), "1 < Pe < 5000 W");
}

}  // namespace
}  // namespace kaldorex::app
