#include "app/window_controls.h"
#include "app/option_controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace perfil::app {
namespace {

bool Overlap(const DesignRect& a, const DesignRect& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// The progress bar takes the places of "Calcular" and "Visualizar" during a
// run: never shown with either. The grade line's row and the LandXML row
// share a strip: a window shows one of them.
bool ShownTogether(ControlId a, ControlId b) {
  const auto pair = [&](ControlId x, ControlId y) { return (a == x && b == y) || (a == y && b == x); };
  if ((DirectoryOnly(a) && LandXmlOnly(b)) || (DirectoryOnly(b) && LandXmlOnly(a))) return false;
  return !pair(ControlId::pb1, ControlId::Button1) && !pair(ControlId::pb1, ControlId::Button3);
}

TEST(WindowControls, NamesAreUniqueAndFound) {
  std::set<std::string_view> names;
  for (const ControlDesign& row : ControlTable()) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_EQ(FindControl(row.name), row.id) << row.name;
    EXPECT_EQ(ControlName(row.id), row.name);
  }
  EXPECT_EQ(names.size(), kControlCount);
  EXPECT_FALSE(FindControl("Edit99"));
}

TEST(WindowControls, ParentsAreTheWindowOrAGroup) {
  for (const ControlDesign& row : ControlTable()) {
    if (row.id == ControlId::Window) continue;
    const ControlKind parent = Design(row.parent).kind;
    EXPECT_TRUE(parent == ControlKind::Window || parent == ControlKind::Group ||
                parent == ControlKind::RadioGroup)
        << row.name;
    EXPECT_EQ(row.kind == ControlKind::RadioItem, row.radioIndex >= 0) << row.name;
    if (row.kind == ControlKind::RadioItem) {
      EXPECT_EQ(Design(row.parent).kind, ControlKind::RadioGroup) << row.name;
    }
    // A child is shown only where its parent is.
    EXPECT_TRUE(!row.inProfile || Design(row.parent).inProfile) << row.name;
    EXPECT_TRUE(!row.inSection || Design(row.parent).inSection) << row.name;
  }
}

// In the design's own pixels every control lies inside its parent and no two
// controls shown together overlap, in either layout.
TEST(WindowControls, NoOverlapInEitherLayout) {
  for (WindowLayout layout : {WindowLayout::Profile, WindowLayout::Section}) {
    for (const ControlDesign& a : ControlTable()) {
      if (a.id == ControlId::Window || !ShownIn(a.id, layout)) continue;
      const DesignRect r = DesignRectIn(a.id, layout);
      const DesignRect p = DesignRectIn(a.parent, layout);
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right() <= p.width && r.bottom() <= p.height)
          << a.name << " outside " << ControlName(a.parent);
      for (const ControlDesign& b : ControlTable()) {
        if (b.id <= a.id || b.parent != a.parent || !ShownIn(b.id, layout)) continue;
        if (!ShownTogether(a.id, b.id)) continue;
        EXPECT_FALSE(Overlap(r, DesignRectIn(b.id, layout)))
            << a.name << " and " << b.name << (layout == WindowLayout::Section ? " (sections)" : "");
      }
    }
  }
}

TEST(WindowControls, ValueKinds) {
  for (ControlId id : {ControlId::eh, ControlId::ev, ControlId::Edit3, ControlId::Edit7,
                       ControlId::Edit10, ControlId::Edit20}) {
    EXPECT_EQ(ValueKindOf(id), ValueKind::Number) << ControlName(id);
  }
  for (ControlId id : {ControlId::cbb, ControlId::Edit1, ControlId::Edit16}) {
    EXPECT_EQ(ValueKindOf(id), ValueKind::Text) << ControlName(id);
  }
  EXPECT_EQ(ValueKindOf(ControlId::Edit11), ValueKind::Whole);
  for (ControlId id : {ControlId::Label1, ControlId::interp, ControlId::cb1, ControlId::Button1}) {
    EXPECT_EQ(ValueKindOf(id), ValueKind::None) << ControlName(id);
  }
}

// The window's binding of the options to its controls, and what it follows
// from the option table: which fields (and their labels) only a window on a
// LandXML file shows.
TEST(WindowControls, OptionsAndTheirControls) {
  EXPECT_EQ(OptionOf(ControlId::eh)->name, "hScale");
  EXPECT_EQ(OptionOf(ControlId::cb4)->name, "drawStationGaps");
  EXPECT_EQ(OptionOf(ControlId::Edit20)->name, "startChainage");
  EXPECT_EQ(OptionOf(ControlId::Edit6)->name, "profileGridLayer");
  EXPECT_EQ(OptionOf(ControlId::cbcsv)->name, "writeTable");
  EXPECT_EQ(OptionOf(ControlId::Label1), nullptr);
  EXPECT_EQ(ControlForOption("spiralTolerance"), ControlId::Edit22);
  EXPECT_EQ(ControlForOption("textHeight"), std::nullopt);
  for (const ControlDesign& row : ControlTable()) {
    const bool landxml = row.id == ControlId::Label5 || row.id == ControlId::Edit21 ||
                         row.id == ControlId::Label6 || row.id == ControlId::Edit22;
    EXPECT_EQ(LandXmlOnly(row.id), landxml) << row.name;
    const bool gradeLine =
        row.id == ControlId::Label7 || row.id == ControlId::Edit23 || row.id == ControlId::Button4;
    EXPECT_EQ(DirectoryOnly(row.id), gradeLine) << row.name;
    EXPECT_FALSE(DirectoryOnly(row.id) && LandXmlOnly(row.id)) << row.name;
  }
}

}  // namespace
}  // namespace perfil::app

#include "app/option_controls.h"

namespace perfil::app {
namespace {

// Every option of the one option table has its control, of a fitting kind.
TEST(WindowControls, EveryOptionHasItsControl) {
  for (const OptionSpec& option : OptionTable()) {
    SCOPED_TRACE(std::string(option.name));
    const auto id = ControlForOption(option.name);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(OptionOf(*id), &option);
    EXPECT_FALSE(FieldLabels(*id).empty() && Design(*id).caption.empty() &&
                 option.kind != OptionKind::Choice)
        << "a field names itself by its labels";
    const ControlDesign& row = Design(*id);
    switch (option.kind) {
      case OptionKind::Choice:
        EXPECT_EQ(row.kind, ControlKind::RadioGroup);
        break;
      case OptionKind::Check:
        EXPECT_EQ(row.kind, ControlKind::Check);
        break;
      case OptionKind::Number:
        EXPECT_EQ(ValueKindOf(row.id), ValueKind::Number);
        break;
      case OptionKind::Size:
        EXPECT_EQ(row.id, ControlId::cbb);
        break;
      case OptionKind::Text:
        EXPECT_EQ(ValueKindOf(row.id), ValueKind::Whole);
        break;
      case OptionKind::Layer:
        EXPECT_EQ(ValueKindOf(row.id), ValueKind::Text);
        break;
    }
  }
  EXPECT_EQ(OptionControls().size(), OptionTable().size());
}

}  // namespace
}  // namespace perfil::app
