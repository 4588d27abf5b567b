/*
 * Checks which argument lists only print text and exit instead of opening the window. It also
 * checks what PrintOnlyText returns for each PrintOnly kind.
 */
#include "app/program_usage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/version.h"

namespace perfil::app {
namespace {

// One table row: the argument words and the PrintOnly kind that PrintOnlyOf must return for them.
struct Start {
  std::vector<std::string> arguments;
  PrintOnly expected;
};

// Only a first word (or one after the tests' "--dir DIR") prints; the words
// the surveying program passes, and a LandXML file, start the window.
TEST(ProgramUsageTest, WhichStartsOnlyPrint) {
  // Matching is case-sensitive, so "--HELP" opens the window. A help word after a mode word is not
  // seen, and "--dir" takes the next word as its value even when that word is "--help".
  const Start starts[] = {
      {{}, PrintOnly::None},
      {{"--help"}, PrintOnly::Help},
      {{"-h"}, PrintOnly::Help},
      {{"--version"}, PrintOnly::Version},
      {{"--dir", "/tmp/varelo", "--help"}, PrintOnly::Help},
      {{"--dir", "/tmp/varelo", "--version"}, PrintOnly::Version},
      {{"Rapido"}, PrintOnly::None},
      {{"Secoes"}, PrintOnly::None},
      {{"obra.xml"}, PrintOnly::None},
      {{"Secoes", "--help"}, PrintOnly::None},
      {{"--HELP"}, PrintOnly::None},
      {{"--dir", "--help"}, PrintOnly::None},
  };
  for (const Start& start : starts) {
    std::string shown;
    // The words are joined so that a failure names its row, e.g. "--dir /tmp/varelo --help ".
    for (const std::string& a : start.arguments) shown += a + " ";
    EXPECT_EQ(PrintOnlyOf(start.arguments), start.expected) << shown;
  }
}

TEST(ProgramUsageTest, TextsNameTheModesAndTheVersion) {
  const std::string usage = PrintOnlyText(PrintOnly::Help, "perfil");
  for (const char* word : {"Usage: perfil", "Rapido", "Secoes", "FILE.xml", "dtm.esp",
                           "perfil-batch --help"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
  // The help text must end with a newline. The version text must equal VersionLine exactly, and
  // None gives an empty string.
  EXPECT_EQ(usage.back(), '\n');
  EXPECT_EQ(PrintOnlyText(PrintOnly::Version, "perfil"), VersionLine("perfil"));
  EXPECT_EQ(PrintOnlyText(PrintOnly::None, "perfil"), "");
}

}  // namespace
}  // namespace perfil::app
