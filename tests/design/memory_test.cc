#include "design/memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/kept_memory.h"
#include "design/memory_file.h"
#include "design/number_text.h"
#include "design/quantities.h"
#include "support/fake_store.h"

namespace kaldorex::design {
namespace {

using testing::FakeStore;

// The cases cover whole numbers, a negative, zero and 1e-7, which must be spelled out in full
// instead of as an exponent.
TEST(NumberText, ShortestPlainDecimal) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {40.0f, "40"},        {0.38f, "0.38"},   {26.1f, "26.1"},     {0.015f, "0.015"},
      {0.05f, "0.05"},      {1000.0f, "1000"}, {-3.0f, "-3"},       {0.0f, "0"},
      {1e-7f, "0.0000001"}, {17.7f, "17.7"},   {20000.0f, "20000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// Read as a typed number is, through a double, every text gives its float
// back; none has an exponent.
TEST(NumberText, EveryValueReadsBack) {
  // A fixed seed makes a failure repeatable with the same C library.
  std::srand(18);
  for (int i = 0; i < 20000; ++i) {
    // A fraction from 0 to 1 is scaled by a power of two from -20 to 19, so the values run from 0
    // up to 524288 and include very small ones.
    const float value =
        std::ldexp(static_cast<float>(std::rand()) / RAND_MAX, std::rand() % 40 - 20);
    const std::string text = NumberText(value);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    // The comparison is exact on purpose: a text one digit too short would come back as a
    // neighbouring float.
    EXPECT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr)), value) << text;
  }
}

TEST(Memory, LastValueAndTheCurrentDriversOwn) {
  Memory memory;
  memory.Remember(kFr.name, 40);
  memory.Remember(kBoxVolume.name, 60);
  // Keeping a driver also makes it the current one, which is why Fr reads 35 below although 50 was
  // remembered later.
  memory.KeepDriver("HP A", {{kFr.name, 35}, {kQts.name, 0.4f}});
  // One entry is a last value only: the record changes when kept whole.
  memory.Remember(kFr.name, 50);
  EXPECT_EQ(memory.Drivers()[0].values.at("Fr"), 35);
  EXPECT_EQ(memory.Number(kFr.name), 35.0f);  // HP A is current: its own
  // The brand text selects the current driver. A brand without a record deselects it, and the last
  // value 50, hidden until now, shows again.
  memory.RememberText(kBrand.name, "HP B");   // no such record: none current
  EXPECT_EQ(memory.CurrentDriver(), nullptr);
  EXPECT_EQ(memory.Number(kFr.name), 50.0f);
  memory.Remember(kFr.name, 60);
  // Naming a brand that has a record selects that record again, so its 35 wins over the 60 just
  // remembered.
  memory.RememberText(kBrand.name, "HP A");
  ASSERT_NE(memory.CurrentDriver(), nullptr);
  EXPECT_EQ(memory.Number(kFr.name), 35.0f);  // the record's
  EXPECT_EQ(memory.Number(kQts.name), 0.4f);
  // Neither the record nor the last values hold this one, and the lookup says so with nullopt
  // instead of a zero that could pass for a value.
  EXPECT_EQ(memory.Number(kVas.name), std::nullopt);
  EXPECT_EQ(memory.Number(kBoxVolume.name), 60.0f);  // not a driver's: the last
  memory.Remember(kBoxVolume.name, 70);
  EXPECT_EQ(memory.Drivers()[0].values.count("volume_enceinte"), 0u);
  // Out of the table, or not finite: left out.
  memory.Remember("inconnu", 1);
  memory.Remember(kQts.name, NAN);
  EXPECT_EQ(memory.LastNumbers().count("inconnu"), 0u);
  EXPECT_EQ(memory.Number(kQts.name), 0.4f);
}

