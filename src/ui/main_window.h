// The main window: every option of a run, "Calcular", "Sair" and "Histórico",
// in the profile or the section layout and in the three languages. It holds
// no arithmetic: it fills RunOptions and starts the run.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "base/exchange_dir.h"
#include "base/ports.h"
#include "data/working_data.h"
#include "ui/message_boxes.h"
#include "ui/translator.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace perfil::ui {

class HistoryDialog;

/// The design's client area: the 554 x 316 outer size less the frame.
inline constexpr int kDesignClientWidth = 546;
inline constexpr int kDesignClientHeight = 289;

enum class WindowLayout { Profile, Section };

class MainWindow final : public QWidget, public Progress {
  Q_OBJECT

 public:
  /// `workingData`, `sleeper` and `boxes` must outlive the window.
  MainWindow(WorkingData& workingData, ExchangeDir exchange, Sleeper& sleeper, MessageBoxes& boxes,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  /// Controls in RunOptions form (texts as Windows-1252 bytes); the derived
  /// fields are those of the working data.
  RunOptions CollectOptions() const;
  /// Shows `options` in the controls without running the choice rules or the
  /// scale link (as the settings file is loaded). A mode of -1 selects nothing.
  void ShowOptions(const RunOptions& options);

  /// Radio selections as the choice rules see them; -1 = nothing selected.
  int InterpMode() const;
  int ReinterpMode() const;
  /// Selects an item as a click would: the choice rules run.
  void SelectInterpMode(int index);
  void SelectReinterpMode(int index);
  /// Runs both choice rules for the triangle count of the working data.
  void ApplyChoiceRules();

  void SetLayout(WindowLayout layout);
  WindowLayout Layout() const { return layout_; }

  /// Translates captions and items into `language` (texts without an entry stay).
  void ApplyLanguage(Language language);

  /// The event handlers, callable without a click.
  void Calculate();
  /// The run from the window's options without saving them (the quick mode);
  /// closes the window when the run ends or aborts.
  void StartRun();
  void Quit();
  void ShowHistory();

  HistoryDialog& History() { return *history_; }
  WorkingData& Data() { return data_; }
  const ExchangeDir& Exchange() const { return exchange_; }
  Sleeper& GetSleeper() { return sleeper_; }
  MessageBoxes& Boxes() { return boxes_; }

  /// True once the close handler has written the status file.
  bool IsClosed() const { return closed_; }

  /// The horizontal stretch of the design that lets every caption fit the
  /// platform's font in every language (1 when the design already fits).
  double DesignScaleX() const { return scaleX_; }
  double DesignScaleY() const { return scaleY_; }

  // Progress of a run: the bar that replaced "Calcular".
  void SetMax(int max) override;
  void SetPosition(int position) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Placed {
    QWidget* widget;
    QRect design;
  };
  enum class CaptionKind { Label, Group, Button, Check };
  struct Caption {
    QWidget* widget;
    QString portuguese;  ///< the text to translate; empty = never translated
    CaptionKind kind;
  };

  QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect design);
  QGroupBox* AddGroup(const char* name, const QString& title, QRect design);
  QLineEdit* AddEdit(QWidget* parent, const char* name, const QString& text, QRect design);
  QComboBox* AddCombo(QWidget* parent, const char* name, const QStringList& items,
                      const QString& text, QRect design);
  QCheckBox* AddCheck(QWidget* parent, const char* name, const QString& text, bool checked,
                      QRect design);
  QPushButton* AddButton(const char* name, const QString& text, QRect design);
  QButtonGroup* AddRadioGroup(const char* name, const QString& title, const QStringList& items,
                              QRect design, QGroupBox** box);
  void Place(QWidget* widget, QRect design);
  void AddCaption(QWidget* widget, const QString& portuguese, CaptionKind kind);
  void SetCaptionSource(QWidget* widget, const QString& portuguese);
  void SetCaptionText(const Caption& caption, const QString& text);
  int NeededWidth(const Caption& caption, const QString& text) const;
  void FitDesignToFont();

  void BuildWindow();
  void OnInterpChanged();
  void OnReinterpChanged();
  void OnHorizontalScaleEdited(const QString& text);
  void SelectSilently(QButtonGroup* group, int index);

  WorkingData& data_;
  ExchangeDir exchange_;
  Sleeper& sleeper_;
  MessageBoxes& boxes_;
  std::unique_ptr<HistoryDialog> history_;

  std::vector<Placed> placed_;
  std::vector<Caption> captions_;
  double scaleX_ = 1;
  double scaleY_ = 1;
  WindowLayout layout_ = WindowLayout::Profile;
  bool loading_ = false;  ///< controls filled from settings: no rules, no link
  bool applyingRules_ = false;
  bool closed_ = false;

  QLabel* label4_ = nullptr;
  QLabel* label3_ = nullptr;
  QGroupBox* interpBox_ = nullptr;
  QGroupBox* rg3Box_ = nullptr;
  QButtonGroup* interp_ = nullptr;
  QButtonGroup* rg3_ = nullptr;
  QComboBox* eh_ = nullptr;
  QComboBox* ev_ = nullptr;
  QComboBox* cbb_ = nullptr;
  QGroupBox* gb3_ = nullptr;
  QGroupBox* b3_ = nullptr;
  QGroupBox* gb4_ = nullptr;
  QGroupBox* box3_ = nullptr;
  QGroupBox* box4_ = nullptr;
  QGroupBox* b5_ = nullptr;
  QGroupBox* gb5_ = nullptr;
  QLineEdit* edits_[21] = {};  ///< Edit1..Edit20 by their number
  QCheckBox* cb1_ = nullptr;
  QCheckBox* cb2_ = nullptr;
  QCheckBox* cb3_ = nullptr;
  QCheckBox* cb4_ = nullptr;
  QCheckBox* cbsp_ = nullptr;
  QProgressBar* pb1_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QPushButton* dxButton1_ = nullptr;
};

}  // namespace perfil::ui
