#include "design/kept_memory.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "design/memory_file.h"

namespace kaldorex::design {
namespace {

using Drivers = std::vector<DriverRecord>;

const DriverRecord* Find(const Drivers& drivers, std::string_view brand) {
  auto it = std::find_if(drivers.begin(), drivers.end(),
                         [&](const DriverRecord& r) { return r.brand == brand; });
  return it == drivers.end() ? nullptr : &*it;
}

// True when `ours` past its first `kept` drivers is `base` without them, in
// base's order (cut short by the limit on drivers).
bool RestIsBase(const Drivers& ours, std::size_t kept, const Drivers& base) {
  const auto keptHere = [&](const std::string& brand) {
    return std::any_of(ours.begin(), ours.begin() + kept,
                       [&](const DriverRecord& r) { return r.brand == brand; });
  };
  std::size_t at = kept;
  for (const DriverRecord& record : base) {
    if (at == ours.size()) return true;
    if (keptHere(record.brand)) continue;
    if (!(ours[at] == record)) return false;
    ++at;
  }
  return at == ours.size();
}

// How many of the newest drivers this run kept since `base`: keeping one
// moves it to the front, so they are the fewest whose removal leaves base.
std::size_t KeptSince(const Drivers& ours, const Drivers& base) {
  std::size_t kept = 0;
  while (kept < ours.size() && !RestIsBase(ours, kept, base)) ++kept;
  return kept;
}

// Theirs, with every value of ours that is not as it was in `base`.
template <typename Values>
Values Merged(Values theirs, const Values& ours, const Values* base) {
  for (const auto& [name, value] : ours) {
    if (base != nullptr) {
      if (auto was = base->find(name); was != base->end() && was->second == value) continue;
    }
    theirs.insert_or_assign(name, value);
  }
  return theirs;
}

void CopyInto(Memory& to, const Memory& from) {
  to.Load(from.LastNumbers(), from.LastTexts(), from.Drivers());
}

}  // namespace

KeptMemory::KeptMemory(Memory& memory, Store* store, Notify notify)
    : memory_(memory), store_(store), notify_(std::move(notify)) {
  if (store_ == nullptr) return;
  const bool kept = ReadStore(base_, damaged_);
  CopyInto(memory_, base_);
  if (!kept) return;
  memory_.OnChange([this] { Save(); });
}

KeptMemory::~KeptMemory() {
  memory_.OnChange({});
}

void KeptMemory::Tell(const std::string& notice) {
  if (notify_) notify_(notice);
}

void KeptMemory::LeaveStore(std::string_view reason) {
  store_ = nullptr;
  Tell(std::string(kNotKeptNotice).append(reason));
}

bool KeptMemory::ReadStore(Memory& read, bool& damaged) {
  StoredText stored = store_->Read();
  if (!stored.refusal.empty()) {
    // A read-only file is still recalled, never written over.
    ReadMemoryText(stored.text, read);
    LeaveStore(stored.refusal);
    return false;
  }
  if (IsLaterMemoryVersion(stored.text)) {
    LeaveStore(kLaterVersionReason);
    return false;
  }
  if (stored.text == stored_ && !stored_.empty()) {
    CopyInto(read, base_);
    damaged = damaged_;
  } else {
    damaged = ReadMemoryText(stored.text, read);
  }
  stored_ = std::move(stored.text);
  return true;
}

void KeptMemory::Save() {
  if (store_ == nullptr) return;
  // Held from the read to the write: another program's write in between
  // would be written over, unmerged.
  const StoreHold hold = store_->Hold();
  Memory theirs;
  bool damaged = false;
  if (!ReadStore(theirs, damaged)) return;

  const Drivers& ours = memory_.Drivers();
  Drivers drivers = theirs.Drivers();
  for (std::size_t k = KeptSince(ours, base_.Drivers()); k-- > 0;) {
    const DriverRecord& mine = ours[k];
    const DriverRecord* was = Find(base_.Drivers(), mine.brand);
    auto other = std::find_if(drivers.begin(), drivers.end(),
                              [&](const DriverRecord& r) { return r.brand == mine.brand; });
    DriverRecord record{mine.brand, Merged(other != drivers.end() ? other->values : Numbers{},
                                           mine.values, was ? &was->values : nullptr)};
    if (other != drivers.end()) drivers.erase(other);
    drivers.insert(drivers.begin(), std::move(record));
  }
  if (drivers.size() > kMaxDrivers) drivers.resize(kMaxDrivers);
  memory_.Reload(Merged(theirs.LastNumbers(), memory_.LastNumbers(), &base_.LastNumbers()),
                 Merged(theirs.LastTexts(), memory_.LastTexts(), &base_.LastTexts()),
                 std::move(drivers));

  // What the store holds now is the base of this run's next changes, until
  // the merged memory is written over it.
  CopyInto(base_, theirs);
  damaged_ = damaged;
  std::string text = WriteMemoryText(memory_);
  if (text == stored_) return;
  // Nothing the store holds is lost: without its backup it is not written.
  if (damaged_) {
    const StoreOutcome backup = store_->KeepBackup();
    if (!backup.done) {
      LeaveStore(backup.reason);
      return;
    }
    damaged_ = false;
    if (backup.partial) Tell(std::string(kPartialBackupNotice));
  }
  const StoreOutcome written = store_->Write(text);
  if (!written.done) {
    Tell(std::string(kNotKeptNotice).append(written.reason));
    return;
  }
  CopyInto(base_, memory_);
  stored_ = std::move(text);
}

}  // namespace kaldorex::design
