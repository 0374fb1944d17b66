// The memory kept between runs: read from a store at start, and after every
// change merged with what the store holds then and written back whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "design/memory.h"

namespace kaldorex::design {

// What a store found at its place.
struct StoredText {
  // The stored text, or its first kMaxMemoryText + 1 bytes when it is
  // longer; empty when there is none or it cannot be read. A text that
  // must not be written over may still be read, as a read-only file.
  std::string text;
  // Why what stands there must never be written over (it cannot be read,
  // it is read-only, it is no file); empty when it may be.
  std::string refusal;
};

// What became of a write or a backup.
struct StoreOutcome {
  bool done = true;
  std::string reason;    // why not, for the user
  bool partial = false;  // a backup of the text's beginning only
};

// A store held for this program alone, from the read before a write to the
// write, so that another program's write never falls between them; let go
// when it ends. A default one holds nothing.
class StoreHold {
 public:
  StoreHold() = default;
  explicit StoreHold(std::function<void()> release) : release_(std::move(release)) {}
  StoreHold(StoreHold&& other) noexcept : release_(std::exchange(other.release_, {})) {}
  StoreHold& operator=(StoreHold&& other) noexcept {
    if (this != &other) {
      Release();
      release_ = std::exchange(other.release_, {});
    }
    return *this;
  }
  ~StoreHold() { Release(); }

  bool Held() const { return static_cast<bool>(release_); }
  void Release() {
    if (release_) std::exchange(release_, {})();
  }

 private:
  std::function<void()> release_;
};

// Where the memory's text lives: a file, the browser's storage.
class Store {
 public:
  virtual ~Store() = default;
  // Holds the store against other programs' writes, waiting a short while
  // at most; a store no one else writes, or one held too long, gives a hold
  // of nothing.
  virtual StoreHold Hold() { return {}; }
  virtual StoredText Read() = 0;
  // Replaces the stored text whole, or leaves it as it was.
  virtual StoreOutcome Write(std::string_view text) = 0;
  // Keeps the stored text, as it is now, as a backup beside every earlier
  // one, which it never replaces.
  virtual StoreOutcome KeepBackup() = 0;
};

// Row 25's notices, then the reason.
inline constexpr std::string_view kNotKeptNotice = "Mémoire non enregistrée : ";
inline constexpr std::string_view kPartialBackupNotice =
    "Mémoire endommagée : sauvegarde partielle";
// The reason when a text of a later version of the format stands there.
inline constexpr std::string_view kLaterVersionReason = "format d'une version plus récente";

class KeptMemory {
 public:
  // Told each notice the user must see: the memory is for this run only
  // (once), a write failed (each time), a backup is partial (once).
  using Notify = std::function<void(const std::string& notice)>;

  // Reads the store into `memory` (which must be empty) and, after each of
  // its changes, holds the store, reads it again, merges it in (this run's
  // own changes win, the rest of what another run wrote stays and is taken)
  // and writes the whole back. Without a store nothing is read or written.
  // A store whose text must not be written over is left for the rest of the
  // run; a write that fails is tried again at the next change.
  KeptMemory(Memory& memory, Store* store, Notify notify = {});
  KeptMemory(const KeptMemory&) = delete;
  KeptMemory& operator=(const KeptMemory&) = delete;
  ~KeptMemory();

  // True while writes may still reach the store.
  bool Kept() const { return store_ != nullptr; }

 private:
  // Reads the store; false, with the store left, when it must not be
  // written over. `damaged` tells that the text had lines the memory
  // skipped.
  bool ReadStore(Memory& read, bool& damaged);
  void LeaveStore(std::string_view reason);
  void Tell(const std::string& notice);
  void Save();

  Memory& memory_;
  Store* store_;
  Notify notify_;
  // The memory as the store held it when last read or written: what this
  // run changed since is what differs from it.
  Memory base_;
  // The stored text that `base_` was read from or written as.
  std::string stored_;
  bool damaged_ = false;
};

}  // namespace kaldorex::design
