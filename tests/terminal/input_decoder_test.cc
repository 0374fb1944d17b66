/*
 * Feeds InputDecoder the bytes a terminal would send and compares the keys that come out with
 * those expected. Decode pushes a string into a decoder byte by byte, and Show turns keys into
 * text so that a mismatch can be read. A decoder keeps its state between calls, so the tests can
 * cut a sequence in two, or call Timeout by hand in place of a wait; no real time passes. One
 * table serves both whole and cut input, while timeouts, pastes, random bytes, Latin encodings and
 * locale names have tests of their own.
 */
#include "terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "console/key.h"
#include "support/headless_platform.h"

namespace kaldorex::terminal {
namespace {

using console::Key;
using console::NamedKey;
using Keys = std::vector<testing::TypedKey>;
using testing::Paste;

// The numbers are used directly as NamedKey values, so a key can be written without its constant,
// as 15 for Shift+Tab.
Key ScanKey(int code) {
  return Key::Named(static_cast<NamedKey>(code));
}
Key CtrlAtKey() {
  return Key::Named(NamedKey::kCtrlAt);
}
const Key kEsc = Key::Character('\x1b');
const Key kUp = ScanKey(72), kDown = ScanKey(80), kLeft = ScanKey(75), kRight = ScanKey(77);
const Key kHome = ScanKey(71), kEnd = ScanKey(79), kPgUp = ScanKey(73), kPgDn = ScanKey(81);
const Key kIns = ScanKey(82), kDel = ScanKey(83);
// The codes are not contiguous, hence two offsets: F(5) is 58 + 5 = 63, F(10) is 68, but F(11) is
// 122 + 11 = 133.
Key F(int n) {
  return ScanKey(n <= 10 ? 58 + n : 122 + n);
}
const std::string kPasteStart = "\x1b[200~", kPasteEnd = "\x1b[201~";

// An unfinished sequence stays in the caller's decoder for the next call, while the queue starts
// empty, so the result holds just the keys that these bytes completed. Timeout is not called: a
// trailing Esc gives no key yet.
Keys Decode(InputDecoder& decoder, const std::string& bytes) {
  std::deque<Key> out;
  for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c), out);
  return Keys(out.begin(), out.end());
}

Keys Decode(const std::string& bytes) {
  InputDecoder decoder;
  return Decode(decoder, bytes);
}

// Writes characters as numbers so that control and high bytes can be read in a failure: é (0x82 in
// code page 437) gives [130], the up arrow [named 72], and a paste of 12 [paste 49 50]. No keys
// give an empty string.
std::string Show(const Keys& keys) {
  std::string out;
  for (const Key& key : keys) {
    out += '[';
    // Without the cast 0x82 would print as -126 where char is signed.
    if (key.IsCharacter()) out += std::to_string(static_cast<unsigned char>(key.character));
    if (key.kind == Key::Kind::kNamed) out += "named " + std::to_string(static_cast<int>(key.name));
    if (key.IsPaste()) {
      out += "paste";
      for (unsigned char c : key.text) out += ' ' + std::to_string(c);
    }
    out += ']';
  }
  return out;
}

// `bytes` is a std::string because the input may hold a zero byte. `keys` lists code page 437
// bytes, one to a literal, which TypedKey checks at compile time.
struct Case {
  const char* name;
  std::string bytes;
  Keys keys;
};

