// The main window's controls by their design names, with their place in the
// design (pixels for 8 pt MS Sans Serif), their parent and the layouts that
// show them. Every front end builds its widgets from this one table.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace perfil::app {

/// One value per control. New controls are added at the end (before Count),
/// so existing values never change.
enum class ControlId : int {
  Window,  ///< the window itself (its client area is the root of the table)
  Label4,  ///< the title
  interp,
  interpItem0,
  interpItem1,
  GroupBox1,
  Label1,
  eh,
  Label2,
  ev,
  Label3,
  Label13,
  cbb,
  gb3,
  gb3Label1,
  gb3Label2,
  gb3Label3,
  gb3Cor1,
  gb3Cor2,
  gb3Cor3,
  Edit1,
  Edit2,
  Edit6,
  Edit11,
  Edit12,
  Edit13,
  b3,
  b3Label1,
  b3Label2,
  b3Label3,
  b3Cor1,
  b3Cor2,
  b3Cor3,
  Edit14,
  Edit15,
  Edit16,
  Edit17,
  Edit18,
  Edit19,
  rg3,
  rg3Item0,
  rg3Item1,
  gb4,
  gb4Label1,
  gb4Label2,
  gb4Label3,
  Edit3,
  Edit4,
  Edit5,
  box3,
  box3Label1,
  box3Label2,
  Edit7,
  Edit8,
  box4,
  box4Label1,
  box4Label2,
  Edit9,
  Edit10,
  b5,
  cb1,
  cb4,
  cb2,
  cb3,
  b5Label1,
  b5Label2,
  Edit20,
  gb5,
  cbsp,
  pb1,
  Button1,
  Button2,
  dxButton1,
  Button3,  ///< "Visualizar": the drawing as a picture, nothing written
  cbcsv,    ///< "Tabela (CSV)": the table beside the drawing
  Label5,   ///< "Estacas a cada (m)", shown with a LandXML file
  Edit21,   ///< stationInterval
  Label6,   ///< "Tolerância das espirais (m)", shown with a LandXML file
  Edit22,   ///< spiralTolerance
  Label7,   ///< "Greide (PIVs)", shown on the exchange directory
  Edit23,   ///< the grade line's table of PVIs (a file's path; empty: none)
  Button4,  ///< "...": picks that file
  Button5,  ///< "Folha…": the title block's own title, author and company
  Count
};

inline constexpr std::size_t kControlCount = static_cast<std::size_t>(ControlId::Count);

enum class ControlKind {
  Window,
  Label,       ///< static text
  TitleLabel,  ///< static text, bold, 14 pt instead of 8
  Group,       ///< a framed group with a caption
  RadioGroup,  ///< a framed group whose items are the RadioItem controls under it
  RadioItem,
  Combo,  ///< an editable combo box: typed text or a choice from its items
  Edit,
  Check,
  Button,
  Progress,
};

/// What a text control holds, so a view can pick the input it offers
/// (ValueKindOf in option_controls.h reads it from the option table).
enum class ValueKind {
  None,    ///< captions only
  Number,  ///< a decimal number; "," is taken as the decimal point
  Whole,   ///< a whole number (the colour indexes)
  Text,    ///< any text (layer names, the text size)
};

/// Left, top within the parent; width, height. Design pixels.
struct DesignRect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};

/// The design's client area (the 554 x 316 outer size less the frame).
inline constexpr int kDesignClientWidth = 546;
inline constexpr int kDesignClientHeight = 289;

enum class WindowLayout { Profile, Section };

struct ControlDesign {
  ControlId id;
  std::string_view name;  ///< the design name ("Edit7", "cb1", "interpItem0")
  ControlKind kind;
  ControlId parent;
  DesignRect rect;
  bool inProfile;  ///< shown in the profile layout
  bool inSection;  ///< shown in the section layout
  int radioIndex;  ///< the item's index within its group; -1 for others
  /// The design's caption in Portuguese (UTF-8); empty for value controls.
  /// The model translates it and puts the section texts in that layout.
  std::string_view caption;
};

/// Every control, in ControlId order (parents before children).
std::span<const ControlDesign> ControlTable();
const ControlDesign& Design(ControlId id);
std::string_view ControlName(ControlId id);
std::optional<ControlId> FindControl(std::string_view name);

/// The rectangle in `layout`; the same in both layouts unless the table says otherwise.
DesignRect DesignRectIn(ControlId id, WindowLayout layout);
/// Whether `layout` shows the control at all (before a run hides "Calcular";
/// LandXmlOnly in option_controls.h says which show only on a LandXML file).
bool ShownIn(ControlId id, WindowLayout layout);

/// The grade line's row (its label, its table's path, its "..." button): a
/// window on the exchange directory shows it; one on a LandXML file asks for
/// the file's own grade line at start instead, and shows the LandXML options
/// in its place.
bool DirectoryOnly(ControlId id);

}  // namespace perfil::app
