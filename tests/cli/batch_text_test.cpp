#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "run/run_calculation.h"

namespace perfil::cli {
namespace {

// The terminal gets the core's Windows-1252 texts as UTF-8.
TEST(BatchText, AbortMessageReadsInUtf8) {
  const std::string text = Utf8FromCp1252(kAbortMessage);
  EXPECT_EQ(text.substr(0, 24), "Os Pontos selecionados n");
  EXPECT_NE(text.find("n\xC3\xA3o t\xC3\xAAm cota"), std::string::npos);
  EXPECT_NE(text.find("C\xC3\xA1lculo abortado."), std::string::npos);
}

}  // namespace
}  // namespace perfil::cli
