// The terminal input decoder on any byte stream. Two modes, chosen by the
// first byte:
//  - raw bytes: it never crashes, keys once decoded are never taken back,
//    every key is one character or code 0 and a scan code, and feeding the
//    stream in any chunks gives the same keys, with a timeout at each split
//    where nothing was held back;
//  - a stream of whole tokens (keys' escape sequences, terminal replies,
//    UTF-8 characters, plain bytes, pauses): the keys of the stream are the
//    keys of its tokens one after the other, so no part of a sequence ever
//    becomes typed text, and a sequence alone never gives a typed character.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/input_decoder.h"

namespace {

using kaldorex::console::Key;
using kaldorex::terminal::InputDecoder;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "InputDecoder: %s\n", what);
  std::abort();
}

void CheckKeys(const std::deque<Key>& keys) {
  for (const Key& key : keys) {
    if (key.IsCharacter() && key.character == '\0') Fail("a character key of code 0");
    if (key.IsPaste() && key.text.empty()) Fail("an empty paste");
  }
}

// Feeds `bytes` in one go, with a timeout at the end.
std::deque<Key> DecodeWhole(std::string_view bytes) {
  InputDecoder decoder;
  std::deque<Key> keys;
  for (char c : bytes) {
    const std::size_t before = keys.size();
    const Key last = keys.empty() ? Key() : keys.back();
    decoder.Feed(static_cast<std::uint8_t>(c), keys);
    if (keys.size() < before || (before > 0 && keys[before - 1] != last)) {
      Fail("a key already decoded was taken back");
    }
  }
  decoder.Timeout(keys);
  return keys;
}

void RawMode(const std::uint8_t* data, std::size_t size) {
  // The first half of the input says where to split the second.
  const std::size_t splitBytes = size / 4;
  const std::string_view stream(reinterpret_cast<const char*>(data + splitBytes),
                                size - splitBytes);
  const std::deque<Key> whole = DecodeWhole(stream);
  CheckKeys(whole);

  InputDecoder decoder;
  std::deque<Key> keys;
  std::size_t next = 0;
  for (std::size_t k = 0; k < stream.size(); ++k) {
    decoder.Feed(static_cast<std::uint8_t>(stream[k]), keys);
    const bool split = next < splitBytes && data[next] % 3 == 0;
    ++next;
    // A pause at a split: only what is held back can change, and nothing is.
    if (split && !decoder.Pending()) decoder.Timeout(keys);
  }
  decoder.Timeout(keys);
  if (keys != whole) Fail("the keys depend on where the stream was split");
}

struct Token {
  std::string_view bytes;
  bool sequence;  // an escape sequence (never typed text alone)
};

// Keys' sequences in their CSI, SS3 and console forms, with modifiers,
// replies a terminal may send, a lone Esc (a pause follows), text.
const std::array<Token, 44> kTokens = {{
    {"\x1b[A", true},
    {"\x1b[B", true},
    {"\x1b[C", true},
    {"\x1b[D", true},
    {"\x1bOA", true},
    {"\x1bOD", true},
    {"\x1b[1;5C", true},
    {"\x1b[1;2D", true},
    {"\x1b[H", true},
    {"\x1b[F", true},
    {"\x1b[2~", true},
    {"\x1b[3~", true},
    {"\x1b[5~", true},
    {"\x1b[6~", true},
    {"\x1b[15~", true},
    {"\x1b[24;5~", true},
    {"\x1bOP", true},
    {"\x1bOS", true},
    {"\x1b[[A", true},
    {"\x1b[[E", true},
    {"\x1b[Z", true},
    {"\x1b[12;40R", true},
    {"\x1b[?1;2c", true},
    {"\x1b[>0;95;0c", true},
    {"\x1b[I", true},
    {"\x1b[O", true},
    {"\x1b[99999999999999999999999999999999999~", true},
    {"\x1b[M", true},
    {"\x1b"
     "a",
     false},
    {"\x1b", false},
    {"1", false},
    {"7", false},
    {" ", false},
    {"\r", false},
    {"\x7f", false},
    {"\x08", false},
    {"\t", false},
    {"a", false},
    {"[", false},
    {"O", false},
    {"~", false},
    {"\xc3\xa9", false},
    {"\xc2\xb5", false},
    {"\xe2\x95\x90", false},
}};

void TokenMode(const std::uint8_t* data, std::size_t size) {
  std::string stream;
  std::vector<std::size_t> chosen;
  for (std::size_t k = 0; k < size; ++k) chosen.push_back(data[k] % kTokens.size());

  std::deque<Key> expected;
  InputDecoder decoder;
  std::deque<Key> keys;
  for (std::size_t index : chosen) {
    const Token& token = kTokens[index];
    std::deque<Key> alone = DecodeWhole(token.bytes);
    if (token.sequence) {
      if (alone.size() > 1) Fail("one sequence gave several keys");
      for (const Key& key : alone) {
        if (key.kind != Key::Kind::kNamed) Fail("a sequence alone gave typed text");
      }
    }
    expected.insert(expected.end(), alone.begin(), alone.end());
    for (char c : token.bytes) decoder.Feed(static_cast<std::uint8_t>(c), keys);
    // A lone Esc is told from a sequence by the pause after it.
    if (token.bytes == "\x1b" || decoder.Pending()) decoder.Timeout(keys);
  }
  decoder.Timeout(keys);
  CheckKeys(keys);
  if (keys != expected) Fail("a stream of tokens did not give the tokens' keys");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 4096) return 0;
  if (data[0] & 1) {
    RawMode(data + 1, size - 1);
  } else {
    TokenMode(data + 1, size - 1);
  }
  return 0;
}
