/*
 * Checks what the program's arguments lead to: running the screens, giving a text, or a refusal.
 * Each test hands a list of arguments to ReadCommandLine and looks at the CommandLine it returns,
 * where run says whether the screens start and out and err hold the texts for the two output
 * streams. No screen is run here, and the tests share no state.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"

namespace kaldorex::app {
namespace {

CommandLine Read(std::vector<std::string_view> args) {
  return ReadCommandLine(args);
}

TEST(CommandLineTest, NoArgumentRunsTheScreens) {
  const CommandLine line = Read({});
  EXPECT_TRUE(line.run);
  EXPECT_EQ(line.out, "");
  EXPECT_EQ(line.err, "");
}

TEST(CommandLineTest, FreshRunsTheScreensWithoutTheMemory) {
  const CommandLine line = Read({"--fresh"});
  EXPECT_TRUE(line.run);
  EXPECT_TRUE(line.fresh);
  EXPECT_EQ(line.out + line.err, "");
  EXPECT_FALSE(Read({}).fresh);
  EXPECT_EQ(Read({"--fresh", "x"}).status, 2);
}

TEST(CommandLineTest, VersionIsTheProjectVersionOnStandardOutput) {
  const CommandLine line = Read({"--version"});
  EXPECT_FALSE(line.run);
  EXPECT_EQ(line.status, 0);
  EXPECT_EQ(line.out, "kaldorex 8.0.0\n");
  EXPECT_EQ(line.err, "");
}

TEST(CommandLineTest, HelpSaysWhatItIsItsKeysAndTheManualWithinEightyColumns) {
  const CommandLine line = Read({"--help"});
  EXPECT_FALSE(line.run);
  EXPECT_EQ(line.status, 0);
  EXPECT_EQ(line.err, "");
  // A backward search that may start no later than 0 can match only at the very beginning, so 0
  // means that the help opens with these words.
  EXPECT_EQ(line.out.rfind("kaldorex, calculatrice plein écran", 0), 0u) << line.out;
  for (std::string_view part : {"Usage : kaldorex [--fresh | --help | --version]\n", "--version",
                                "--fresh", "Touches :", "Échap", "Ctrl+C", "barre d'espace", "F3",
                                "4:Enceinte", "4:Courbes", "D déplacement", "F2", "memoire.txt",
                                "man kaldorex une fois installé", "man ./doc/kaldorex.1"}) {
    EXPECT_NE(line.out.find(part), std::string::npos) << part;
  }
  std::string_view rest = line.out;
  while (!rest.empty()) {
    const std::string_view text = rest.substr(0, rest.find('\n'));
    EXPECT_LE(console::Utf8Length(text), 80) << text;  // an accented letter is one column
    // Drops the line and its newline. The last line may have no newline: with 5 characters left,
    // size() + 1 would be 6, and the minimum keeps the cut within the text.
    rest.remove_prefix(std::min(rest.size(), text.size() + 1));
  }
}

TEST(CommandLineTest, AnythingElseIsRefusedOnStandardErrorWithStatusTwo) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view named;  // the argument the error names
  };
  // Options are matched whole and in their exact case, and no two go together: --help --version
  // names --version, but x --help names x.
  const std::vector<Case> cases = {
      {{"-h"}, "-h"},
      {{"--HELP"}, "--HELP"},
      {{"--help=1"}, "--help=1"},
      {{"--versio"}, "--versio"},
      {{"help"}, "help"},
      {{""}, ""},
      {{"--"}, "--"},
      {{"--help", "--version"}, "--version"},
      {{"--version", "x"}, "x"},
      {{"--fresh", "--help"}, "--help"},
      {{"x", "--help"}, "x"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Read(c.args);
    const std::string named = "« " + std::string(c.named) + " »";
    EXPECT_FALSE(line.run) << named;
    EXPECT_EQ(line.status, 2) << named;
    EXPECT_EQ(line.out, "") << named;
    EXPECT_EQ(
        line.err,
        "kaldorex : argument inconnu " + named +
            "\nUsage : kaldorex [--fresh | --help | --version] ; l'aide : kaldorex --help, man "
            "kaldorex\n");
  }
}

}  // namespace
}  // namespace kaldorex::app
