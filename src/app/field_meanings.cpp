/*
 * Maps each window field to its Portuguese tooltip text, which is also the key the dictionary
 * translates. Fields that name the same kind of thing share one text. Any control not listed gets
 * an empty view.
 */
#include "app/field_meanings.h"

namespace perfil::app {
namespace {

// The layer and colour texts are shared by the pairs and sets of fields below, so one edit here
// changes the tooltip of each of them.
constexpr const char* kTerrainLayer = "Layer da linha do terreno no desenho.";
constexpr const char* kFrameLayer = "Layer do quadro e das anotações.";
constexpr const char* kGridLayer = "Layer da grade.";
// The range 1 to 255 stated here is only text: nothing in this function checks a value against it.
constexpr const char* kColour = "Número da cor do layer, de 1 a 255 (as cores do AutoCAD).";

}  // namespace

// Each result views a string literal or one of the constants above, so it stays valid for the
// whole run and callers may keep it.
std::string_view FieldMeaning(ControlId id) {
  using C = ControlId;
  switch (id) {
    case C::interp:
      return "Onde a linha recebe cotas: só nas estacas (ou, nas seções, a cada distância Entre "
             "Pontos), ou também onde cruza um lado de triângulo.";
    case C::rg3:
      return "Interpolar de novo a cota de todos os pontos, ou manter as cotas que a linha já tem.";
    case C::eh:
      // The example follows from the scale: 1 m is 1000 mm, and 1000 / 500 = 2 mm on paper.
      return "Escala horizontal do desenho: 1/500 desenha 1 m do terreno em 2 mm do papel.";
    case C::ev:
      // The exaggeration is the ratio of the two scales: 500 / 50 = 10.
      return "Escala vertical do perfil (as cotas): com 1/50 e a horizontal 1/500, o relevo fica "
             "10 vezes exagerado.";
    case C::cbb:
      return "Altura dos textos no papel, em milímetros.";
    case C::Edit1:
    case C::Edit14:
      return kTerrainLayer;
    case C::Edit2:
    case C::Edit15:
      return kFrameLayer;
    case C::Edit6:
    case C::Edit16:
      return kGridLayer;
    // All six colour fields read the same text. The field itself decides which layer the colour
    // belongs to.
    case C::Edit11:
    case C::Edit12:
    case C::Edit13:
    case C::Edit17:
    case C::Edit18:
    case C::Edit19:
      return kColour;
    case C::Edit3:
      return "Distância entre os pontos de cada seção, em metros.";
    case C::Edit4:
      return "Largura da seção à esquerda do eixo, em metros.";
    case C::Edit5:
      return "Largura da seção à direita do eixo, em metros.";
    case C::Edit7:
      return "Espaçamento das linhas de cota da grade do perfil, em metros.";
    case C::Edit8:
      return "Espaçamento das linhas de progressiva da grade do perfil, em metros.";
    case C::Edit9:
      return "Espaçamento das linhas de cota da grade das seções, em metros.";
    case C::Edit10:
      return "Espaçamento das linhas de distância da grade das seções, em metros.";
    case C::Edit20:
      return "Progressiva da primeira estaca, em metros.";
    case C::Edit21:
      return "Distância entre as estacas ao longo do eixo, em metros (0: só onde a geometria muda).";
    case C::Edit22:
      return "Quanto as cordas que substituem uma espiral podem se afastar dela, em metros.";
    case C::Edit23:
      return "A tabela de PIVs do greide (estaca; cota; comprimento da curva vertical), "
             "desenhado com o terreno. Vazio: sem greide.";
    case C::cb1:
      return "Escreve sob o perfil a linha dos nomes das estacas.";
    case C::cb4:
      return "Escreve sob o perfil a linha das distâncias entre estacas, em metros.";
    case C::cb2:
      return "Escreve sob o perfil a linha das progressivas, em metros.";
    case C::cb3:
      return "Escreve sob o perfil a linha das cotas do terreno, em metros.";
    case C::cbsp:
      return "Desenha também cada seção em planta, sobre o eixo.";
    case C::cbcsv:
      return "Grava também a tabela (CSV) ao lado do desenho, para a planilha.";
    // Breaking out of the switch instead of returning here leaves one empty return for every
    // unlisted id, including values outside the enum.
    default:
      break;
  }
  return {};
}

}  // namespace perfil::app
