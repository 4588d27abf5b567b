#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "base/version.h"

namespace perfil {
namespace {

// The title and a Windows program file's version resource both take four
// numbers; a project version of fewer parts would not fit them.
TEST(VersionTest, IsFourNumbersJoinedByDots) {
  const std::string version(ProgramVersion());
  EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << version;
}

}  // namespace
}  // namespace perfil
