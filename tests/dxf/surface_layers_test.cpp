/*
 * Checks that SurfaceLayerNames turns each surface name into a layer name made of Sup_, the
 * cleaned name and the given suffix. The result is kept to 31 characters and kept apart from every
 * other result and from the taken layers. Each table row is one rule, and its meaning is printed
 * when it fails.
 */
#include "dxf/surface_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace perfil {
namespace {

struct LayerCase {
  const char* meaning;
  std::vector<std::string> names;  ///< UTF-8
  std::vector<std::string> layers;
};

class SurfaceLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(SurfaceLayers, SafeAndUnique) {
  const LayerCase& c = GetParam();
  // None of these start with Sup_, so here they never force a numbered name; the separate test
  // below covers a real clash.
  const std::vector<std::string> taken{"Terreno_perfil", "Quadro_perfil", "Grade_perfil",
                                       "Greide_perfil"};
  EXPECT_EQ(SurfaceLayerNames(c.names, kProfileLayerSuffix, taken), c.layers) << c.meaning;
}

// Worked limit: Sup_ (4) plus Levantamento_topogra (20) plus _perfil (7) is 31. When _2 must be
// added, the stem drops to Levantamento_topog (18) so the total stays 31. The third Obra row
// differs from the first only in case yet gets _3, so clashes are found without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceLayers,
    ::testing::Values(
        LayerCase{"a plain name", {"Projeto"}, {"Sup_Projeto_perfil"}},
        LayerCase{"blanks and signs become _", {"Terreno final / v2"}, {"Sup_Terreno_final___v2_perfil"}},
        LayerCase{"accents become their letters", {"A\xC3\xA7u \xC3\x89poca"}, {"Sup_Acu_Epoca_perfil"}},
        LayerCase{"characters beyond the code page become _", {"\xE5\x9C\xB0"}, {"Sup___perfil"}},
        LayerCase{"an empty name", {""}, {"Sup___perfil"}},
        LayerCase{"a long name is cut to 31 characters",
                  {"Levantamento topografico de 2026 setembro"},
                  {"Sup_Levantamento_topogra_perfil"}},
        LayerCase{"two names alike after the change are told apart",
                  {"Obra 1", "Obra/1", "obra_1"},
                  {"Sup_Obra_1_perfil", "Sup_Obra_1_2_perfil", "Sup_obra_1_3_perfil"}},
        LayerCase{"a cut name made unique still fits",
                  {"Levantamento topografico A", "Levantamento topografico B"},
                  {"Sup_Levantamento_topogra_perfil", "Sup_Levantamento_topog_2_perfil"}}));

TEST(SurfaceLayersTaken, ADrawingLayerIsNeverShared) {
  // A user's layer option may already be named like a surface's layer.
  const std::vector<std::string> taken{"SUP_PROJETO_SECAO"};
  // SUP_PROJETO_SECAO differs from Sup_Projeto_secao only in case, and the name still moves to _2.
  EXPECT_EQ(SurfaceLayerNames(std::vector<std::string>{"Projeto"}, kSectionLayerSuffix, taken),
            (std::vector<std::string>{"Sup_Projeto_2_secao"}));
}

}  // namespace
}  // namespace perfil
