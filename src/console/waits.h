// The space-bar waits between pages.
#pragma once

namespace kaldorex::console {

class TextScreen;

// Waits for the space bar; every other key is taken and ignored.
void WaitForSpace(TextScreen& screen);
// The next-page prompt; waits for the space bar; clears the
// screen for the next page.
void WaitSpaceNextPage(TextScreen& screen);
// The last-page prompt; waits for the space bar; clears nothing, so
// the last page stays until the next screen draws over it.
void WaitSpaceLastPage(TextScreen& screen);

}  // namespace kaldorex::console
