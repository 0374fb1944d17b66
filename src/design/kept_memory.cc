#include "design/kept_memory.h"

#include "design/memory_file.h"

namespace kaldorex::design {

KeptMemory::KeptMemory(Memory& memory, Store* store) : memory_(memory), store_(store) {
  if (store_ == nullptr) return;
  written_ = store_->Read();
  backupDue_ = ReadMemoryText(written_, memory_);
  memory_.OnChange([this] { Save(); });
}

KeptMemory::~KeptMemory() {
  memory_.OnChange({});
}

void KeptMemory::Save() {
  if (store_ == nullptr) return;
  std::string text = WriteMemoryText(memory_);
  if (text == written_) return;
  // Nothing the store holds is lost: without its backup it is not written.
  if (backupDue_ && !store_->KeepBackup()) {
    store_ = nullptr;
    return;
  }
  backupDue_ = false;
  if (!store_->Write(text)) {
    store_ = nullptr;
    return;
  }
  written_ = std::move(text);
}

}  // namespace kaldorex::design
