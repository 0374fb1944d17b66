#include "formulary/formulary_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/colors.h"
#include "console/cp437.h"
#include "formulary/formulary_screens.h"
#include "support/headless_platform.h"

namespace kaldorex::formulary {
namespace {

using testing::HeadlessConsole;

// Every page with its place, for messages.
struct PageRef {
  int topic;
  int page;  // 1-based
  const FormularyPage* content;
};

std::vector<PageRef> AllPages() {
  std::vector<PageRef> pages;
  for (const FormularyTopic& topic : FormularyTopics()) {
    int number = 1;
    for (const FormularyPage& page : topic.pages) pages.push_back({topic.key, number++, &page});
  }
  return pages;
}

std::string Name(const PageRef& ref) {
  return "topic " + std::to_string(ref.topic) + " page " + std::to_string(ref.page);
}

// Length in screen cells.
int Cells(std::string_view text) {
  return static_cast<int>(console::ToCp437(text).size());
}

TEST(FormularyPages, TopicsKeysLabelsAndPageEnds) {
  const int pageCounts[] = {1, 3, 1, 2, 1, 1, 1, 3};
  ASSERT_EQ(FormularyTopics().size(), 8u);
  int pages = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const FormularyTopic& topic = FormularyTopics()[i];
    SCOPED_TRACE("topic " + std::to_string(i + 1));
    EXPECT_EQ(topic.key, static_cast<int>(i) + 1);
    EXPECT_EQ(FindTopic(topic.key), &topic);
    EXPECT_EQ(topic.label.substr(0, 5), std::to_string(topic.key) + ")   ");
    ASSERT_EQ(static_cast<int>(topic.pages.size()), pageCounts[i]);
    for (std::size_t p = 0; p < topic.pages.size(); ++p) {
      const PageEnd expected =
          p + 1 == topic.pages.size() ? PageEnd::kToFormulary : PageEnd::kNextPage;
      EXPECT_EQ(topic.pages[p].end, expected) << "page " << p + 1;
    }
    pages += pageCounts[i];
  }
  EXPECT_EQ(pages, 13);
  EXPECT_EQ(FindTopic(0), nullptr);
  EXPECT_EQ(FindTopic(9), nullptr);
}

// Lays each row out with the console's fit rule: every run must land inside
// rows 1 to 24 and columns 1 to 80, on no cell another run has taken, so the
// page never scrolls and leaves row 25 to the wait prompt.
TEST(FormularyPages, EveryRunFitsInsideRowsOneTo24WithoutOverlap) {
  for (const PageRef& ref : AllPages()) {
    std::set<std::pair<int, int>> taken;
    for (const PageRow& row : ref.content->rows) {
      SCOPED_TRACE(Name(ref) + " row " + std::to_string(row.row));
      ASSERT_GE(row.row, 1);
      ASSERT_LE(row.row, 24);
      ASSERT_GE(row.column, 1);
      ASSERT_LE(row.column, 80);
      ASSERT_FALSE(row.Runs().empty());
      int r = row.row;
      int c = row.column;
      for (const TextRun& run : row.Runs()) {
        const int length = Cells(run.text);
        EXPECT_TRUE(run.color == kHeadingColor || run.color == kFormulaColor ||
                    run.color == kBodyColor)
            << run.text;
        // Only characters of code page 437 ('?' is what the others become).
        EXPECT_EQ(console::Cp437ToUtf8(console::ToCp437(run.text)), run.text);
        ASSERT_LE(length, 80) << run.text;
        if (c + length - 1 > 80) {  // the fit rule: the run starts the next row
          ++r;
          c = 1;
        }
        ASSERT_LE(r, 24) << "the page would scroll: " << run.text;
        int overlap = 0;
        for (int i = 0; i < length; ++i) {
          if (!taken.insert({r, c + i}).second && overlap == 0) overlap = c + i;
        }
        EXPECT_EQ(overlap, 0) << "row " << r << " column " << overlap
                              << " written twice: " << run.text;
        c += length;
        if (c > 80 && &run != &row.Runs().back()) {
          ++r;
          c = 1;
        }
      }
    }
  }
}

// Each page as the user sees it while it waits for the space bar, against
// its golden file in tests/formulary/golden/ (the layout is in the README
// there). After a change meant to alter a page, rewrite the files with
//   KALDOREX_UPDATE_GOLDEN=1 build/tests/formulary_tests --gtest_filter='FormularyGolden.*'
// or `cmake --build build --target golden`, and review their diff.
class FormularyGolden : public ::testing::Test {
 protected:
  static std::filesystem::path FileOf(const PageRef& ref) {
    return std::filesystem::path(KALDOREX_GOLDEN_DIR) /
           ("topic" + std::to_string(ref.topic) + "_page" + std::to_string(ref.page) + ".txt");
  }

