#include "app/run_memory.h"

#include <string>

#include "design/number_text.h"
#include "design/quantities.h"

namespace kaldorex::app {

console::Recallable MemoryRecall::Recalled(std::string_view quantity) {
  console::Recallable recallable;
  if (quantity == design::kBrand.name) {
    recallable.walks = true;
    for (const design::DriverRecord& record : memory_.Drivers()) {
      recallable.texts.push_back(console::TypedText(record.brand));
    }
  } else if (auto value = memory_.Number(quantity)) {
    recallable.texts.push_back(design::NumberText(*value));
  } else if (auto text = memory_.Text(quantity)) {
    recallable.texts.push_back(console::TypedText(*text));
  }
  return recallable;
}

void MemoryRecall::Accepted(std::string_view quantity, float value) {
  memory_.Remember(quantity, value);
}

void MemoryRecall::AcceptedText(std::string_view quantity, std::string_view text) {
  memory_.RememberText(quantity, text);
}

RunMemory::RunMemory(console::TextScreen& screen, design::Store* store)
    : screen_(screen), recall_(memory_) {
  kept_.emplace(memory_, store);
  screen_.SetRecall(&recall_);
}

void RunMemory::Read(design::Store* store) {
  kept_.reset();
  kept_.emplace(memory_, store);
}

RunMemory::~RunMemory() {
  screen_.SetRecall(nullptr);
}

}  // namespace kaldorex::app