TEST(Memory, DriversMergeByBrandNewestFirst) {
  Memory memory;
  memory.KeepDriver("HP A", {{kFr.name, 40}, {kRe.name, 6}, {kQms.name, 4.5f}});
  memory.KeepDriver("HP B", {{kFr.name, 30}});
  memory.KeepDriver("", {{kFr.name, 20}});  // no brand, no record
  // Merging works entry by entry: Fr goes from 40 to 41, Qts is added, Re and Qms stay from the
  // first call, and the box volume is dropped because it does not belong to a driver. The update
  // also moves the record ahead of HP B.
  memory.KeepDriver("HP A", {{kFr.name, 41}, {kQts.name, 0.4f}, {kBoxVolume.name, 9}});
  ASSERT_EQ(memory.Drivers().size(), 2u);
  const DriverRecord& a = memory.Drivers()[0];
  EXPECT_EQ(a.brand, "HP A");
  EXPECT_EQ(a.values, (Numbers{{"Fr", 41}, {"Qms", 4.5f}, {"Qts", 0.4f}, {"Re", 6}}));
  EXPECT_EQ(memory.Drivers()[1].brand, "HP B");
  EXPECT_EQ(memory.CurrentDriver(), &memory.Drivers()[0]);
}

TEST(Memory, KeepsTheMostRecentlyUpdatedDrivers) {
  Memory memory;
  for (std::size_t i = 0; i < kMaxDrivers; ++i) {
    memory.KeepDriver("HP " + std::to_string(i), {{kFr.name, 40}});
  }
  // The list is exactly full here. Updating HP 0 moves it to the front without evicting anything,
  // which leaves HP 1 as the oldest when the next brand needs room.
  memory.KeepDriver("HP 0", {{kFr.name, 41}});  // the oldest, updated
  // A driver without values still gets a record and takes a place in the list.
  memory.KeepDriver("HP new", {});
  ASSERT_EQ(memory.Drivers().size(), kMaxDrivers);
  EXPECT_EQ(memory.Drivers()[0].brand, "HP new");
  EXPECT_EQ(memory.Drivers()[1].brand, "HP 0");
  EXPECT_EQ(memory.Drivers().back().brand, "HP 2");  // HP 1 went
}

// The brand holds the characters most likely to break a line format: quotes, a backslash, an
// equals sign, a non-ASCII letter, a tab and a trailing blank. The second driver is kept last, so
// it comes first in the list and in the text.
Memory Example() {
  Memory memory;
  memory.RememberText(kBrand.name, "Mark \"7\" \\ = é\t ");
  memory.Remember(kBoxVolume.name, 40);
  memory.Remember(kThreeWayF1.name, 0.015f);
  memory.KeepDriver("Mark \"7\" \\ = é\t ", {{kFr.name, 26.1f}, {kVas.name, 17.7f}});
  memory.KeepDriver("Other, one", {{kQts.name, 0.38f}, {kMms.name, 65}});
  return memory;
}

TEST(MemoryFile, RoundTrip) {
  const Memory memory = Example();
  const std::string text = WriteMemoryText(memory);
  // The exact text pins the order of entries too: Qts stands before Mms, which alphabetical order
  // would reverse.
  EXPECT_EQ(text,
            "kaldorex memoire 1\n"
            "marque = \"Mark \\\"7\\\" \\\\ = é\\t \"\n"
            "volume_enceinte = 40\n"
            "f1_3voies = 0.015\n"
            "\n[haut-parleur]\n"
            "marque = \"Other, one\"\n"
            "Qts = 0.38\n"
            "Mms = 65\n"
            "\n[haut-parleur]\n"
            "marque = \"Mark \\\"7\\\" \\\\ = é\\t \"\n"
            "Fr = 26.1\n"
            "Vas = 17.7\n");
  Memory read;
  EXPECT_FALSE(ReadMemoryText(text, read));
  EXPECT_EQ(read.LastNumbers(), memory.LastNumbers());
  EXPECT_EQ(read.LastTexts(), memory.LastTexts());
  EXPECT_EQ(read.Drivers(), memory.Drivers());
  // The current driver is not part of the text. Even though the brand read back matches a record,
  // none is selected after reading.
  EXPECT_EQ(read.CurrentDriver(), nullptr);
  // Writing what was read must give the same bytes, since an unchanged text is how KeptMemory
  // knows it has nothing to write.
  EXPECT_EQ(WriteMemoryText(read), text);
}