  static bool Updating() {
    const char* update = std::getenv("KALDOREX_UPDATE_GOLDEN");
    return update != nullptr && *update != '\0' && std::string_view(update) != "0";
  }
};

// "01|" for row 1: the mark keeps leading blanks visible.
std::string RowMark(int row) {
  return (row < 10 ? "0" : "") + std::to_string(row) + "|";
}

// Column numbers by tens over each grid: "....:....1....:....2...".
std::string Ruler() {
  std::string ruler = "  |";
  for (int column = 1; column <= console::kColumns; ++column) {
    ruler += column % 10 == 0  ? static_cast<char>('0' + column / 10 % 10)
             : column % 5 == 0 ? ':'
                               : '.';
  }
  return ruler;
}

// The page's screen as the lines of its golden file.
std::vector<std::string> GoldenLines(const PageRef& ref, const HeadlessConsole& c) {
  std::vector<std::string> lines;
  lines.push_back("Formulary topic " + std::to_string(ref.topic) + ", page " +
                  std::to_string(ref.page) + ", waiting for the space bar.");
  lines.push_back("Rows 1 to 25 as shown, trailing blanks left out:");
  lines.push_back(Ruler());
  for (int row = 1; row <= console::kRows; ++row) lines.push_back(RowMark(row) + c.Trimmed(row));
  lines.push_back("Foreground of each cell (0-9 and a-f: colours 0 to 15):");
  lines.push_back(Ruler());
  for (int row = 1; row <= console::kRows; ++row) {
    std::string marks = RowMark(row);
    for (int column = 1; column <= console::kColumns; ++column) {
      marks += "0123456789abcdef"[c.screen.Cell(row, column).color.foreground & 15];
    }
    lines.push_back(marks);
  }
  lines.push_back("Background of each cell (0-7; a-h: the same, blinking):");
  lines.push_back(Ruler());
  for (int row = 1; row <= console::kRows; ++row) {
    std::string marks = RowMark(row);
    for (int column = 1; column <= console::kColumns; ++column) {
      const console::ColorAttribute color = c.screen.Cell(row, column).color;
      marks += static_cast<char>((color.blink ? 'a' : '0') + (color.background & 7));
    }
    lines.push_back(marks);
  }
  return lines;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Characters (not bytes) before the first difference, for the caret.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  std::size_t characters = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) {
    if ((static_cast<unsigned char>(a[at]) & 0xC0) != 0x80) ++characters;
    ++at;
  }
  while (at > 0 && at < a.size() && (static_cast<unsigned char>(a[at]) & 0xC0) == 0x80) {
    --at;  // back to the start of a character cut in the middle
    --characters;
  }
  return characters;
}

// The first line that differs, with its section and row and a caret under
// the first differing cell; empty when the lines agree.
std::string DescribeDifference(const std::vector<std::string>& golden,
                               const std::vector<std::string>& shown) {
  std::string section = "heading";
  for (std::size_t i = 0; i < std::max(golden.size(), shown.size()); ++i) {
    const std::string want = i < golden.size() ? golden[i] : "(nothing)";
    const std::string got = i < shown.size() ? shown[i] : "(nothing)";
    if (want.find('|') == std::string::npos) {
      if (want.starts_with("Rows")) section = "text";
      if (want.starts_with("Foreground")) section = "foreground";
      if (want.starts_with("Background")) section = "background";
    }
    if (want == got) continue;
    std::string where = "line " + std::to_string(i + 1);
    const std::size_t bar = want.find('|');
    const std::size_t column = FirstDifference(want, got);
    if (bar != std::string::npos && column > bar) {
      where = "the " + section + " of row " + want.substr(0, bar) + ", column " +
              std::to_string(column - bar);
    }
    return "first difference at " + where + "\n  golden: " + want + "\n  screen: " + got +
           "\n          " + std::string(column, ' ') + "^";
  }
  return {};
}

