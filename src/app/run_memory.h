// The memory of a run: kept in a store between runs, recalled at every line
// entry of the screen.
#pragma once

#include <optional>

#include "console/recall.h"
#include "console/text_screen.h"
#include "design/design.h"
#include "design/kept_memory.h"
#include "design/memory.h"

namespace kaldorex::app {

// The console's recall answered from the design: a number's shortest text,
// the kept drivers' brands at a brand entry, and every accepted value
// remembered.
class MemoryRecall : public console::Recall {
 public:
  explicit MemoryRecall(design::Design& design) : design_(design) {}
  console::Recallable Recalled(std::string_view quantity) override;
  void Accepted(std::string_view quantity, float value) override;
  void AcceptedText(std::string_view quantity, std::string_view text) override;

 private:
  design::Design& design_;
};

class RunMemory {
 public:
  // Read from `store` and written back to it after every change; without a
  // store (a fresh start), for this run only. Row 25 tells when the memory
  // cannot be kept, and each write that fails.
  RunMemory(console::TextScreen& screen, design::Store* store);
  RunMemory(const RunMemory&) = delete;
  RunMemory& operator=(const RunMemory&) = delete;
  ~RunMemory();

  // Reads `store` into a memory made without one, which nothing has changed
  // yet, and writes it back from then on: the memory of a screen shown
  // before its store is read.
  void Read(design::Store* store);

  design::Memory& Memory() { return memory_; }
  // The design the screens work on, over this memory.
  design::Design& Design() { return design_; }

 private:
  // Keeps the memory through `store` from now on, its notices on row 25.
  void Keep(design::Store* store);

  console::TextScreen& screen_;
  design::Memory memory_;
  std::optional<design::KeptMemory> kept_;
  design::Design design_;
  MemoryRecall recall_;
};

}  // namespace kaldorex::app