TEST(MemoryFile, EscapesAndEditsByHand) {
  Memory read;
  EXPECT_FALSE(
      ReadMemoryText("kaldorex memoire 1\r\n"
                     "  marque=\"\\u00C9a\\u00e9\\u20ac\\ud83d\\ude00\\/\\n\\u0001\"  \r\n"
                     "Fr =4.0e1\r\n",
                     read));
  EXPECT_EQ(read.Text(kBrand.name), "Éaé€😀/\n\x01");  // escapes of 2, 3 and 4 bytes
  EXPECT_EQ(read.Number(kFr.name), 40.0f);
  EXPECT_EQ(QuoteJson("\x01\x7f"), "\"\\u0001\\u007f\"");
}

TEST(MemoryFile, BadLinesAreSkippedAndTold) {
  const std::string good = "Qts = 0.4\n";
  const struct {
    const char* name;
    std::string line;
  } cases[] = {
      {"no equals sign", "Fr 40\n"},
      {"unknown name", "Frr = 40\n"},
      {"not a number", "Fr = quarante\n"},
      {"trailing text", "Fr = 40 Hz\n"},
      {"not finite", "Fr = nan\n"},
      {"infinite", "Fr = inf\n"},
      {"beyond float", "Fr = 1e39\n"},
      {"number as text", "Fr = \"40\"\n"},
      {"text as number", "marque = 40\n"},
      {"unclosed string", "marque = \"HP\n"},
      {"bad escape", "marque = \"H\\qP\"\n"},
      {"lone surrogate", "marque = \"\\ud800\"\n"},
      {"low surrogate first", "marque = \"\\udc00\\ud800\"\n"},
      {"high surrogate then a letter", "marque = \"\\ud800\\u0041\"\n"},
      {"surrogate encoded in UTF-8", "marque = \"\xed\xa0\x80\"\n"},
      {"raw control", "marque = \"H\tP\"\n"},
      {"not UTF-8", "marque = \"H\xe9P\"\n"},
      {"twice", "Qts = 0.5\n"},
      {"block without brand", "\n[haut-parleur]\nFr = 40\n"},
      {"block with empty brand", "\n[haut-parleur]\nmarque = \"\"\n"},
      {"not a driver's in a block", "\n[haut-parleur]\nmarque = \"A\"\nvolume_enceinte = 3\n"},
  };
  for (const auto& c : cases) {
    Memory read;
    EXPECT_TRUE(ReadMemoryText("kaldorex memoire 1\n" + good + c.line, read)) << c.name;
    EXPECT_EQ(read.LastNumbers().count("Qts"), 1u) << c.name;
    EXPECT_EQ(read.LastNumbers().count("Fr"), 0u) << c.name;
    // A block without a brand keeps no driver; a driver keeps only its own.
    const bool driverA = c.line.find("\"A\"") != std::string::npos;
    EXPECT_EQ(read.Drivers().size(), driverA ? 1u : 0u) << c.name;
    for (const DriverRecord& driver : read.Drivers()) {
      EXPECT_EQ(driver.brand, "A") << c.name;
      EXPECT_TRUE(driver.values.empty()) << c.name;
    }
  }
  const std::string wholeSkips[] = {
      "kaldorex memoire 2\n" + good,
      good,
      "kaldorex memoire 1\n" + std::string(kMaxMemoryText, '\n'),
  };
  for (const std::string& text : wholeSkips) {
    Memory read;
    EXPECT_TRUE(ReadMemoryText(text, read)) << text.substr(0, 20);
    EXPECT_TRUE(read.LastNumbers().empty());
  }
  Memory empty;
  EXPECT_FALSE(ReadMemoryText("", empty));
}

// Of two blocks of one driver the newer, written first, wins value by
// value; a text of exactly the limit is read, one byte more is not.
TEST(MemoryFile, NewerBlockWinsAndTheLimitExactly) {
  Memory read;
  EXPECT_TRUE(
      ReadMemoryText("kaldorex memoire 1\n\n[haut-parleur]\nmarque = \"A\"\nFr = 41\n"
                     "\n[haut-parleur]\nmarque = \"A\"\nFr = 40\nQts = 0.4\n",
                     read));
  ASSERT_EQ(read.Drivers().size(), 1u);
  EXPECT_EQ(read.Drivers()[0].values, (Numbers{{"Fr", 41}, {"Qts", 0.4f}}));
  const std::string line = "Fr = 40\n";
  std::string text = "kaldorex memoire 1\n" + line;
  text.insert(text.size() - line.size(), kMaxMemoryText - text.size(), '\n');
  ASSERT_EQ(text.size(), kMaxMemoryText);
  Memory whole, over;
  EXPECT_FALSE(ReadMemoryText(text, whole));
  EXPECT_EQ(whole.Number(kFr.name), 40.0f);
  EXPECT_TRUE(ReadMemoryText(text + "\n", over));
  EXPECT_EQ(over.Number(kFr.name), std::nullopt);
}