// The tests that use this table call no timeout, so a case that ends inside a sequence must expect
// only the keys finished before it.
const std::vector<Case>& Cases() {
  // A valid character that code page 437 lacks becomes ?, while malformed UTF-8 gives no key; the
  // byte that breaks a character is read anew, so 0xC3 then ( gives (. The literal for Esc then 40
  // is split because a hex escape would take the digits as part of its number.
  static const std::vector<Case> cases = {
      {"letter", "a", {"a"}},
      {"digits", "12", {"1", "2"}},
      {"e acute", "\xC3\xA9", {"\x82"}},
      {"micro sign", "\xC2\xB5", {"\xE6"}},
      {"greek mu", "\xCE\xBC", {"\xE6"}},
      {"superscript two", "\xC2\xB2", {"\xFD"}},
      {"box corner", "\xE2\x95\x94", {"\xC9"}},
      {"euro, not in the code page", "\xE2\x82\xAC", {"?"}},
      {"emoji, not in the code page", "\xF0\x9F\x98\x80", {"?"}},
      {"broken character then text", "\xC3(", {"("}},
      {"stray continuation", "\xA9x", {"x"}},
      {"invalid lead byte", "\xFF", {}},
      {"overlong slash", "\xC0\xAF", {}},
      {"overlong three bytes", "\xE0\x80\xAF", {}},
      {"surrogate", "\xED\xA0\x80", {}},
      {"C1 control", "\xC2\x85", {}},
      {"DEL is Backspace", "\x7F", {"\b"}},
      {"BS is Backspace", "\x08", {"\b"}},
      {"CR is Enter", "\r", {"\r"}},
      {"LF is Enter", "\n", {"\r"}},
      {"Tab", "\t", {"\t"}},
      {"Ctrl+A", "\x01", {"\x01"}},
      {"Ctrl+Z byte", "\x1A", {"\x1A"}},
      {"Ctrl+@", std::string(1, '\0'), {CtrlAtKey()}},
      {"CSI up", "\x1b[A", {kUp}},
      {"CSI down", "\x1b[B", {kDown}},
      {"CSI right", "\x1b[C", {kRight}},
      {"CSI left", "\x1b[D", {kLeft}},
      {"CSI home", "\x1b[H", {kHome}},
      {"CSI end", "\x1b[F", {kEnd}},
      {"SS3 up", "\x1bOA", {kUp}},
      {"SS3 left", "\x1bOD", {kLeft}},
      {"SS3 home", "\x1bOH", {kHome}},
      {"SS3 end", "\x1bOF", {kEnd}},
      {"VT220 home", "\x1b[1~", {kHome}},
      {"VT220 insert", "\x1b[2~", {kIns}},
      {"VT220 delete", "\x1b[3~", {kDel}},
      {"VT220 end", "\x1b[4~", {kEnd}},
      {"VT220 page up", "\x1b[5~", {kPgUp}},
      {"VT220 page down", "\x1b[6~", {kPgDn}},
      {"rxvt home", "\x1b[7~", {kHome}},
      {"rxvt end", "\x1b[8~", {kEnd}},
      {"SS3 F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {F(1), F(2), F(3), F(4)}},
      {"VT220 F1-F5", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {F(1), F(2), F(3), F(4), F(5)}},
      {"VT220 F6-F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {F(6), F(7), F(8), F(9), F(10)}},
      {"F11 and F12", "\x1b[23~\x1b[24~", {ScanKey(133), ScanKey(134)}},
      {"Linux console F1-F5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {F(1), F(2), F(3), F(4), F(5)}},
      {"Ctrl+Up", "\x1b[1;5A", {kUp}},
      {"Shift+F1", "\x1b[1;2P", {F(1)}},
      {"Ctrl+Delete", "\x1b[3;5~", {kDel}},
      {"Shift+F5", "\x1b[15;2~", {F(5)}},
      {"SS3 with modifier", "\x1bO5P", {F(1)}},
      {"Shift+Tab", "\x1b[Z", {ScanKey(15)}},
      {"keypad digit in application mode", "\x1bOq", {"1"}},
      {"keypad Enter in application mode", "\x1bOM", {"\r"}},
      {"device attributes report swallowed", "\x1b[?1;2c", {}},
      {"paste start alone waits for the end", "\x1b[200~", {}},
      {"paste end without a start swallowed", "\x1b[201~7", {"7"}},
      {"paste", kPasteStart + "12" + kPasteEnd, {Paste("12")}},
      {"keys around a paste", "1" + kPasteStart + "2" + kPasteEnd + "3", {"1", Paste("2"), "3"}},
      {"empty paste gives no key", kPasteStart + kPasteEnd + "4", {"4"}},
      {"paste keeps controls and line ends",
       kPasteStart + "a\tb\r\nc\x7f" + std::string(1, '\0') + kPasteEnd,
       {Paste("a\tb\r\nc\x7f" + std::string(1, '\0'))}},
      {"paste in UTF-8",
       kPasteStart + "\xC3\xA9\xC2\xB2\xE2\x82\xAC" + kPasteEnd,
       {Paste("\x82\xFD?")}},
      {"pasted sequences are text, not keys",
       kPasteStart + "\x1b[A\x1bOP9" + kPasteEnd,
       {Paste("\x1b[A\x1bOP9")}},
      {"pasted paste start is text",
       kPasteStart + kPasteStart + "x" + kPasteEnd,
       {Paste(kPasteStart + "x")}},
      {"near end is text",
       kPasteStart + "\x1b[201x\x1b[20" + kPasteEnd,
       {Paste("\x1b[201x\x1b[20")}},
      {"Esc just before the end", kPasteStart + "\x1b\x1b" + kPasteEnd, {Paste("\x1b\x1b")}},
      {"broken UTF-8 in a paste dropped",
       kPasteStart + "\xC3(\xFF\x80\xE2\x95" + kPasteEnd,
       {Paste("(")}},
      {"paste split in a character", kPasteStart + "\xC3\x1b[201~" + "a", {"a"}},
      {"unknown tilde key swallowed", "\x1b[99~x", {"x"}},
      {"unknown final swallowed", "\x1b[1;2;3x", {}},
      {"focus report swallowed", "\x1b[I", {}},
      {"SGR mouse report swallowed", "\x1b[<0;12;5M", {}},
      {"arrow with a second parameter only", "\x1b[2;5A", {}},
      {"over-long sequence swallowed", "\x1b[" + std::string(100, '1') + "~z", {"z"}},
      {"unknown SS3 swallowed", "\x1bOz", {}},
      // Alt+key sends what Esc then the key sends: both are the two keys.
      {"Esc then a letter", "\x1bx", {kEsc, "x"}},
      {"Esc then digits",
       "\x1b"
       "40",
       {kEsc, "4", "0"}},
      {"Esc then shifted punctuation", "\x1b!", {kEsc, "!"}},
      {"Esc then a blank", "\x1b ", {kEsc, " "}},
      {"Esc then Backspace", "\x1b\x7f", {kEsc, "\b"}},
      {"Esc then Enter", "\x1b\r", {kEsc, "\r"}},
      {"Esc then an arrow", "\x1b\x1b[A", {kEsc, kUp}},
      {"Esc then a letter with accent", "\x1b\xC3\xA9", {kEsc, "\x82"}},
      {"sequence cut by Enter", "\x1b[1\r", {"\r"}},
      {"sequence cut by a new one", "\x1b[1\x1b[B", {kDown}},
      {"typed ahead in one read", "8 \x1b[A7", {"8", " ", kUp, "7"}},
  };
  return cases;
}

TEST(InputDecoder, DecodesEachCase) {
  for (const Case& c : Cases()) {
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.keys)) << c.name;
  }
}

// However the bytes are cut into reads, the keys are the same, and a cut
// inside a sequence leaves the decoder waiting (so a timeout is armed).
TEST(InputDecoder, SplitAtEveryPoint) {
  for (const Case& c : Cases()) {
    // Neither part is ever empty, so one-byte cases are skipped; the up arrow, Esc [ A, is cut at
    // 1 and at 2.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      InputDecoder decoder;
      // Both parts go through one decoder but into separate queues, so a key must not depend on
      // what an earlier call left in the queue.
      Keys keys = Decode(decoder, c.bytes.substr(0, cut));
      Keys rest = Decode(decoder, c.bytes.substr(cut));
      keys.insert(keys.end(), rest.begin(), rest.end());
      EXPECT_EQ(Show(keys), Show(c.keys)) << c.name << ", cut at " << cut;
    }
  }
  InputDecoder decoder;
  // One byte per call: the decoder must say it is waiting after Esc, [, 1, ; and 5 alike. The A
  // below then completes Ctrl+Up, which counts as a plain up arrow.
  for (char c : std::string("\x1b[1;5")) {
    Decode(decoder, std::string(1, c));
    EXPECT_TRUE(decoder.Pending());
  }
  EXPECT_EQ(Show(Decode(decoder, "A")), Show({kUp}));
  EXPECT_FALSE(decoder.Pending());
}

