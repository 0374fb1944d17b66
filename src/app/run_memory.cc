/*
 * Joins the screen's line entries to the memory kept between runs. The screen asks MemoryRecall
 * for texts to offer at an entry, and accepted values go back into the design or its memory.
 * RunMemory owns these parts, hands the recall to the screen and attaches the store.
 */
#include "app/run_memory.h"

#include <string>

#include "console/status_line.h"
#include "design/number_text.h"
#include "design/quantities.h"

namespace kaldorex::app {

console::Recallable MemoryRecall::Recalled(std::string_view quantity) {
  console::Recallable recallable;
  // A brand entry offers one text per kept driver; another quantity offers its number if the
  // design has one, else its kept text, else nothing.
  if (quantity == design::kBrand.name) {
    recallable.walks = true;
    for (const design::DriverRecord& record : design_.Memory().Drivers()) {
      recallable.texts.push_back(console::TypedText(record.brand));
    }
  } else if (auto value = design_.Number(quantity)) {
    recallable.texts.push_back(design::NumberText(*value));
  } else if (auto text = design_.Memory().Text(quantity)) {
    recallable.texts.push_back(console::TypedText(*text));
  }
  return recallable;
}

void MemoryRecall::Accepted(std::string_view quantity, float value) {
  design_.Typed(quantity, value);
}

void MemoryRecall::AcceptedText(std::string_view quantity, std::string_view text) {
  design_.Memory().RememberText(quantity, text);
}

RunMemory::RunMemory(console::TextScreen& screen, design::Store* store)
    : screen_(screen), design_(memory_), recall_(design_) {
  Keep(store);
  screen_.SetRecall(&recall_);
}

void RunMemory::Read(design::Store* store) {
  kept_.reset();
  Keep(store);
}

void RunMemory::Keep(design::Store* store) {
  kept_.emplace(memory_, store, [this](const std::string& notice) {
    screen_.ShowNotice(notice, console::kNotSavedNoticeColor);
  });
}

RunMemory::~RunMemory() {
  // recall_ dies with this object, so the screen must drop its pointer first.
  screen_.SetRecall(nullptr);
}

}  // namespace kaldorex::app