// A value that is not finite is never kept, whichever way it comes.
TEST(Memory, NonFiniteValuesAreNeverKept) {
  Memory memory;
  memory.Remember({{kFr.name, INFINITY}, {kQts.name, -INFINITY}, {kVas.name, NAN}});
  memory.KeepDriver("HP", {{kFr.name, NAN}, {kQts.name, INFINITY}, {kVas.name, 50}});
  EXPECT_TRUE(memory.LastNumbers().empty());
  EXPECT_EQ(memory.Drivers()[0].values, (Numbers{{"Vas", 50}}));
}

TEST(KeptMemory, WrittenAfterEveryChange) {
  FakeStore store;
  store.text = "kaldorex memoire 1\nFr = 40\n";
  Memory memory;
  KeptMemory kept(memory, &store);
  EXPECT_EQ(memory.Number(kFr.name), 40.0f);
  memory.Remember(kFr.name, 40);  // the same text: not written again
  EXPECT_EQ(store.writes, 0);
  memory.Remember(kQts.name, 0.4f);
  EXPECT_EQ(store.text, "kaldorex memoire 1\nFr = 40\nQts = 0.4\n");
  EXPECT_TRUE(store.backups.empty());  // nothing was skipped
}

// 201 drivers, a second block of one driver, a line of another format: each
// loses something, so the text goes to a backup before the first write over
// it, and a later skip to another backup beside the first.
TEST(KeptMemory, SkippedContentIsBackedUpBeforeTheFirstWrite) {
  std::string drivers = "kaldorex memoire 1\n";
  for (std::size_t i = 0; i <= kMaxDrivers; ++i) {
    drivers += "\n[haut-parleur]\nmarque = \"HP " + std::to_string(i) + "\"\n";
  }
  const std::string cases[] = {
      drivers,
      "kaldorex memoire 1\n\n[haut-parleur]\nmarque = \"A\"\n\n[haut-parleur]\nmarque = \"A\"\n",
      "kaldorex memoire 1\nFr = 40\ngarbage\n",
      "autre chose\nFr = 40\n",
  };
  for (const std::string& original : cases) {
    FakeStore store;
    store.text = original;
    Memory memory;
    std::vector<std::string> notices;
    KeptMemory kept(memory, &store, [&](const std::string& n) { notices.push_back(n); });
    memory.Remember(kQts.name, 0.4f);
    memory.Remember(kQts.name, 0.5f);
    EXPECT_EQ(store.backups, std::vector<std::string>{original}) << original.substr(0, 40);
    EXPECT_EQ(store.writes, 2);
    EXPECT_TRUE(notices.empty());
    store.text += "garbage\n";  // another program's skipped line
    memory.Remember(kQts.name, 0.6f);
    EXPECT_EQ(store.backups.size(), 2u);
  }
  EXPECT_EQ(Memory().Drivers().size(), 0u);
}