TEST(InputDecoder, TimeoutEndsWhatIsPending) {
  struct TimeoutCase {
    const char* name;
    std::string before;
    Keys atTimeout;
  };
  // The outcome depends on how far the sequence got: Esc, or Esc with just O or [ after it, may
  // have been typed and comes out as those keys, while a longer start or half a character is
  // dropped.
  const std::vector<TimeoutCase> cases = {
      {"lone Esc is Esc", "\x1b", {kEsc}},
      {"two Escs", "\x1b\x1b", {kEsc, kEsc}},
      {"Esc O alone is Esc then O", "\x1bO", {kEsc, "O"}},
      {"Esc [ alone is Esc then [", "\x1b[", {kEsc, "["}},
      {"partial sequence dropped", "\x1b[1;", {}},
      {"partial Linux F key dropped", "\x1b[[", {}},
      {"partial character dropped", "\xE2\x95", {}},
  };
  for (const TimeoutCase& c : cases) {
    InputDecoder decoder;
    // Keys given while feeding and keys given at the timeout are joined, so two Escs fix the total
    // and its order, not which call gave which key.
    Keys keys = Decode(decoder, c.before);
    EXPECT_TRUE(decoder.Pending()) << c.name;
    std::deque<Key> out;
    decoder.Timeout(out);
    keys.insert(keys.end(), out.begin(), out.end());
    EXPECT_EQ(Show(keys), Show(c.atTimeout)) << c.name;
    // If Esc [ were still held, the A below would complete an up arrow instead of being a letter.
    EXPECT_FALSE(decoder.Pending()) << c.name;
    // What comes next is read afresh, never as the rest of the sequence.
    EXPECT_EQ(Show(Decode(decoder, "A")), Show({"A"})) << c.name;
  }
  InputDecoder idle;
  std::deque<Key> out;
  idle.Timeout(out);
  EXPECT_TRUE(out.empty());
}

