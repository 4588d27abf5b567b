/*
 * Holds the design of every main-window control in one compile-time table, one row per ControlId
 * in enum order, so the lookups index the table directly by id. Each row gives the parent, the
 * rectangle within that parent, the caption and which of the two layouts shows it. A profile-only
 * control and a section-only control may share a rectangle, such as gb3 and b3, and ShownIn
 * decides which one a view shows. A static_assert checks the row order when the program is built.
 * Front ends read the rows through ControlTable, Design and FindControl, and apply ShownIn and
 * DirectoryOnly to pick what is visible.
 */
#include "app/window_controls.h"

#include <array>

namespace perfil::app {
namespace {

using C = ControlId;
using K = ControlKind;

// Each flag pair is indexed as [0] for the profile layout and [1] for the section layout; Row
// copies them into inProfile and inSection.
constexpr bool kBoth[2] = {true, true};
constexpr bool kProfileOnly[2] = {true, false};
constexpr bool kSectionOnly[2] = {false, true};

// Builds one row with an empty caption and a radioIndex of -1 unless they are given. `shown` is a
// reference to exactly two flags, so a pair of another size does not compile.
constexpr ControlDesign Row(C id, std::string_view name, K kind, C parent, DesignRect rect,
                            const bool (&shown)[2], std::string_view caption = {},
                            int radioIndex = -1) {
  // This is positional aggregate initialisation, so the order must stay that of the ControlDesign
  // fields. If two members of the same type were swapped, a flag or index would land in the wrong
  // member with no compile error.
  return ControlDesign{id, name, kind, parent, rect, shown[0], shown[1], radioIndex, caption};
}

// The design, with three changes that keep every control clear of its
// neighbours in any language: the title spans the width left of
// "Histórico"; the two upper rows of groups end one pixel higher so the
// groups below start where they end; the section grid group sits where the
// profile grid group sits (lower down it ran under "Calcular").
// The check boxes of "Desenhar" are 16 high so that they follow each other.
// Two controls came later, in the bottom row, where they move nothing:
// "Visualizar" between "Calcular" and "Sair" (hidden, like "Calcular", while
// the progress bar runs across its place) and "Tabela (CSV)" right of "Sair".
// The LandXML row sits in the strip between the title and the groups, whose
// height its lower edits take exactly; it is shown only with a LandXML file.
// On the exchange directory the same strip holds the grade line's table of
// PVIs: its path and a button that picks it.
// "Folha…" came last, under "Histórico" and as wide, right of that row.
constexpr std::array<ControlDesign, kControlCount> kTable{{
    Row(C::Window, "MainWindow", K::Window, C::Window, {0, 0, kDesignClientWidth, kDesignClientHeight}, kBoth),
    Row(C::Label4, "Label4", K::TitleLabel, C::Window, {8, 7, 460, 24}, kBoth,
        "Interpolação de Perfil Longitudinal"),
    Row(C::interp, "interp", K::RadioGroup, C::Window, {8, 48, 137, 88}, kBoth, "Interpolar "),
    Row(C::interpItem0, "interpItem0", K::RadioItem, C::interp, {8, 25, 121, 17}, kBoth,
        "Somente Estacas", 0),
    Row(C::interpItem1, "interpItem1", K::RadioItem, C::interp, {8, 59, 121, 17}, kBoth,
        "Lados Triangulos", 1),
    Row(C::GroupBox1, "GroupBox1", K::Group, C::Window, {149, 48, 158, 112}, kBoth, "Escalas: 1/"),
    Row(C::Label1, "Label1", K::Label, C::GroupBox1, {8, 23, 62, 13}, kBoth, "Horizontal:"),
    Row(C::eh, "eh", K::Combo, C::GroupBox1, {72, 20, 73, 21}, kBoth),
    Row(C::Label2, "Label2", K::Label, C::GroupBox1, {9, 47, 61, 13}, kBoth, "Vertical:"),
    Row(C::ev, "ev", K::Combo, C::GroupBox1, {72, 47, 73, 21}, kBoth),
    Row(C::Label3, "Label3", K::Label, C::GroupBox1, {9, 74, 60, 13}, kBoth, "Tamanho"),
    Row(C::Label13, "Label13", K::Label, C::GroupBox1, {10, 87, 60, 13}, kBoth, "do Texto"),
    Row(C::cbb, "cbb", K::Combo, C::GroupBox1, {71, 76, 75, 21}, kBoth),
    Row(C::gb3, "gb3", K::Group, C::Window, {312, 48, 225, 112}, kProfileOnly, "Layers"),
    Row(C::gb3Label1, "gb3Label1", K::Label, C::gb3, {6, 20, 40, 13}, kProfileOnly, "Perfil"),
    Row(C::gb3Label2, "gb3Label2", K::Label, C::gb3, {6, 49, 40, 13}, kProfileOnly, "Quadro"),
    Row(C::gb3Label3, "gb3Label3", K::Label, C::gb3, {6, 81, 40, 13}, kProfileOnly, "Grade"),
    Row(C::gb3Cor1, "gb3Cor1", K::Label, C::gb3, {156, 19, 26, 13}, kProfileOnly, "Cor"),
    Row(C::gb3Cor2, "gb3Cor2", K::Label, C::gb3, {156, 48, 26, 13}, kProfileOnly, "Cor"),
    Row(C::gb3Cor3, "gb3Cor3", K::Label, C::gb3, {156, 80, 26, 13}, kProfileOnly, "Cor"),
    Row(C::Edit1, "Edit1", K::Edit, C::gb3, {48, 16, 105, 21}, kProfileOnly),
    Row(C::Edit2, "Edit2", K::Edit, C::gb3, {48, 45, 105, 21}, kProfileOnly),
    Row(C::Edit6, "Edit6", K::Edit, C::gb3, {48, 77, 105, 21}, kProfileOnly),
    Row(C::Edit11, "Edit11", K::Edit, C::gb3, {184, 15, 33, 21}, kProfileOnly),
    Row(C::Edit12, "Edit12", K::Edit, C::gb3, {184, 44, 33, 21}, kProfileOnly),
    Row(C::Edit13, "Edit13", K::Edit, C::gb3, {184, 76, 33, 21}, kProfileOnly),
    Row(C::b3, "b3", K::Group, C::Window, {312, 48, 225, 112}, kSectionOnly, "Layers"),
    Row(C::b3Label1, "b3Label1", K::Label, C::b3, {6, 20, 40, 13}, kSectionOnly, "Seção"),
    Row(C::b3Label2, "b3Label2", K::Label, C::b3, {6, 49, 40, 13}, kSectionOnly, "Quadro"),
    Row(C::b3Label3, "b3Label3", K::Label, C::b3, {6, 81, 40, 13}, kSectionOnly, "Grade"),
    Row(C::b3Cor1, "b3Cor1", K::Label, C::b3, {156, 19, 26, 13}, kSectionOnly, "Cor"),
    Row(C::b3Cor2, "b3Cor2", K::Label, C::b3, {156, 48, 26, 13}, kSectionOnly, "Cor"),
    Row(C::b3Cor3, "b3Cor3", K::Label, C::b3, {156, 80, 26, 13}, kSectionOnly, "Cor"),
    Row(C::Edit14, "Edit14", K::Edit, C::b3, {48, 16, 105, 21}, kSectionOnly),
    Row(C::Edit15, "Edit15", K::Edit, C::b3, {48, 45, 105, 21}, kSectionOnly),
    Row(C::Edit16, "Edit16", K::Edit, C::b3, {48, 77, 105, 21}, kSectionOnly),
    Row(C::Edit17, "Edit17", K::Edit, C::b3, {184, 15, 33, 21}, kSectionOnly),
    Row(C::Edit18, "Edit18", K::Edit, C::b3, {184, 44, 33, 21}, kSectionOnly),
    Row(C::Edit19, "Edit19", K::Edit, C::b3, {184, 76, 33, 21}, kSectionOnly),
    Row(C::rg3, "rg3", K::RadioGroup, C::Window, {8, 136, 137, 105}, kProfileOnly, "Reinterpolar"),
    Row(C::rg3Item0, "rg3Item0", K::RadioItem, C::rg3, {8, 29, 121, 17}, kProfileOnly,
        "Todos os Pontos", 0),
    Row(C::rg3Item1, "rg3Item1", K::RadioItem, C::rg3, {8, 71, 121, 17}, kProfileOnly,
        "Manter Cota Atual", 1),
    Row(C::gb4, "gb4", K::Group, C::Window, {8, 136, 137, 105}, kSectionOnly, "Distância"),
    Row(C::gb4Label1, "gb4Label1", K::Label, C::gb4, {6, 26, 68, 13}, kSectionOnly, "Entre Pontos"),
    Row(C::gb4Label2, "gb4Label2", K::Label, C::gb4, {6, 53, 68, 13}, kSectionOnly, "Lado Esquerdo"),
    Row(C::gb4Label3, "gb4Label3", K::Label, C::gb4, {6, 80, 68, 13}, kSectionOnly, "Lado Direito"),
    Row(C::Edit3, "Edit3", K::Edit, C::gb4, {76, 22, 55, 21}, kSectionOnly),
    Row(C::Edit4, "Edit4", K::Edit, C::gb4, {76, 49, 55, 21}, kSectionOnly),
    Row(C::Edit5, "Edit5", K::Edit, C::gb4, {76, 76, 55, 21}, kSectionOnly),
    Row(C::box3, "box3", K::Group, C::Window, {152, 160, 169, 81}, kProfileOnly,
        "Distâncias da Grade no Perfil"),
    Row(C::box3Label1, "box3Label1", K::Label, C::box3, {8, 24, 72, 13}, kProfileOnly, "Cotas"),
    Row(C::box3Label2, "box3Label2", K::Label, C::box3, {8, 51, 72, 13}, kProfileOnly, "Progressiva"),
    Row(C::Edit7, "Edit7", K::Edit, C::box3, {82, 20, 57, 21}, kProfileOnly),
    Row(C::Edit8, "Edit8", K::Edit, C::box3, {82, 47, 57, 21}, kProfileOnly),
    Row(C::box4, "box4", K::Group, C::Window, {152, 160, 169, 81}, kSectionOnly,
        "Distâncias da Grade na Seção"),
    Row(C::box4Label1, "box4Label1", K::Label, C::box4, {8, 24, 72, 13}, kSectionOnly, "Cotas"),
    Row(C::box4Label2, "box4Label2", K::Label, C::box4, {8, 51, 72, 13}, kSectionOnly, "Distancia"),
    Row(C::Edit9, "Edit9", K::Edit, C::box4, {82, 20, 57, 21}, kSectionOnly),
    Row(C::Edit10, "Edit10", K::Edit, C::box4, {82, 47, 57, 21}, kSectionOnly),
    Row(C::b5, "b5", K::Group, C::Window, {328, 160, 209, 81}, kProfileOnly, "Desenhar"),
    Row(C::cb1, "cb1", K::Check, C::b5, {5, 12, 118, 16}, kProfileOnly, "Estacas"),
    Row(C::cb4, "cb4", K::Check, C::b5, {5, 28, 118, 16}, kProfileOnly, "Dist. Entre  Estacas"),
    Row(C::cb2, "cb2", K::Check, C::b5, {5, 45, 118, 16}, kProfileOnly, "Progressiva"),
    Row(C::cb3, "cb3", K::Check, C::b5, {5, 62, 118, 16}, kProfileOnly, "Cotas"),
    Row(C::b5Label1, "b5Label1", K::Label, C::b5, {128, 19, 73, 13}, kProfileOnly, "Progressiva"),
    Row(C::b5Label2, "b5Label2", K::Label, C::b5, {128, 34, 73, 13}, kProfileOnly, "Inicial"),
    Row(C::Edit20, "Edit20", K::Edit, C::b5, {128, 51, 73, 21}, kProfileOnly),
    Row(C::gb5, "gb5", K::Group, C::Window, {326, 165, 145, 81}, kSectionOnly, "Desenhar"),
    Row(C::cbsp, "cbsp", K::Check, C::gb5, {8, 36, 129, 17}, kSectionOnly,
        "Seções na Planimetria"),
    Row(C::pb1, "pb1", K::Progress, C::Window, {56, 256, 233, 17}, kBoth),
    Row(C::Button1, "Button1", K::Button, C::Window, {110, 252, 100, 25}, kBoth, "Calcular"),
    Row(C::Button2, "Button2", K::Button, C::Window, {353, 252, 100, 25}, kBoth, "Sair"),
    Row(C::dxButton1, "dxButton1", K::Button, C::Window, {474, 12, 64, 17}, kBoth, "Histórico"),
    Row(C::Button3, "Button3", K::Button, C::Window, {232, 252, 100, 25}, kBoth, "Visualizar"),
    Row(C::cbcsv, "cbcsv", K::Check, C::Window, {460, 256, 84, 17}, kBoth, "Tabela (CSV)"),
    Row(C::Label5, "Label5", K::Label, C::Window, {8, 33, 108, 13}, kBoth, "Estacas a cada (m)"),
    Row(C::Edit21, "Edit21", K::Edit, C::Window, {118, 31, 50, 17}, kBoth),
    Row(C::Label6, "Label6", K::Label, C::Window, {184, 33, 150, 13}, kBoth,
        "Tolerância das espirais (m)"),
    Row(C::Edit22, "Edit22", K::Edit, C::Window, {336, 31, 50, 17}, kBoth),
    Row(C::Label7, "Label7", K::Label, C::Window, {8, 33, 108, 13}, kBoth, "Greide (PIVs)"),
    Row(C::Edit23, "Edit23", K::Edit, C::Window, {118, 31, 318, 17}, kBoth),
    Row(C::Button4, "Button4", K::Button, C::Window, {440, 31, 26, 17}, kBoth, "..."),
    Row(C::Button5, "Button5", K::Button, C::Window, {474, 30, 64, 17}, kBoth, "Folha…"),
}};

// Checked when the program is built. Design indexes kTable by id, so row i must be the control
// whose value is i. A control's parent must come no later than the control itself, so a view
// walking the table in order builds each parent before its children.
constexpr bool TableInIdOrder() {
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    // Row 0 must be Window and the last row Button5.
    if (static_cast<std::size_t>(kTable[i].id) != i) return false;
    // The test is not "strictly less" because the Window row is its own parent, index 0 against 0;
    // interpItem0, in row 3, names interp, in row 2.
    if (static_cast<std::size_t>(kTable[i].parent) > i) return false;
  }
  return true;
}
// An inserted, dropped or misplaced row stops the build here instead of shifting every lookup by
// one.
static_assert(TableInIdOrder(), "one row per control, in ControlId order, parents first");

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const ControlDesign> ControlTable() { return kTable; }

// `id` must name a control; ControlId::Count has no row.
const ControlDesign& Design(ControlId id) { return kTable[static_cast<std::size_t>(id)]; }

// The name comes from the row, so it matches what FindControl searches.
std::string_view ControlName(ControlId id) { return Design(id).name; }

// A linear, case-sensitive search over all rows that returns the first match: "Edit7" gives
// ControlId::Edit7 and "edit7" gives nothing.
std::optional<ControlId> FindControl(std::string_view name) {
  for (const ControlDesign& row : kTable) {
    if (row.name == name) return row.id;
  }
  return std::nullopt;
}

// The layout is unused. Each row has one rectangle for both layouts, and controls that differ
// between layouts are separate rows, each shown in one layout. Rectangles are relative to the
// parent: interpItem0 at 8, 25 inside interp at 8, 48 sits at 16, 73 in the client area.
DesignRect DesignRectIn(ControlId id, WindowLayout) { return Design(id).rect; }

// gb3, made with kProfileOnly, is shown in Profile and not in Section; b3 is the reverse, in the
// same place.
bool ShownIn(ControlId id, WindowLayout layout) {
  const ControlDesign& row = Design(id);
  return layout == WindowLayout::Section ? row.inSection : row.inProfile;
}

// Label7, Edit23 and Button4 take the strip where Label5 to Edit22 stand on a LandXML file. Label5
// and Label7 share the rectangle 8, 33, 108, 13, so a view shows one row or the other.
bool DirectoryOnly(ControlId id) {
  return id == ControlId::Label7 || id == ControlId::Edit23 || id == ControlId::Button4;
}

}  // namespace perfil::app