// What must not be written over never is, from the start or once another
// program put it there; the run keeps its memory, and says so once.
TEST(KeptMemory, WhatMustNotBeWrittenOverIsLeftAlone) {
  const struct {
    const char* text;
    const char* refusal;
    std::string notice;
  } cases[] = {
      {"kaldorex memoire 2\nFr = 40\n", "",
       "Mémoire non enregistrée : format d'une version plus récente"},
      {"kaldorex memoire 10\r\n", "",
       "Mémoire non enregistrée : format d'une version plus récente"},
      {"kaldorex memoire 1\nFr = 40\n", "fichier en lecture seule",
       "Mémoire non enregistrée : fichier en lecture seule"},
      {"", "aucun dossier utilisable", "Mémoire non enregistrée : aucun dossier utilisable"},
  };
  for (const auto& c : cases) {
    for (bool later : {false, true}) {
      FakeStore store;
      store.text = later ? "kaldorex memoire 1\n" : c.text;
      store.refusal = later ? "" : c.refusal;
      Memory memory;
      std::vector<std::string> notices;
      KeptMemory kept(memory, &store, [&](const std::string& n) { notices.push_back(n); });
      memory.Remember(kQts.name, 0.4f);
      const int writes = store.writes;
      store.text = c.text;
      store.refusal = c.refusal;
      memory.Remember(kQts.name, 0.5f);
      memory.Remember(kQts.name, 0.6f);
      EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.text << later;
      EXPECT_EQ(store.writes, writes) << c.text << later;
      EXPECT_EQ(store.text, c.text);
      EXPECT_TRUE(store.backups.empty());
      EXPECT_FALSE(kept.Kept());
      EXPECT_EQ(memory.Number(kQts.name), 0.6f);  // still there for this run
      // What can be read at start is recalled all the same.
      const bool recalled = !later && std::string_view(c.refusal) == "fichier en lecture seule";
      EXPECT_EQ(memory.Number(kFr.name), recalled ? std::optional<float>(40) : std::nullopt)
          << c.text << later;
    }
  }
  for (const char* header : {"kaldorex memoire 1", "kaldorex memoire 01", "kaldorex memoire 2a",
                             "kaldorex memoire", "kaldorex memoire -2"}) {
    EXPECT_FALSE(IsLaterMemoryVersion(header)) << header;
  }
}

// A write that fails is told each time and tried again at the next change,
// which writes everything this run remembers.
TEST(KeptMemory, AFailedWriteIsToldAndTriedAgain) {
  FakeStore store;
  store.refuseWrite = true;
  Memory memory;
  std::vector<std::string> notices;
  KeptMemory kept(memory, &store, [&](const std::string& n) { notices.push_back(n); });
  memory.Remember(kFr.name, 40);
  memory.Remember(kQts.name, 0.4f);
  EXPECT_EQ(notices, std::vector<std::string>(2, "Mémoire non enregistrée : disque plein"));
  EXPECT_TRUE(kept.Kept());
  store.refuseWrite = false;
  memory.Remember(kVas.name, 50);
  EXPECT_EQ(store.text, "kaldorex memoire 1\nFr = 40\nQts = 0.4\nVas = 50\n");
  EXPECT_EQ(notices.size(), 2u);
}

// Without its backup a damaged text is not written over; a backup of its
// beginning only is said once.
TEST(KeptMemory, ABackupRefusedOrPartial) {
  for (bool partial : {false, true}) {
    FakeStore store;
    store.text = "garbage\n";
    store.refuseBackup = !partial;
    store.partialBackup = partial;
    Memory memory;
    std::vector<std::string> notices;
    KeptMemory kept(memory, &store, [&](const std::string& n) { notices.push_back(n); });
    memory.Remember(kQts.name, 0.4f);
    memory.Remember(kQts.name, 0.5f);
    EXPECT_EQ(notices,
              std::vector<std::string>{partial ? "Mémoire endommagée : sauvegarde partielle"
                                               : "Mémoire non enregistrée : permission refusée"});
    EXPECT_EQ(store.writes, partial ? 2 : 0);
    EXPECT_EQ(store.text, partial ? "kaldorex memoire 1\nQts = 0.5\n" : "garbage\n");
  }
}