// A paste whose end does not come within the timeout is over: what came is
// delivered, and its rest is dropped until its end, or until a second
// timeout gives the keyboard back. Nothing of the rest is ever typed.
TEST(InputDecoder, APasteOverAtItsTimeoutDropsItsRest) {
  struct PasteCase {
    const char* name;
    std::string before;
    Keys atTimeout;
  };
  // A half-read end marker or character is left out of the delivered text, and a paste with no
  // text gives no key, yet its rest must be dropped all the same.
  const std::vector<PasteCase> cases = {
      {"paste without its end", kPasteStart + "ab", {Paste("ab")}},
      {"paste cut in its end", kPasteStart + "ab\x1b[20", {Paste("ab")}},
      {"paste cut in a character", kPasteStart + "ab\xC3", {Paste("ab")}},
      {"paste start alone", kPasteStart, {}},
  };
  // Holds Enters, an arrow and an accented letter, each of which would give a key if typed. It
  // closes with Esc [ 2 0 and Enter, a false start of the end marker, which must not end the
  // dropping.
  const std::string rest = ", papier\r25\r40\x1b[A\xC3\xA9\x1b[20\r";
  for (const PasteCase& c : cases) {
    for (bool endComes : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (endComes ? ", its end comes late" : ", no end"));
      InputDecoder decoder;
      Keys keys = Decode(decoder, c.before);
      std::deque<Key> out;
      decoder.Timeout(out);
      keys.insert(keys.end(), out.begin(), out.end());
      EXPECT_EQ(Show(keys), Show(c.atTimeout));
      EXPECT_EQ(Show(Decode(decoder, rest)), Show({}));
      // Still pending although no key came out: without an armed timeout, a lost end marker would
      // leave the keyboard dead.
      ASSERT_TRUE(decoder.Pending());
      EXPECT_EQ(decoder.TimeoutMs(), 2000);
      if (endComes) {
        // The late end marker gives no key itself, and the 7 right behind it is typed.
        EXPECT_EQ(Show(Decode(decoder, kPasteEnd + "7")), Show({"7"}));
      } else {
        out.clear();
        decoder.Timeout(out);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(Show(Decode(decoder, "7")), Show({"7"}));
      }
      EXPECT_FALSE(decoder.Pending());
    }
  }
}

