/*
 * Keeps the last number and text of each quantity, and a list of driver records with the newest
 * first. Names are checked against the known quantities and numbers must be finite before they are
 * stored. currentBrand_ selects the record whose values Number prefers to the last numbers.
 * Changes end in Changed, whose listener may replace the whole contents through Reload, so the
 * state must be complete by then and no pointer into drivers_ may be used after it.
 */
#include "design/memory.h"

#include <algorithm>
#include <cmath>

#include "design/quantities.h"

namespace kaldorex::design {
namespace {

bool IsNumber(const Quantity* quantity) {
  return quantity != nullptr && quantity->kind == Kind::kNumber;
}

}  // namespace

const DriverRecord* Memory::FindDriver(std::string_view brand) const {
  for (const DriverRecord& record : drivers_) {
    if (record.brand == brand) return &record;
  }
  return nullptr;
}

DriverRecord* Memory::FindDriver(std::string_view brand) {
  return const_cast<DriverRecord*>(std::as_const(*this).FindDriver(brand));
}

const DriverRecord* Memory::CurrentDriver() const {
  return currentBrand_ ? FindDriver(*currentBrand_) : nullptr;
}

// Rotating moves one record to the front and keeps the order of the others: C in A B C D gives C A
// B D. Pointers to records taken earlier may now show another driver, so the returned reference
// must be used instead.
DriverRecord& Memory::MakeNewest(DriverRecord* record) {
  const auto at = drivers_.begin() + (record - drivers_.data());
  std::rotate(drivers_.begin(), at, at + 1);
  return drivers_.front();
}

void Memory::Changed() {
  if (listener_) listener_();
}

void Memory::Load(Numbers numbers, Texts texts, std::vector<DriverRecord> drivers) {
  numbers_ = std::move(numbers);
  texts_ = std::move(texts);
  drivers_ = std::move(drivers);
  currentBrand_.reset();
}

// Does not call Changed: the listener itself reloads the merged memory, and telling it again would
// start another save from within the first.
void Memory::Reload(Numbers numbers, Texts texts, std::vector<DriverRecord> drivers) {
  // Taken out before Load, which clears it. It is put back only if the new list still has that
  // driver.
  std::optional<std::string> current = std::move(currentBrand_);
  Load(std::move(numbers), std::move(texts), std::move(drivers));
  if (current && FindDriver(*current) != nullptr) currentBrand_ = std::move(current);
}

bool Memory::Put(std::string_view name, float value) {
  const Quantity* quantity = FindQuantity(name);
  if (!IsNumber(quantity) || !std::isfinite(value)) return false;
  numbers_.insert_or_assign(std::string(name), value);
  return true;
}

void Memory::Remember(std::string_view name, float value) {
  if (Put(name, value)) Changed();
}

void Memory::Remember(const std::vector<NamedValue>& values) {
  bool changed = false;
  // |= evaluates Put for each value even after one has succeeded; a short-circuiting || would skip
  // the rest.
  for (const auto& [name, value] : values) changed |= Put(name, value);
  if (changed) Changed();
}

void Memory::RememberText(std::string_view name, std::string_view text) {
  const Quantity* quantity = FindQuantity(name);
  if (quantity == nullptr || quantity->kind != Kind::kText) return;
  texts_.insert_or_assign(std::string(name), std::string(text));
  // Remembering a brand also selects its record, or none when the brand is unknown, so that
  // another driver's values are not recalled for it.
  if (name == kBrand.name) {
    if (FindDriver(text) != nullptr) {
      currentBrand_ = std::string(text);
    } else {
      currentBrand_.reset();
    }
  }
  Changed();
}

std::optional<float> Memory::Number(std::string_view name) const {
  const Quantity* quantity = FindQuantity(name);
  if (!IsNumber(quantity)) return std::nullopt;
  if (const DriverRecord* current = CurrentDriver(); current && quantity->ofDriver) {
    if (auto it = current->values.find(name); it != current->values.end()) return it->second;
  }
  if (auto it = numbers_.find(name); it != numbers_.end()) return it->second;
  return std::nullopt;
}

std::optional<std::string> Memory::Text(std::string_view name) const {
  if (auto it = texts_.find(name); it != texts_.end()) return it->second;
  return std::nullopt;
}

void Memory::KeepDriver(std::string_view brand, const std::vector<NamedValue>& values) {
  if (brand.empty()) return;
  DriverRecord* record = FindDriver(brand);
  if (record == nullptr) {
    drivers_.push_back(DriverRecord{std::string(brand), {}});
    record = &drivers_.back();
  }
  DriverRecord& kept = MakeNewest(record);
  for (const auto& [name, value] : values) {
    const Quantity* quantity = FindQuantity(name);
    if (IsNumber(quantity) && quantity->ofDriver && std::isfinite(value)) {
      kept.values.insert_or_assign(std::string(name), value);
    }
  }
  // Cut after the move to the front, so the oldest record goes and not the one just kept.
  if (drivers_.size() > kMaxDrivers) drivers_.resize(kMaxDrivers);
  // Set before Changed, so that a Reload by the listener can carry the selection over.
  currentBrand_ = std::string(brand);
  Changed();
}

}  // namespace kaldorex::design
