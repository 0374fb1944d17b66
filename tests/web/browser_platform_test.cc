/*
 * Checks that comparing two screens gives two words per changed cell, position with colour and
 * then the Unicode character, in screen order.
 */
#include "web/browser_platform.h"

#include <gtest/gtest.h>

namespace kaldorex::web {
namespace {

TEST(CellChanges, OnlyTheCellsThatDiffer) {
  console::CellGrid shown{};
  console::CellGrid next{};
  EXPECT_TRUE(CellChanges(shown, next).empty());

  next[24][79] = {0xCD, {14, 4, true}};  // blinking yellow on red, a double line
  next[0][0].color.foreground = 9;       // the colour alone changed
  const std::vector<std::uint32_t> changes = CellChanges(shown, next);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0], 0u | 9u << 16);
  EXPECT_EQ(changes[1], U' ');
  // The low half is the cell's index, 24 * 80 + 79 = 1999; the colour byte above it is 14 + 64 +
  // 128 = 206.
  EXPECT_EQ(changes[2], (24u * 80 + 79) | (14u | 4u << 4 | 1u << 7) << 16);
  EXPECT_EQ(changes[3], U'\u2550');
}

TEST(CellChanges, CodeZeroShowsABlank) {
  console::CellGrid shown{};
  console::CellGrid next{};
  // Differs from the default blank, so it is still reported.
  next[3][5].character = 0;
  const std::vector<std::uint32_t> changes = CellChanges(shown, next);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], U' ');
}

}  // namespace
}  // namespace kaldorex::web
