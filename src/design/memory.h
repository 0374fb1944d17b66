// What the program remembers of a design: the last accepted value of every
// quantity, and the drivers kept as records. No screen and no file here.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kaldorex::design {

// Drivers kept at most; beyond, the least recently updated goes.
inline constexpr std::size_t kMaxDrivers = 200;

using Numbers = std::map<std::string, float, std::less<>>;
using Texts = std::map<std::string, std::string, std::less<>>;

struct DriverRecord {
  std::string brand;  // UTF-8, never empty
  Numbers values;     // the driver's quantities it knows, by name
  friend bool operator==(const DriverRecord&, const DriverRecord&) = default;
};

// One value of a record: a quantity's name and the value.
using NamedValue = std::pair<std::string_view, float>;

class Memory {
 public:
  // Told after every change, so that the memory can be written at once.
  void OnChange(std::function<void()> listener) { listener_ = std::move(listener); }

  // An accepted number of the quantity `name`, as its last value. A record
  // changes only when its driver is kept whole, never by one entry of a
  // screen that may be left half done. Unknown names, text quantities and
  // numbers that are not finite are left out.
  void Remember(std::string_view name, float value);
  // The same for each, told as one change.
  void Remember(const std::vector<NamedValue>& values);
  // An accepted text. A brand that is exactly a kept driver's makes that
  // driver the current one; any other leaves no driver current.
  void RememberText(std::string_view name, std::string_view text);

  // What an entry recalls: for a driver's quantity the current driver's
  // value where it has one, otherwise the last value remembered.
  std::optional<float> Number(std::string_view name) const;
  std::optional<std::string> Text(std::string_view name) const;

  // Keeps a driver: merged into the record of the same brand (the values
  // given replace its own, the others stay), which becomes the newest and
  // the current driver. Nothing is kept for an empty brand, and only the
  // driver's own quantities are.
  void KeepDriver(std::string_view brand, const std::vector<NamedValue>& values);

  // The kept drivers, the most recently updated first.
  const std::vector<DriverRecord>& Drivers() const { return drivers_; }
  const DriverRecord* CurrentDriver() const;

  const Numbers& LastNumbers() const { return numbers_; }
  const Texts& LastTexts() const { return texts_; }

  // Replaces everything, with no driver current and no one told: the
  // memory as it was read at start.
  void Load(Numbers numbers, Texts texts, std::vector<DriverRecord> drivers);
  // The same, keeping the current driver current while it is still kept:
  // the memory merged with what another run wrote meanwhile.
  void Reload(Numbers numbers, Texts texts, std::vector<DriverRecord> drivers);

 private:
  DriverRecord* FindDriver(std::string_view brand);
  const DriverRecord* FindDriver(std::string_view brand) const;
  // Remember without telling; false when the value is left out.
  bool Put(std::string_view name, float value);
  // Moves the record to the front, as the newest.
  DriverRecord& MakeNewest(DriverRecord* record);
  void Changed();

  Numbers numbers_;
  Texts texts_;
  std::vector<DriverRecord> drivers_;
  std::optional<std::string> currentBrand_;
  std::function<void()> listener_;
};

}  // namespace kaldorex::design
