#include "support/exchange_files.h"

#include "support/test_support.h"

namespace perfil::testing {

std::string TerrainFile(int triangles, double elevation) {
  std::vector<std::string> lines = {"0",  "1000", "2000", "2",  "E0",
                                    "0",  "0",    elevation == 0 ? "0" : "100",
                                    "0",  "E1",   "20",   "0",  elevation == 0 ? "0" : "101",
                                    "0",  std::to_string(triangles)};
  for (int i = 0; i < triangles; ++i) {
    for (const char* v : {"-5", "-5", "100", "30", "-5", "101", "0", "10", "102"}) {
      lines.emplace_back(v);
    }
  }
  lines.emplace_back("FIM");
  return CrLf(lines);
}

std::vector<std::string> DefaultSettingsLines() {
  return {"0",      "1",      "5",      "50",           "50",           "500",
          "50",     "2mm",    "1",      "10",           "1",            "10",
          "Perfil", "Quadro_perfil",    "Grade_perfil", "1",            "4",
          "252",    "Secao",  "Quadro_secao",           "Grade_secao",  "1",
          "4",      "252",    "1",      "1",            "1",            "1",
          "0",      "0"};
}

}  // namespace perfil::testing
