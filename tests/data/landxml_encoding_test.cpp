// LandXML files in the encodings other programs write: the text is read as
// the file declares it, names come out as written (UTF-8 in the lists and
// the report, Windows-1252 in the line's labels and in error texts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "data/readers/landxml_reader.h"
#include "data/readers/landxml_stream.h"
#include "support/test_support.h"

namespace perfil {
namespace {

using perfil::testing::ScratchDir;
using perfil::testing::WriteBytes;

constexpr Capacities kCaps{10000, 10000};

// The document with its accented names written as Latin-1 bytes (one byte
// per character, as ISO-8859-1 and Windows-1252 both hold them): two
// alignments, so that choosing and its error show the names. The surface is
// two triangles over (0,0)-(100,100).
std::string Latin1Document(const std::string& declaration) {
  return declaration +
         "<LandXML version=\"1.2\">\n"
         "<Surfaces><Surface name=\"Terreno S\xE3o Jo\xE3o\"><Definition surfType=\"TIN\"><Pnts>\n"
         "<P id=\"1\">0 0 100</P>\n<P id=\"2\">0 100 101</P>\n<P id=\"3\">100 100 102</P>\n"
         "<P id=\"4\">100 0 103</P>\n</Pnts><Faces>\n<F>1 2 3</F>\n<F>1 3 4</F>\n"
         "</Faces></Definition></Surface></Surfaces>\n"
         "<Alignments>\n"
         "<Alignment name=\"Eixo S\xE3o Jo\xE3o\"><CoordGeom><Line><Start>50 10</Start>"
         "<End>50 90</End></Line></CoordGeom></Alignment>\n"
         "<Alignment name=\"Ramo A\xE7u\"><CoordGeom><Line><Start name=\"In\xED"
         "cio\">40 10</Start>"
         "<End name=\"Fim \xC0 Direita\">40 90</End></Line></CoordGeom></Alignment>\n"
         "</Alignments>\n</LandXML>\n";
}

// UTF-8, the text's own encoding in these tests.
std::string Utf8OfLatin1(const std::string& latin1) {
  std::string out;
  for (const char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

// UTF-16 of Latin-1 text: each character one 16-bit unit of the same number.
std::string Utf16OfLatin1(const std::string& latin1, bool littleEndian, bool mark) {
  std::string out;
  if (mark) out += littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : latin1) {
    if (littleEndian) {
      out += c;
      out += '\0';
    } else {
      out += '\0';
      out += c;
    }
  }
  return out;
}

struct EncodingCase {
  const char* name;
  std::string bytes;
};

std::vector<EncodingCase> Cases() {
  const std::string latin1Declared = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
  const std::string utf16Declared = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
  return {
      {"iso_8859_1", Latin1Document(latin1Declared)},
      {"latin1_lower_case", Latin1Document("<?xml version='1.0' encoding='iso-8859-1'?>\n")},
      {"windows_1252", Latin1Document("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n")},
      {"utf8_declared",
       Utf8OfLatin1(Latin1Document("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"))},
      {"utf8_undeclared", Utf8OfLatin1(Latin1Document("<?xml version=\"1.0\"?>\n"))},
      {"utf8_with_mark",
       "\xEF\xBB\xBF" + Utf8OfLatin1(Latin1Document("<?xml version=\"1.0\"?>\n"))},
      {"utf16le_with_mark", Utf16OfLatin1(Latin1Document(utf16Declared), true, true)},
      {"utf16be_with_mark", Utf16OfLatin1(Latin1Document(utf16Declared), false, true)},
      {"utf16le_without_mark", Utf16OfLatin1(Latin1Document(utf16Declared), true, false)},
      {"utf16be_without_mark", Utf16OfLatin1(Latin1Document(utf16Declared), false, false)},
  };
}

class LandXmlEncoding : public ::testing::TestWithParam<EncodingCase> {
 protected:
  std::filesystem::path Write(const std::string& bytes) {
    const auto p = dir.path() / "t.xml";
    WriteBytes(p, bytes);
    return p;
  }
  ScratchDir dir;
  WorkingData w{kCaps};
};

TEST_P(LandXmlEncoding, NamesComeOutAsWritten) {
  const auto path = Write(GetParam().bytes);
  EXPECT_TRUE(LooksLikeXml(path));
  const LandXmlContents names = ListLandXml(path);
  EXPECT_EQ(names.surfaces, (std::vector<std::string>{"Terreno S\xC3\xA3o Jo\xC3\xA3o"}));
  EXPECT_EQ(names.alignments,
            (std::vector<std::string>{"Eixo S\xC3\xA3o Jo\xC3\xA3o", "Ramo A\xC3\xA7u"}));

  // Not chosen: both names in the error, in Windows-1252 like every error
  // text of the core, with the option that chooses.
  try {
    ReadLandXmlFile(w, path, {});
    ADD_FAILURE() << "no choice made";
  } catch (const PerfilError& e) {
    EXPECT_NE(e.reason().find("2 alignments (Eixo S\xE3o Jo\xE3o, Ramo A\xE7u): choose one with "
                              "--alignment"),
              std::string::npos)
        << e.reason();
  }

  // Chosen by its name as typed (UTF-8), the line's labels in Windows-1252.
  LandXmlChoice choice;
  choice.alignment = "Ramo A\xC3\xA7u";
  choice.stationInterval = 0;
  const LandXmlReadReport report = ReadLandXmlFile(w, path, choice);
  EXPECT_EQ(report.alignment, "Ramo A\xC3\xA7u");
  EXPECT_EQ(report.surface, "Terreno S\xC3\xA3o Jo\xC3\xA3o");
  ASSERT_EQ(w.LinePointCount, 2);
  EXPECT_EQ(w.LinePoints[1].label,
            "In\xED"
            "cio");
  EXPECT_EQ(w.LinePoints[2].label, "Fim \xC0 Direita");
  EXPECT_DOUBLE_EQ(w.LinePoints[2].x, 90);
  EXPECT_EQ(w.TriangleCount, 2);
  EXPECT_EQ(w.Triangles[2].z3, 103);
}

INSTANTIATE_TEST_SUITE_P(Encodings, LandXmlEncoding, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<EncodingCase>& p) {
                           return std::string(p.param.name);
                         });

// Windows-1252's own characters (0x80..0x9F) are its, not ISO-8859-1's;
// characters beyond both reach the labels as '?', the lists whole.
TEST(LandXmlEncodingOwnCharacters, EachCodePageAsDeclared) {
  ScratchDir dir;
  const auto document = [](const std::string& declaration, const std::string& name) {
    return declaration +
           "<LandXML><Surfaces><Surface name=\"S\"><Definition><Pnts><P id=\"1\">0 0 1</P>"
           "<P id=\"2\">0 10 1</P><P id=\"3\">10 0 1</P></Pnts><Faces><F>1 2 3</F></Faces>"
           "</Definition></Surface></Surfaces><Alignments><Alignment name=\"A\"><CoordGeom><Line>"
           "<Start name=\"" +
           name +
           "\">1 1</Start><End>2 2</End></Line></CoordGeom></Alignment>"
           "</Alignments></LandXML>";
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* label;  // Windows-1252
  };
  const Case cases[] = {
      {"euro in windows-1252",
       document("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "\x80 \x93x\x94"),
       "\x80 \x93x\x94"},
      // In ISO-8859-1 0x80 is a control character, which no label can hold.
      {"0x80 in iso-8859-1", document("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "\x80"),
       "?"},
      {"greek omega in utf-8", document("<?xml version=\"1.0\"?>", "\xCE\xA9 1"), "? 1"},
      {"omega as a reference",
       document("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "&#937; &#227;"), "? \xE3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir.path() / "t.xml";
    WriteBytes(path, c.bytes);
    WorkingData w{kCaps};
    LandXmlChoice choice;
    choice.stationInterval = 0;
    ReadLandXmlFile(w, path, choice);
    EXPECT_EQ(w.LinePoints[1].label, c.label);
  }
}

// An encoding not read is said at once, by its name; so is a file whose
// bytes contradict its declaration.
TEST(LandXmlEncodingRefused, SaysWhichEncoding) {
  ScratchDir dir;
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"shift_jis", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<LandXML/>",
       "the file's encoding 'Shift_JIS' is not read (UTF-8, UTF-16, ISO-8859-1 or Windows-1252)"},
      {"ebcdic", "<?xml version=\"1.0\" encoding=\"IBM037\"?>\n<LandXML/>",
       "encoding 'IBM037' is not read"},
      {"utf16 declared in ascii bytes", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<LandXML/>",
       "'UTF-16' declared, but the file's bytes are not UTF-16"},
      {"utf32", std::string("\xFF\xFE\0\0<\0\0\0", 8), "encoding UTF-32 is not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir.path() / "t.xml";
    WriteBytes(path, c.bytes);
    try {
      ListLandXml(path);
      ADD_FAILURE() << "read";
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Input);
      EXPECT_NE(e.reason().find(c.message), std::string::npos) << e.reason();
      EXPECT_EQ(e.line(), 1);
    }
  }
}

// The points and faces of a UTF-16 file stream in slices like any other:
// slices that cut characters in two give the same elements and lines.
TEST(LandXmlEncodingSlices, Utf16BodiesKeepTheirElementsAndLines) {
  ScratchDir dir;
  const auto path = dir.path() / "t.xml";
  WriteBytes(path, Utf16OfLatin1(Latin1Document("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"),
                                 true, true));
  const XmlOutline outline(path);
  ASSERT_EQ(outline.bodyCount(), 2u);
  for (const std::size_t slice : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
    std::vector<std::pair<std::string, long>> seen;
    ForEachBodyElement(
        path, outline.body(0),
        [&](const XmlNode& n, long line) {
          seen.emplace_back(std::string(n.value(), n.value_size()), line);
        },
        slice);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, long>>{
                        {"0 0 100", 4}, {"0 100 101", 5}, {"100 100 102", 6}, {"100 0 103", 7}}));
  }
}

}  // namespace
}  // namespace perfil