// Two runs on one memory: each write merges what the other wrote; a run's
// own changes win, and what it did not change comes from the other.
TEST(KeptMemory, TwoRunsOnOneMemoryMerge) {
  FakeStore store;
  store.text =
      "kaldorex memoire 1\nFr = 30\nRe = 6\n\n[haut-parleur]\nmarque = \"HP A\"\nFr = 30\n"
      "Re = 6\n\n[haut-parleur]\nmarque = \"HP B\"\nFr = 20\n";
  Memory one, two;
  KeptMemory keptOne(one, &store), keptTwo(two, &store);
  two.Remember(kRe.name, 8);
  two.KeepDriver("HP A", {{kRe.name, 8}});
  two.KeepDriver("HP C", {{kFr.name, 50}});
  one.RememberText(kBrand.name, "HP A");
  one.Remember(kFr.name, 40);
  one.KeepDriver("HP A", {{kFr.name, 40}});
  // One's changes and two's, in the file and in one's memory.
  const std::string merged =
      "kaldorex memoire 1\nmarque = \"HP A\"\nFr = 40\nRe = 8\n"
      "\n[haut-parleur]\nmarque = \"HP A\"\nFr = 40\nRe = 8\n"
      "\n[haut-parleur]\nmarque = \"HP C\"\nFr = 50\n"
      "\n[haut-parleur]\nmarque = \"HP B\"\nFr = 20\n";
  EXPECT_EQ(store.text, merged);
  EXPECT_EQ(WriteMemoryText(one), merged);
  ASSERT_NE(one.CurrentDriver(), nullptr);
  EXPECT_EQ(one.Number(kRe.name), 8.0f);  // Up recalls two's value
  // Two takes one's at its next write; its own Fr is the newest change.
  two.Remember(kFr.name, 45);
  EXPECT_EQ(two.Drivers().front().values.at("Fr"), 40.0f);
  EXPECT_EQ(two.Text(kBrand.name), "HP A");
  const std::string top = "kaldorex memoire 1\nmarque = \"HP A\"\nFr = 45\nRe = 8\n\n";
  EXPECT_EQ(store.text.substr(0, top.size()), top);
  EXPECT_TRUE(store.backups.empty());
}

// The store is held from the read a write is merged from to the write, so
// another program's write never falls between them, and its backup is
// made within the same hold; every way out lets it go.
TEST(KeptMemory, HeldFromTheReadToTheWrite) {
  using Log = std::vector<std::string>;
  const struct {
    const char* name;
    void (*make)(FakeStore& store);  // what the store holds, or refuses, by the change
    Log log;
  } cases[] = {
      {"a change", [](FakeStore&) {}, {"hold", "read", "write", "release"}},
      {"a damaged text",
       [](FakeStore& s) { s.text += "garbage\n"; },
       {"hold", "read", "backup", "write", "release"}},
      {"a refused backup",
       [](FakeStore& s) {
         s.text += "garbage\n";
         s.refuseBackup = true;
       },
       {"hold", "read", "backup", "release"}},
      {"a failed write",
       [](FakeStore& s) { s.refuseWrite = true; },
       {"hold", "read", "write", "release"}},
      {"a later version",
       [](FakeStore& s) { s.text = "kaldorex memoire 2\n"; },
       {"hold", "read", "release"}},
  };
  for (const auto& c : cases) {
    FakeStore store;
    store.text = "kaldorex memoire 1\nFr = 40\n";
    Memory memory;
    KeptMemory kept(memory, &store);
    c.make(store);
    store.log.clear();
    memory.Remember(kQts.name, 0.4f);
    EXPECT_EQ(store.log, c.log) << c.name;
  }
}

// Only the limit drops a driver: the other run's newer ones push out the
// oldest of all.
TEST(KeptMemory, MergedDriversKeepTheLimit) {
  FakeStore store;
  Memory one, two;
  KeptMemory keptOne(one, &store), keptTwo(two, &store);
  for (std::size_t i = 0; i < kMaxDrivers; ++i) one.KeepDriver("HP " + std::to_string(i), {});
  two.KeepDriver("HP new", {});
  one.KeepDriver("HP 0", {});
  ASSERT_EQ(one.Drivers().size(), kMaxDrivers);
  EXPECT_EQ(one.Drivers()[0].brand, "HP 0");
  EXPECT_EQ(one.Drivers()[1].brand, "HP new");
  EXPECT_EQ(one.Drivers().back().brand, "HP 2");  // HP 1 went
}

// A null store is allowed: the memory works as usual for the run, and Kept() reports that nothing
// is saved.
TEST(KeptMemory, NoStoreReadsAndWritesNothing) {
  Memory memory;
  KeptMemory kept(memory, nullptr);
  memory.Remember(kQts.name, 0.4f);
  EXPECT_FALSE(kept.Kept());
  EXPECT_EQ(memory.Number(kQts.name), 0.4f);
}

}  // namespace
}  // namespace kaldorex::design
