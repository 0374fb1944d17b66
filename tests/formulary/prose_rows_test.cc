// Prose blocks keep to their own rows: a sentence that should end on its row
// does not run into the next block.
#include <gtest/gtest.h>

#include <string>

#include "formulary/formulary_screens.h"
#include "support/headless_platform.h"

namespace kaldorex::formulary {
namespace {

TEST(FormularyProse, DriverTopicTransducerSentenceEndsOnItsRow) {
  testing::HeadlessConsole c;
  EXPECT_TRUE(c.RunUntilIdle([&] { FormularyTopicScreen(c.screen, 4); }));
  const std::string row15 = c.Trimmed(15);
  EXPECT_NE(row15.find("ransducteur"), std::string::npos) << row15;
  EXPECT_EQ(row15.back(), '.') << row15;
  EXPECT_EQ(c.Trimmed(16).rfind("Pour fixer les idées", 0), 0u) << c.Trimmed(16);
}

}  // namespace
}  // namespace kaldorex::formulary
