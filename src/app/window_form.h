// The form: every control's text and state, the layout and the language,
// the marks on fields a run would refuse, the scale link and the choice
// rules, and the options shown in and collected from the controls. It
// knows nothing of runs, files or closing: the window model tells it what
// to show (the bar, the source's caption, the terrain's triangles).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_controls.h"
#include "base/error.h"
#include "data/working/working_data.h"
#include "words/language.h"

namespace perfil::app {

/// What a view shows for one control. Texts are UTF-8 in the window's language.
struct ControlState {
  /// The caption (labels, groups, buttons, check boxes, radio items) or the
  /// value (edits, combo boxes).
  std::string text;
  /// The list of a combo box, as shown.
  std::vector<std::string> items;
  bool enabled = true;
  /// Shown in the current layout and state ("Calcular" hides during a run).
  bool visible = true;
  /// Check boxes and radio items.
  bool checked = false;
  /// Radio groups: the selected item, -1 for none.
  int selected = -1;
  /// The text cannot be used as it stands; the view marks the field (no box:
  /// the message comes at "Calcular"). `hint` says what is expected.
  bool invalid = false;
  std::string hint;
  /// The progress bar.
  int position = 0;
  int maximum = 100;
};

/// A control's caption in a layout and language (empty for value controls);
/// a view measures them all to size its widgets once for every case.
std::string Caption(ControlId id, WindowLayout layout, Language language);

class WindowForm {
 public:
  /// Told of each change: the control, or ControlId::Window for many.
  using Listener = std::function<void(ControlId)>;

  /// `versionText` gives the program's version for the title (null: the
  /// build's own).
  explicit WindowForm(std::string (*versionText)() = nullptr);

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  void Notify(ControlId id) const {
    if (listener_) listener_(id);
  }

  const ControlState& State(ControlId id) const { return states_[static_cast<std::size_t>(id)]; }
  ControlState& S(ControlId id) { return states_[static_cast<std::size_t>(id)]; }
  WindowLayout Layout() const { return layout_; }
  Language CurrentLanguage() const { return language_; }
  const std::string& Title() const { return title_; }
  /// A Portuguese text in the form's language.
  std::string Tr(std::string_view portuguese) const { return TranslateText(portuguese, language_); }

  void SetLanguage(Language language);
  void SetLayout(WindowLayout layout);
  /// The form of a window on a LandXML file: `caption` leads the title and
  /// the LandXML options show. `withoutUnits`: the file declares no Units,
  /// and the title says that lengths are read as metres.
  void SetSource(std::string caption, bool withoutUnits = false);

  /// What the terrain allows: its triangle count, which the choice rules meet.
  void SetTriangles(std::int32_t triangles) { triangles_ = triangles; }
  std::int32_t Triangles() const { return triangles_; }
  /// Both choice rules: the triangulation decides what can be chosen, and
  /// "Entre Pontos" is used only without "Lados Triangulos".
  void ApplyRules();

  /// The user's text in an edit or combo box; for the horizontal scale, the
  /// vertical one follows at a tenth.
  void Edit(ControlId id, std::string_view text);
  /// The user's choice in a radio group (or of one of its items); false for
  /// a control that is no choice of the form.
  bool Choose(ControlId group, int index);
  /// The choices a run used (as its terrain forced them) shown.
  void ShowChoicesUsed(const RunOptions& used);

  /// The bar across the places of "Calcular" and "Visualizar" during a run.
  void ShowBar(bool shown);
  void MoveBar(int position, int maximum);

  /// The controls as RunOptions (texts in Windows-1252).
  RunOptions Collect() const;
  /// Shows `options` without the choice rules or the scale link, and takes
  /// their choices as the user's own.
  void Show(const RunOptions& options);
  /// `shown` with the choices the user made, not those the terrain forced:
  /// what the settings file keeps.
  RunOptions Saved(RunOptions shown) const;

  /// The text of a control, its mark and hint checked again.
  void SetText(ControlId id, std::string text);
  /// Marks the field an option fault is about, the fault as its hint (both
  /// scales' fault marks the horizontal one, which the vertical one follows).
  void MarkField(const PerfilError& e);

  /// A field named as the window shows it: "Cotas (Distâncias da Grade no Perfil)".
  std::string FieldCaption(ControlId field) const;
  /// An error of the core as the window says it, fields named by their captions.
  std::string Describe(const PerfilError& e) const;

 private:
  void RefreshCaptions();
  void RefreshVisibility();
  void SetSelected(ControlId group, int index);
  void Validate(ControlId id);
  void RefreshHints();
  void ShowSizesInLanguage();

  std::array<ControlState, kControlCount> states_;
  WindowLayout layout_ = WindowLayout::Profile;
  Language language_ = Language::Portuguese;
  std::string title_;
  std::string (*versionText_)() = nullptr;
  /// The LandXML file's caption; empty on the exchange directory.
  std::string sourceCaption_;
  bool landxml_ = false;
  bool withoutUnits_ = false;
  bool barShown_ = false;
  /// What start-up learnt of the terrain: its triangles (a dtm.tri is read
  /// only as far as its first one, so 0 or 1 there).
  std::int32_t triangles_ = 0;
  /// The choices as the user made them (or the settings file held them):
  /// what is saved. The groups show them as the terrain allows.
  int ownInterp_ = 0;
  int ownReinterp_ = 1;
  Listener listener_;
};

}  // namespace perfil::app
