/*
 * Checks that the sub-menu footer draws its text on row 24 in green from the given column, then
 * waits for a digit from 1 to the number of choices and returns it, ignoring the other keys tried
 * here.
 */
#include "console/footers.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.h"
#include "console/text_screen.h"
#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using namespace console::colors;

using testing::HeadlessConsole;

const ColorAttribute kPlain{kLightGrey, kBlack, false};

TEST(SubMenuFooter, GreenFooterOnRow24AndOnlyChoices1ToN) {
  const std::string text =
      " ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter ------- ";
  HeadlessConsole c;
  // 0 and 4 sit just outside the range 1 to 3. The call must still be waiting after these keys,
  // and the empty script shows that it consumed them all.
  c.platform.Type("0456789a ").Key(testing::kEnter).Key(testing::kLeft).Key(testing::kEsc);
  EXPECT_TRUE(c.RunUntilIdle([&] { SubMenuFooter(c.screen, {3, text}, 3); }));
  EXPECT_EQ(c.At(24, 3, static_cast<int>(text.size())), text);
  EXPECT_EQ(c.screen.Cell(24, 3).color.foreground, kGreen);
  EXPECT_EQ(c.screen.Cell(24, 76).color.foreground, kGreen);
  EXPECT_EQ(c.screen.CurrentColor(), kPlain);
  EXPECT_TRUE(c.platform.ScriptEmpty());

  for (int choice = 1; choice <= 3; ++choice) {
    HeadlessConsole d;
    d.platform.Type("x9").Type(std::to_string(choice)).Type("1");
    EXPECT_EQ(SubMenuFooter(d.screen, {5, "f"}, 3), choice);
    EXPECT_EQ(d.screen.PollKey(), console::Key::Character('1'))
        << "keys after the choice stay queued";
  }
}

}  // namespace
}  // namespace kaldorex::console