// Random bytes: every key is one character or code 0 and a key scan code,
// and a timeout leaves the decoder idle (a second one after a paste).
TEST(InputDecoder, RandomBytesGiveOnlyWellFormedKeys) {
  // No Alt keys among them: Esc prefixes give the Esc key.
  const std::set<int> scanCodes = {3,  15, 59, 60, 61, 62, 63, 64, 65, 66, 67,  68, 71,
                                   72, 73, 75, 76, 77, 79, 80, 81, 82, 83, 133, 134};
  // The seed is fixed and std::mt19937 gives the same numbers on every platform, so a failing run
  // can be repeated.
  std::mt19937 random(2024);
  // Bias towards the bytes that make sequences.
  const std::string alphabet = "\x1b[O;~0123456789ABCDHFPQRSZ\xC3\xA9\xE2\x95\x94\x80\r\x7F";
  // One decoder serves the whole run, so each byte meets whatever state the earlier ones left.
  InputDecoder decoder;
  std::deque<Key> keys;
  for (int i = 0; i < 200000; ++i) {
    // About one byte in three can be any of the 256 values; the others come from the alphabet.
    std::uint8_t byte = (random() % 3 == 0)
                            ? static_cast<std::uint8_t>(random() % 256)
                            : static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]);
    decoder.Feed(byte, keys);
    if (random() % 50 == 0) {
      decoder.Timeout(keys);
      if (decoder.Pending()) decoder.Timeout(keys);
      ASSERT_FALSE(decoder.Pending());
    }
  }
  // With no keys the loop below would pass without checking anything.
  ASSERT_FALSE(keys.empty());
  for (const Key& key : keys) {
    if (key.IsPaste()) {
      EXPECT_FALSE(key.text.empty());
    } else if (key.IsCharacter()) {
      // A zero byte must arrive as the Ctrl+@ key, not as a character.
      EXPECT_NE(key.character, '\0');
    } else {
      EXPECT_TRUE(scanCodes.count(static_cast<int>(key.name))) << Show({key});
    }
  }
}

// Under an ISO-8859-1 or -15 locale every byte at 0xA0 and above is one
// character; C1 controls are dropped; sequences work as in UTF-8.
TEST(InputDecoder, LatinLocalesTypeOneByteACharacter) {
  struct LatinCase {
    const char* name;
    Encoding encoding;
    std::string bytes;
    Keys keys;
  };
  // The bytes 0xC3 0xA9 are one é in UTF-8, but here two characters that code page 437 lacks, so
  // two ?. The expected keys are code page 437 bytes: 0xE9 (é) gives 0x82.
  const std::vector<LatinCase> cases = {
      {"accents",
       Encoding::kLatin1,
       "\xE9t\xE9 caf\xE9",
       {"\x82", "t", "\x82", " ", "c", "a", "f", "\x82"}},
      {"more letters",
       Encoding::kLatin1,
       "\xE0\xE8\xF9\xE7\xC9\xEA",
       {"\x85", "\x8A", "\x97", "\x87", "\x90", "\x88"}},
      {"micro, superscript two, a half",
       Encoding::kLatin1,
       "\xB5\xB2\xBD",
       {"\xE6", "\xFD", "\xAB"}},
      {"C1 control dropped", Encoding::kLatin1, "\x85x", {"x"}},
      {"no UTF-8 here: two characters", Encoding::kLatin1, "\xC3\xA9", {"?", "?"}},
      {"latin-9 accents", Encoding::kLatin9, "\xE9\xE0", {"\x82", "\x85"}},
      // Where the two differ: a quarter and a half in one, OE and oe (which
      // code page 437 lacks) in the other.
      {"latin-9 euro, OE and oe", Encoding::kLatin9, "\xA4\xBC\xBD", {"?", "?", "?"}},
      {"latin-1 currency, a quarter and a half",
       Encoding::kLatin1,
       "\xA4\xBC\xBD",
       {"?", "\xAC", "\xAB"}},
      {"arrow", Encoding::kLatin1, "\x1b[D\xE9", {kLeft, "\x82"}},
      {"Esc then a letter", Encoding::kLatin1, "\x1b\xE9", {kEsc, "\x82"}},
      {"paste", Encoding::kLatin1, kPasteStart + "\xE9t\xE9" + kPasteEnd, {Paste("\x82t\x82")}},
  };
  for (const LatinCase& c : cases) {
    InputDecoder decoder(c.encoding);
    EXPECT_EQ(Show(Decode(decoder, c.bytes)), Show(c.keys)) << c.name;
    // In UTF-8 a final 0xE9 would be the lead of a three-byte character and leave the decoder
    // waiting; here each byte is complete by itself.
    EXPECT_FALSE(decoder.Pending()) << c.name;
  }
}

