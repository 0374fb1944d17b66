#include "terminal/sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace kaldorex::terminal::sequence {
namespace {

// The move chosen is the shortest that lands on the cell, and its size is
// the size of the bytes sent.
TEST(CursorMove, ShortestMoveAndItsSize) {
  struct Case {
    int fromRow, fromColumn, row, column;
    std::string bytes;
  };
  const Case cases[] = {
      {3, 5, 3, 6, "\x1b[C"},   // one ahead
      {3, 5, 3, 9, "\x1b[9G"},  // as many digits: to the column
      {3, 5, 3, 20, "\x1b[20G"},     {3, 2, 3, 80, "\x1b[80G"},
      {3, 5, 3, 4, "\x1b[4G"},      // backwards
      {3, 75, 3, 80, "\x1b[5C"},    // fewer digits than the column
      {3, 0, 3, 10, "\x1b[3;10H"},  // column not known
      {2, 5, 3, 5, "\x1b[3;5H"},    // another row
      {0, 0, 25, 80, "\x1b[25;80H"},
  };
  for (const Case& c : cases) {
    CursorMove move = MoveFrom(c.fromRow, c.fromColumn, c.row, c.column);
    EXPECT_EQ(std::string(move.View()), c.bytes)
        << c.fromRow << "," << c.fromColumn << " to " << c.row << "," << c.column;
    EXPECT_EQ(move.size, c.bytes.size());
  }
}

}  // namespace
}  // namespace kaldorex::terminal::sequence
