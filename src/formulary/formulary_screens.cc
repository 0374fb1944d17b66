#include "formulary/formulary_screens.h"

#include "console/box.h"
#include "console/colors.h"
#include "console/waits.h"

namespace kaldorex::formulary {

using namespace console::colors;

namespace {

constexpr int kEntryColumn = 8;
constexpr int kFirstEntryRow = 6;  // topic k stands on row 4 + 2k
constexpr int kReturnKey = 9;

void DrawMenu(console::TextScreen& screen) {
  screen.ClearScreen();
  // DrawFrame leaves light grey, so the texts set theirs after the frames.
  console::DrawFrame(screen, 1, 8, 3, 64, kDarkGrey);
  screen.SetColor(kLightBlue);
  screen.MoveCursor(2, 11);
  screen.PrintText("Petit formulaire à l'usage des bricoleurs curieux");
  console::DrawFrame(screen, 5, 6, 23, 66, kLightRed);
  screen.SetColor(kCyan);
  for (const FormularyTopic& topic : FormularyTopics()) {
    screen.MoveCursor(kFirstEntryRow + 2 * (topic.key - 1), kEntryColumn);
    screen.PrintText(topic.label);
  }
  screen.SetColor(kGreen);
  screen.MoveCursor(22, kEntryColumn);
  screen.PrintText("9)   Retour au menu principal du programme kaldorex");
  screen.SetColor(kLightGrey);
}

}  // namespace

console::ScreenId FormularyMenuScreen(console::TextScreen& screen) {
  DrawMenu(screen);
  for (;;) {
    screen.WaitForKey();
    const int key = screen.ReadMenuKey();
    if (key == kReturnKey) return {console::Screen::kMainMenu};
    if (FindTopic(key) != nullptr) return {console::Screen::kFormularyTopic, key};
  }
}

void DrawPage(console::TextScreen& screen, const FormularyPage& page) {
  // No row ends its line: a line end on row 24 would scroll the page.
  for (const PageRow& row : page.rows) {
    screen.MoveCursor(row.row, row.column);
    for (const TextRun& run : row.Runs()) {
      screen.SetColor(run.color);
      screen.PrintText(run.text);
    }
  }
  screen.SetColor(kLightGrey);
}

console::ScreenId FormularyTopicScreen(console::TextScreen& screen, int topic) {
  const FormularyTopic* shown = FindTopic(topic);
  if (shown == nullptr) return {console::Screen::kFormularyMenu};
  screen.ClearScreen();
  for (const FormularyPage& page : shown->pages) {
    DrawPage(screen, page);
    // The last page stays on screen until the formulary menu clears it.
    if (page.end == PageEnd::kToFormulary) {
      console::WaitSpaceLastPage(screen);
      break;
    }
    console::WaitSpaceNextPage(screen);
  }
  return {console::Screen::kFormularyMenu};
}

}  // namespace kaldorex::formulary
