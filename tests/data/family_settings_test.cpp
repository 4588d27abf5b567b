#include "data/readers/family_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace perfil {
namespace {

using testing::CrLf;
using testing::ScratchDir;
using testing::WriteBytes;

// Builds `lines` CRLF-ended lines, all "x" except the seventeenth; with 16 lines the chosen text
// never appears, so the default holds.
std::string WithLine17(const std::string& line17, int lines = 20) {
  std::vector<std::string> all;
  for (int i = 1; i <= lines; ++i) all.push_back(i == 17 ? line17 : "x");
  return CrLf(all);
}

struct LanguageCase {
  const char* name;
  std::string content;
  int language;
};

class FamilySettingsLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(FamilySettingsLanguage, FromTheFirstCharacterOfLine17) {
  const LanguageCase& c = GetParam();
  EXPECT_EQ(LanguageIndexFromFamilySettings(c.content), c.language);
  ScratchDir dir;
  WriteBytes(dir.path() / "tolbec.ini", c.content);
  EXPECT_EQ(ReadLanguageIndex(dir.path() / "tolbec.ini"), c.language);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FamilySettingsLanguage,
    ::testing::Values(LanguageCase{"Spanish", WithLine17("1"), kLanguageSpanish},
                      LanguageCase{"English", WithLine17("2"), kLanguageEnglish},
                      LanguageCase{"OnlyTheFirstCharacterCounts", WithLine17("1xyz"),
                                   kLanguageSpanish},
                      LanguageCase{"Zero", WithLine17("0"), kLanguagePortuguese},
                      LanguageCase{"Empty", WithLine17(""), kLanguagePortuguese},
                      LanguageCase{"NoSuchLanguage", WithLine17("3"), kLanguagePortuguese},
                      LanguageCase{"Letter", WithLine17("E"), kLanguagePortuguese},
                      LanguageCase{"BlankFirst", WithLine17(" 1"), kLanguagePortuguese},
                      LanguageCase{"SixteenLines", WithLine17("1", 16), kLanguagePortuguese},
                      LanguageCase{"LastLineWithoutEnd", CrLf(std::vector<std::string>(16, "x")) + "2",
                                   kLanguageEnglish},
                      LanguageCase{"LfLineEnds", std::string(16, '\n') + "2", kLanguageEnglish},
                      LanguageCase{"CrOnlyIsOneLine", std::string(16, '\r') + "2",
                                   kLanguagePortuguese},
                      LanguageCase{"EmptyFile", "", kLanguagePortuguese}),
    [](const auto& row) { return std::string(row.param.name); });

// A path that is missing, or that names a directory, falls back to Portuguese instead of throwing.
TEST(FamilySettingsLanguage, MissingFileKeepsPortuguese) {
  ScratchDir dir;
  EXPECT_EQ(ReadLanguageIndex(dir.path() / "tolbec.ini"), kLanguagePortuguese);
  EXPECT_EQ(ReadLanguageIndex(dir.path()), kLanguagePortuguese);  // a directory
}

}  // namespace
}  // namespace perfil
