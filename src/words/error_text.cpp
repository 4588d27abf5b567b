/*
 * Turns a PerfilError into a sentence in the user's language. ErrorText picks a Portuguese
 * template by the error's fault, translates it through TranslateText and fills its %n marks with
 * FillIn from the error's file, line, value and limits and the caption that the FieldNamer gives
 * its option. Tables of PVIs and drawings past the entity limit have their own builders, and file
 * faults get their cause from SystemReasonText. Whatever has no sentence of its own, including
 * option faults whose field has no caption, ends as kOther around the English message that
 * EnglishText builds.
 */
#include "words/error_text.h"

#include "base/cp1252.h"
#include "words/user_numbers.h"

namespace perfil {
namespace {

// The sentences (Portuguese; the dictionary carries them into the
// other languages). Option sentences start with the field's caption.
constexpr const char* kNotANumber =
    "%1: \"%2\" não é um número válido. Digite um número, por exemplo 2,5 (o ponto também "
    "serve).";
// Each sentence is also the dictionary's key, so rewording one here leaves it shown in Portuguese
// until the dictionary row keyed by it is changed to match.
constexpr const char* kNotPositive = "%1: \"%2\" deve ser maior que zero.";
constexpr const char* kNegative = "%1: \"%2\" não pode ser negativo.";
constexpr const char* kZero = "%1: \"%2\" não pode ser zero.";
constexpr const char* kOutOfRange = "%1: \"%2\" deve estar entre %3 e %4.";
constexpr const char* kTooManyPoints =
    "%1: \"%2\" gera seções com mais de %3 pontos; use uma distância maior.";
constexpr const char* kUnknownTextSize = "%1: \"%2\" não é um tamanho de texto. Tamanhos: %3.";
constexpr const char* kNoExaggeration =
    "As escalas 1/%1 e 1/%2 não dão um exagero vertical utilizável.";
constexpr const char* kLayerNameEmpty = "%1: o nome do layer não pode ficar vazio.";
constexpr const char* kLayerNameChar =
    "%1: \"%2\" não serve como nome de layer. Não use < > / \\ \" : ; ? * | = ` nem caracteres "
    "de controle.";
// It is filled with name, value and limit; the sentence has no %2, so FillIn skips that mark and
// the limit lands in %3.
constexpr const char* kLayerNameLong = "%1: o nome do layer tem mais de %3 caracteres.";
constexpr const char* kTooManyGridLines =
    "%1: \"%2\" desenharia mais de %3 linhas de grade; use uma distância maior.";
constexpr const char* kNoExchangeDir = "A pasta de troca %1 não existe.";
constexpr const char* kFileMissing = "O arquivo %1 não existe.";
constexpr const char* kFileUnreadable = "O arquivo %1 não pode ser lido: %2.";
constexpr const char* kFileFormat = "O arquivo %1 não está no formato esperado (linha %2).";
constexpr const char* kCannotWrite = "O arquivo %1 não pôde ser gravado: %2.";
// What makes a drawing big is named with the fields that change it.
constexpr const char* kTooManyEntities = "O desenho teria mais de %1 entidades.";
// TooManyEntitiesText fills %1 with the limit, %2 to %5 with the counts and sizes, and %6 to %8
// with the captions of the spacing and width fields.
constexpr const char* kTooManySectionEntities =
    "As seções teriam mais de %1 entidades: %2 estacas, cada seção com um ponto a cada %3 m em "
    "%4 m à esquerda e %5 m à direita. Aumente %6 ou diminua %7 e %8.";
constexpr const char* kTooManyProfileEntities =
    "O perfil teria mais de %1 entidades: a linha tem %2 pontos e %3 estacas, cada uma anotada "
    "em %4 linhas. Desenhe menos linhas (%5) ou use menos estacas.";
constexpr const char* kOther = "O cálculo parou: %1";
constexpr const char* kXmlMalformed = "O arquivo %1 não é um XML válido: há um erro na linha %2.";
constexpr const char* kXmlEmpty = "O arquivo %1 está vazio.";
constexpr const char* kNotLandXml = "O arquivo %1 não é um arquivo LandXML.";
constexpr const char* kXmlNoSurface = "O arquivo LandXML %1 não tem nenhuma superfície (Surface).";
constexpr const char* kXmlNoAlignment = "O arquivo LandXML %1 não tem nenhum eixo (Alignment).";
constexpr const char* kXmlMissingPoint =
    "Arquivo LandXML %1, linha %2: uma face cita o ponto %3, que não existe.";
constexpr const char* kXmlFlatPoint =
    "Arquivo LandXML %1, linha %2: o ponto %3 não tem cota (só norte e leste).";
constexpr const char* kXmlBadFace =
    "Arquivo LandXML %1, linha %2: uma face degenerada ou repetida.";
constexpr const char* kXmlLineOffSurface =
    "O eixo %2 do arquivo LandXML %1 não passa sobre a superfície %3.";
// What else the reader refuses is said in its own (English) words.
constexpr const char* kXmlUnusableAt = "Arquivo LandXML %1, linha %2: %3";
constexpr const char* kXmlUnusable = "Arquivo LandXML %1: %2";

// A table of PVIs: the place (file, line, field), then what is wrong there.
constexpr const char* kPviAtField = "Tabela de PIVs %1, linha %2, campo %3 (%4): %5";
constexpr const char* kPviAtLine = "Tabela de PIVs %1, linha %2: %3";
constexpr const char* kPviInFile = "Tabela de PIVs %1: %2";
// Indexed by the error's field less one: field 3 names the vertical curve's length, and field 4 is
// the extra one.
constexpr const char* kPviFieldNames[] = {"estaqueamento", "cota", "comprimento da curva vertical",
                                          "a mais"};
constexpr const char* kPviNotANumberText = "\"%1\" não é um número";
constexpr const char* kPviDecimalPointText =
    "\"%1\" não é um número (com \";\" entre os campos, os números levam a vírgula decimal)";
constexpr const char* kPviMissingText =
    "está faltando: cada PIV é estaqueamento; cota; comprimento da curva vertical";
constexpr const char* kPviTooManyFieldsText =
    "mais de três campos (estaqueamento; cota; comprimento da curva vertical)";
constexpr const char* kPviNegativeText = "\"%1\" é um comprimento negativo";
constexpr const char* kPviNotIncreasingText =
    "\"%1\" não segue o estaqueamento da linha anterior (o estaqueamento deve crescer)";
constexpr const char* kPviCurvesOverlapText =
    "a curva vertical de %1 m não cabe entre este PIV e o anterior: as curvas se sobrepõem";
constexpr const char* kPviCurvePastPviText =
    "a curva vertical de %1 m passa do PIV vizinho";
constexpr const char* kPviFirstCurveText =
    "o primeiro PIV não pode ter curva vertical (não há rampa antes dele)";
constexpr const char* kPviLastCurveText =
    "o último PIV não pode ter curva vertical (não há rampa depois dele)";
constexpr const char* kPviTooFewText = "um greide precisa de pelo menos dois PIVs; a tabela tem %1";

// Causes that SystemReasonText puts into kFileUnreadable and kCannotWrite.
constexpr const char* kPermission = "permissão negada";
constexpr const char* kDiskFull = "o disco está cheio";
constexpr const char* kHeldOpen = "o arquivo está aberto em outro programa; feche-o e tente de novo";
constexpr const char* kNoDirectory = "a pasta não existe";
constexpr const char* kIsDirectory = "há uma pasta com esse nome";

// The English message with its place: paths are UTF-8 already, the reason
// holds the data's bytes.
std::string EnglishText(const PerfilError& e) {
  std::string place;
  if (!e.file().empty()) {
    place = e.file() + (e.line() > 0 ? ":" + std::to_string(e.line()) : std::string()) + ": ";
  } else if (!e.option().empty()) {
    place = e.option() + ": ";
  }
  return place + Utf8FromCp1252(e.reason());
}

/// A table of PVIs refused: where, and what is wrong there.
std::string PviTableText(const PerfilError& e, Language language) {
  // Each template is translated before it is filled, so every translation must keep the same %n
  // marks.
  const auto tr = [language](const char* portuguese) { return TranslateText(portuguese, language); };
  // Values are converted from CP1252; lengths also go through NumberForUser so they read in the
  // user's number format, while stations and counts are shown as given.
  const std::string value = Utf8FromCp1252(e.value());
  const std::string& problem = e.detail();
  std::string what;
  if (problem == kPviNotANumber) what = FillIn(tr(kPviNotANumberText), {value});
  if (problem == kPviDecimalPoint) what = FillIn(tr(kPviDecimalPointText), {value});
  if (problem == kPviMissing) what = tr(kPviMissingText);
  if (problem == kPviTooManyFields) what = tr(kPviTooManyFieldsText);
  if (problem == kPviNegative) what = FillIn(tr(kPviNegativeText), {NumberForUser(value, language)});
  if (problem == kPviNotIncreasing) what = FillIn(tr(kPviNotIncreasingText), {value});
  if (problem == kPviCurvesOverlap) what = FillIn(tr(kPviCurvesOverlapText), {NumberForUser(value, language)});
  if (problem == kPviCurvePastPvi) what = FillIn(tr(kPviCurvePastPviText), {NumberForUser(value, language)});
  if (problem == kPviFirstCurve) what = tr(kPviFirstCurveText);
  if (problem == kPviLastCurve) what = tr(kPviLastCurveText);
  if (problem == kPviTooFew) what = FillIn(tr(kPviTooFewText), {value});
  // A detail that matches none of the known problems falls back to the English reason.
  if (what.empty()) what = Utf8FromCp1252(e.reason());
  const int field = e.field();
  // Field numbers 1 to 4 add the field's name; a line without such a field, or no line at all,
  // gives the shorter forms.
  if (e.line() > 0 && field >= 1 && field <= 4) {
    return FillIn(tr(kPviAtField), {e.file(), std::to_string(e.line()), std::to_string(field),
                                    tr(kPviFieldNames[field - 1]), what});
  }
  if (e.line() > 0) return FillIn(tr(kPviAtLine), {e.file(), std::to_string(e.line()), what});
  return FillIn(tr(kPviInFile), {e.file(), what});
}

}  // namespace

std::string TooManyEntitiesText(const PerfilError& e, Language language, const FieldNamer& field) {
  const auto tr = [language](const char* portuguese) { return TranslateText(portuguese, language); };
  // The option key itself stands in when there is no namer or it gives no caption, so the sentence
  // still names something.
  const auto caption = [&field](const char* option) {
    const std::string name = field ? field(option) : std::string();
    return name.empty() ? std::string(option) : name;
  };
  const DrawingBulk& bulk = e.facts().bulk;
  const std::string limit = NumberForUser(e.limit(), language);
  const std::string stations = NumberForUser(bulk.stations, language);
  // Sections come before the profile; with neither sections nor profile points only the limit is
  // said.
  if (bulk.sections) {
    return FillIn(tr(kTooManySectionEntities),
                  {limit, stations, NumberForUser(bulk.pointSpacing, language),
                   NumberForUser(bulk.leftWidth, language), NumberForUser(bulk.rightWidth, language),
                   caption("pointSpacing"), caption("leftWidth"), caption("rightWidth")});
  }
  if (bulk.points > 0) {
    std::string rows;
    // The captions are joined with ", " into %5, naming the options that add annotation rows at
    // each station.
    for (const char* option : {"drawStations", "drawStationGaps", "drawChainage", "drawElevations"}) {
      if (!rows.empty()) rows += ", ";
      rows += caption(option);
    }
    // annotationRows goes through std::to_string, unlike the other numbers, which take the user's
    // format.
    return FillIn(tr(kTooManyProfileEntities), {limit, NumberForUser(bulk.points, language), stations,
                                                std::to_string(bulk.annotationRows), rows});
  }
  return FillIn(tr(kTooManyEntities), {limit});
}

std::string FillIn(std::string text, std::initializer_list<std::string> args) {
  // Only the first occurrence of each mark is replaced; a mark the text lacks is skipped, and args
  // past the marks change nothing. FillIn("%1 de %2", {"a", "b"}) gives "a de b".
  int n = 1;
  for (const std::string& arg : args) {
    const std::string mark = "%" + std::to_string(n++);
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), arg);
  }
  return text;
}