TEST_F(FormularyGolden, EveryPageAsShownMatchesItsGoldenFile) {
  for (const PageRef& ref : AllPages()) {
    SCOPED_TRACE(Name(ref));
    HeadlessConsole c;
    // The space bar once for each page before this one.
    for (int turned = 1; turned < ref.page; ++turned) c.platform.Type(" ");
    ASSERT_TRUE(c.RunUntilIdle([&] { FormularyTopicScreen(c.screen, ref.topic); }));
    const std::vector<std::string> shown = GoldenLines(ref, c);
    const std::filesystem::path file = FileOf(ref);
    if (Updating()) {
      std::filesystem::create_directories(file.parent_path());
      std::ofstream out(file);
      for (const std::string& line : shown) out << line << '\n';
      ASSERT_TRUE(out.good()) << "could not write " << file;
      continue;
    }
    const std::vector<std::string> golden = ReadLines(file);
    if (golden.empty()) {
      ADD_FAILURE() << "no golden file " << file
                    << "; write it with KALDOREX_UPDATE_GOLDEN=1 and review it";
      continue;
    }
    if (const std::string difference = DescribeDifference(golden, shown); !difference.empty()) {
      ADD_FAILURE() << Name(ref) << " differs from " << file.filename() << ", " << difference
                    << "\nIf the change is meant, rewrite the golden files with "
                       "KALDOREX_UPDATE_GOLDEN=1 and review their diff.";
    }
  }
}

// What the golden screens do not tell apart: the page itself draws nothing
// on row 25 (the wait prompt writes there) and leaves colour 7 set.
TEST(FormularyPages, EveryPageLeavesRow25BlankAndColor7) {
  for (const PageRef& ref : AllPages()) {
    SCOPED_TRACE(Name(ref));
    HeadlessConsole c;
    DrawPage(c.screen, *ref.content);
    EXPECT_EQ(c.Trimmed(25), "");
    EXPECT_EQ(c.screen.CurrentColor().foreground, console::kLightGrey);
  }
}

// The formula table of the filters keeps its "=" in columns 33 and 56.
TEST(FormularyPages, FilterFormulasStandInTwoAlignedColumns) {
  HeadlessConsole c;
  DrawPage(c.screen, FindTopic(8)->pages[0]);
  for (int row = 7; row <= 24; ++row) {
    const std::string text = c.Row(row);
    const std::size_t first = text.find('=');
    ASSERT_NE(first, std::string::npos) << "row " << row;
    EXPECT_EQ(first + 1, 33u) << "row " << row << ": " << text;
    EXPECT_EQ(text.find('=', first + 1) + 1, 56u) << "row " << row << ": " << text;
  }
}

// Rows 2 and 6 of the vent page hold only their heading: the sentence after
// it is too long for the rest of the row and starts the next one.
TEST(FormularyPages, VentHeadingsPushTheirSentenceToTheNextRow) {
  HeadlessConsole c;
  DrawPage(c.screen, FindTopic(7)->pages[0]);
  EXPECT_EQ(c.Trimmed(2), "Résonateur d'Helmholtz :");
  EXPECT_EQ(c.Trimmed(6), "Calculs d'évents :");
  for (int row : {3, 7}) {
    EXPECT_NE(c.At(row, 1, 1), " ") << "row " << row;
    EXPECT_EQ(c.screen.Cell(row, 1).color.foreground, console::kLightGrey) << "row " << row;
  }
  EXPECT_EQ(c.screen.Cell(2, 1).color.foreground, console::kYellow);
  EXPECT_EQ(c.screen.Cell(6, 1).color.foreground, console::kYellow);
}

}  // namespace
}  // namespace kaldorex::formulary