TEST(LocaleEncoding, NamedByTheLocale) {
  struct NameCase {
    const char* name;
    Encoding encoding;
  };
  // The codeset after the dot decides, in upper or lower case, with or without punctuation; with
  // no codeset, @euro means Latin-9. ISO-8859-15 begins with the whole name ISO-8859-1, so
  // comparing only the start would confuse the two. Names outside these families, such as C and
  // eucJP, give ASCII.
  const NameCase cases[] = {
      {"fr_FR.UTF-8", Encoding::kUtf8},
      {"C.utf8", Encoding::kUtf8},
      {"fr_FR.ISO-8859-1", Encoding::kLatin1},
      {"fr_FR.iso88591", Encoding::kLatin1},
      {"fr_BE.latin1", Encoding::kLatin1},
      {"fr_FR.ISO-8859-15", Encoding::kLatin9},
      {"fr_FR.iso885915@euro", Encoding::kLatin9},
      {"fr_FR@euro", Encoding::kLatin9},
      {"de_DE.ISO_8859-15", Encoding::kLatin9},
      {"C", Encoding::kAscii},
      {"POSIX", Encoding::kAscii},
      {"ja_JP.eucJP", Encoding::kAscii},
  };
  for (const NameCase& c : cases) EXPECT_EQ(EncodingOfLocale(c.name), c.encoding) << c.name;
}

// A paste waits longer than an Esc for its next byte (2 s, against a tenth of
// a second): a slow link must not turn the rest of a paste into typed keys.
TEST(InputDecoder, PasteWaitsLongerThanAnEsc) {
  InputDecoder decoder;
  EXPECT_EQ(decoder.TimeoutMs(), 100);
  // An unfinished paste start still counts as an escape sequence, so the short timeout holds.
  Decode(decoder, "\x1b[20");
  EXPECT_EQ(decoder.TimeoutMs(), 100);
  // The 0~ completes the paste start and the 1 is pasted text, so the long timeout holds from here
  // until the end marker.
  Decode(decoder, "0~1");
  EXPECT_EQ(decoder.TimeoutMs(), 2000);
  EXPECT_GT(kPasteTimeoutMs, kEscapeTimeoutMs);
  EXPECT_EQ(Show(Decode(decoder, kPasteEnd)), Show({Paste("1")}));
  EXPECT_EQ(decoder.TimeoutMs(), 100);
}

// However long a paste, the key holds a bounded text, and what follows its
// end is typed again.
TEST(InputDecoder, LongPasteIsCut) {
  InputDecoder decoder;
  // Text past the limit is dropped, the two-byte é included, but the decoder must go on looking
  // for the end marker, or the 7 would be lost with the rest.
  Keys keys = Decode(decoder, kPasteStart + std::string(3 * kMaxPasteCharacters, '1') + "\xC3\xA9" +
                                  kPasteEnd + "7");
  // Stops here on any other count, since the lines below index both keys.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], testing::TypedKey(Paste(std::string(kMaxPasteCharacters, '1'))));
  EXPECT_EQ(keys[1], testing::TypedKey("7"));
}

}  // namespace
}  // namespace kaldorex::terminal