std::string SystemReasonText(const PerfilError& error, Language language) {
  // None and Other break out to the system's own words: the detail when there is one, else the
  // reason.
  switch (error.system()) {
    case SystemReason::Permission:
      return TranslateText(kPermission, language);
    case SystemReason::DiskFull:
      return TranslateText(kDiskFull, language);
    case SystemReason::HeldOpen:
      return TranslateText(kHeldOpen, language);
    case SystemReason::NoDirectory:
      return TranslateText(kNoDirectory, language);
    case SystemReason::IsDirectory:
      return TranslateText(kIsDirectory, language);
    case SystemReason::None:
    case SystemReason::Other:
      break;
  }
  // The system's own words: the best there is for the rare rest.
  return Utf8FromCp1252(error.detail().empty() ? error.reason() : error.detail());
}

std::string ErrorText(const PerfilError& e, Language language, const FieldNamer& field) {
  const auto tr = [language](const char* portuguese) { return TranslateText(portuguese, language); };
  const std::string value = Utf8FromCp1252(e.value());
  const std::string limit = NumberForUser(e.limit(), language);
  const auto number = [language](const std::string& plain) { return NumberForUser(plain, language); };
  // The caption is looked up only when the error names an option and a namer is given; an empty
  // caption leaves named false.
  const std::string name = e.option().empty() || !field ? std::string() : field(e.option());
  const bool named = !name.empty();
  // Option faults are said only with a caption; without one they break out to the kOther sentence
  // at the end, as Fault::Other does.
  switch (e.fault()) {
    case Fault::NotANumber:
      if (named) return FillIn(tr(kNotANumber), {name, value});
      break;
    case Fault::NotPositive:
      if (named) return FillIn(tr(kNotPositive), {name, value});
      break;
    case Fault::Negative:
      if (named) return FillIn(tr(kNegative), {name, value});
      break;
    case Fault::Zero:
      if (named) return FillIn(tr(kZero), {name, value});
      break;
    case Fault::OutOfRange:
      // The range's ends are put in the user's number format, as the limit is.
      if (named) return FillIn(tr(kOutOfRange), {name, value, number(e.low()), number(e.high())});
      break;
    case Fault::TooManyPoints:
      if (named) return FillIn(tr(kTooManyPoints), {name, value, limit});
      break;
    case Fault::UnknownTextSize:
      if (named) return FillIn(tr(kUnknownTextSize), {name, value, TextSizeListForUser(language)});
      break;
    case Fault::NoExaggeration: {
      // The value holds the two scales as "500 / 50", split into "500" and "50"; without " / " the
      // general sentence is used.
      const std::size_t slash = value.find(" / ");
      if (slash != std::string::npos) {
        return FillIn(tr(kNoExaggeration), {value.substr(0, slash), value.substr(slash + 3)});
      }
      break;
    }
    case Fault::LayerNameEmpty:
      if (named) return FillIn(tr(kLayerNameEmpty), {name});
      break;
    case Fault::LayerNameChar:
      if (named) return FillIn(tr(kLayerNameChar), {name, value});
      break;
    case Fault::LayerNameLong:
      if (named) return FillIn(tr(kLayerNameLong), {name, value, limit});
      break;
    case Fault::TooManyGridLines:
      if (named) return FillIn(tr(kTooManyGridLines), {name, value, limit});
      break;
    case Fault::NoExchangeDir:
      // File faults need no caption; they are always said with the file's path.
      return FillIn(tr(kNoExchangeDir), {e.file()});
    case Fault::FileMissing:
      return FillIn(tr(kFileMissing), {e.file()});
    case Fault::FileUnreadable:
      return FillIn(tr(kFileUnreadable), {e.file(), SystemReasonText(e, language)});
    case Fault::FileFormat:
      return FillIn(tr(kFileFormat), {e.file(), std::to_string(e.line())});
    case Fault::CannotWrite:
      return FillIn(tr(kCannotWrite), {e.file(), SystemReasonText(e, language)});
    case Fault::TooManyEntities:
      return TooManyEntitiesText(e, language, field);
    case Fault::XmlMalformed:
      return FillIn(tr(kXmlMalformed), {e.file(), std::to_string(e.line())});
    case Fault::XmlEmpty:
      return FillIn(tr(kXmlEmpty), {e.file()});
    case Fault::NotLandXml:
      return FillIn(tr(kNotLandXml), {e.file()});
    case Fault::XmlNoSurface:
      return FillIn(tr(kXmlNoSurface), {e.file()});
    case Fault::XmlNoAlignment:
      return FillIn(tr(kXmlNoAlignment), {e.file()});
    case Fault::XmlMissingPoint:
      return FillIn(tr(kXmlMissingPoint), {e.file(), std::to_string(e.line()), value});
    case Fault::XmlFlatPoint:
      return FillIn(tr(kXmlFlatPoint), {e.file(), std::to_string(e.line()), value});
    case Fault::XmlBadFace:
      return FillIn(tr(kXmlBadFace), {e.file(), std::to_string(e.line())});
    case Fault::XmlLineOffSurface:
      // For an alignment off the surface, the value names the alignment and the detail the
      // surface, filled into %2 and %3.
      return FillIn(tr(kXmlLineOffSurface), {e.file(), value, Utf8FromCp1252(e.detail())});
    case Fault::XmlUnusable:
      // A line of 0 or less picks the sentence without a line.
      if (e.line() > 0) {
        return FillIn(tr(kXmlUnusableAt),
                      {e.file(), std::to_string(e.line()), Utf8FromCp1252(e.reason())});
      }
      return FillIn(tr(kXmlUnusable), {e.file(), Utf8FromCp1252(e.reason())});
    case Fault::PviTable:
      return PviTableText(e, language);
    case Fault::Other:
      break;
  }
  // EnglishText keeps the untranslated reason with its place, so every fault that reaches here
  // still gets a sentence.
  return FillIn(tr(kOther), {EnglishText(e)});
}

}  // namespace perfil
