// The window model's own messages, in Portuguese as the dictionary carries
// them (the window shows them translated). Private to the model's parts.
#pragma once

namespace perfil::app {

// %1 takes the help file that was looked for.
inline constexpr const char* kNoHelpViewer =
    "Nenhum visualizador de ajuda (CHM) foi encontrado. Arquivo procurado: %1";
inline constexpr const char* kNoHelpFile = "A ajuda não pode ser aberta: o arquivo %1 não existe.";
// %1 takes the status file and %2 the reason it could not be written, in that order.
inline constexpr const char* kStatusNotWritten =
    "O arquivo de situação %1 não pôde ser gravado: %2.";
inline constexpr const char* kCloseAgain =
    "Clique em Sair ou feche a janela outra vez para sair sem ele.";
inline constexpr const char* kStationsWithoutElevation = "Estacas sem cota do terreno (%1): %2.";
// Its own %1 is a count, separate from the two placeholders of the message above.
inline constexpr const char* kAndMore = "e mais %1";
inline constexpr const char* kNoSectionMetTerrain =
    "Nenhuma seção encontrou o terreno: o desenho não tem nenhuma seção.";
// The example is written with a decimal comma.
inline constexpr const char* kNumberHint = "Digite um número, por exemplo 2,5.";
inline constexpr const char* kSizeHint = "Tamanhos: %1.";
// The range 1 to 255 is part of the text, so it has to stay in step with the check that reports
// it.
inline constexpr const char* kNoColourNumber =
    "Não é um número de cor do AutoCAD (1 a 255): as figuras usam a cor padrão.";
inline constexpr const char* kProfilePreviewTitle = "Visualização do Perfil";
inline constexpr const char* kSectionPreviewTitle = "Visualização das Seções";
// Two adjacent literals joined into one string; %1 and %2 bound the overlapping stretch.
inline constexpr const char* kCurvesOverlap =
    "As curvas verticais do greide se sobrepõem de %1 a %2: ali o greide não é definido nem "
    "desenhado.";
inline constexpr const char* kDesignTableTitle = "Tabela de PIVs do greide";
// A file-dialog filter: a description followed by its space-separated patterns in parentheses.
inline constexpr const char* kDesignTableFilter = "Tabelas de PIVs (*.csv *.txt)";

}  // namespace perfil::app
