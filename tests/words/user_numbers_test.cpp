// Numbers in what the window says, as its user writes them.
#include "words/user_numbers.h"

#include <gtest/gtest.h>

#include "data/options/text_sizes.h"

namespace perfil {
namespace {

TEST(UserNumbersTest, DecimalCommaAndGroupsInPortugueseAndSpanish) {
  const struct {
    const char* plain;
    const char* portuguese;  // Spanish writes the same
    const char* english;
  } rows[] = {
      {"2.5", "2,5", "2.5"},
      {"0.01", "0,01", "0.01"},
      {"100000", "100 000", "100000"},
      {"10000000", "10 000 000", "10000000"},
      {"2500", "2500", "2500"},  // four digits stay together
      {"12345.678", "12 345,678", "12345.678"},
      {"-1234567.5", "-1 234 567,5", "-1234567.5"},
      {"0", "0", "0"},
      // Not a number written with a point: left as it is.
      {"", "", ""},
      {"abc", "abc", "abc"},
      {"2,5", "2,5", "2,5"},
      {"1e5", "1e5", "1e5"},
      {".5", ".5", ".5"},
      {"5.", "5.", "5."},
      {"1.2.3", "1.2.3", "1.2.3"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(NumberForUser(row.plain, Language::Portuguese), row.portuguese) << row.plain;
    EXPECT_EQ(NumberForUser(row.plain, Language::Spanish), row.portuguese) << row.plain;
    EXPECT_EQ(NumberForUser(row.plain, Language::English), row.english) << row.plain;
  }
  EXPECT_EQ(NumberForUser(10'000'000LL, Language::Spanish), "10 000 000");
  EXPECT_EQ(NumberForUser(-42LL, Language::Portuguese), "-42");
}

// The list shows "2,5 mm"; what it shows is read back to the settings
// file's name, so a choice from the list is kept as the name it always was.
TEST(UserNumbersTest, TextSizesShownAsTheLanguageWritesThemAndReadBack) {
  EXPECT_EQ(TextSizeForUser("2_5mm", Language::Portuguese), "2,5 mm");
  EXPECT_EQ(TextSizeForUser("2_5mm", Language::English), "2.5 mm");
  EXPECT_EQ(TextSizeForUser("10mm", Language::Spanish), "10 mm");
  EXPECT_EQ(TextSizeForUser("2.7mm", Language::Portuguese), "2.7mm");
  for (const Language language : kLanguages) {
    for (const TextSize& size : TextSizeTable) {
      const std::string shown = TextSizeForUser(size.name, language);
      EXPECT_EQ(TextSizeKey(shown), std::string(size.name)) << shown;
    }
  }
  EXPECT_EQ(TextSizeListForUser(Language::Portuguese).substr(0, 22), "1 mm, 1,5 mm, 2 mm, 2,");
  EXPECT_EQ(TextSizeListForUser(Language::English).substr(0, 22), "1 mm, 1.5 mm, 2 mm, 2.");
}

}  // namespace
}  // namespace perfil
