// The main window on Qt: a view of the window model. It builds one widget per
// control of the model's table, places it on the design scaled to this
// platform's font, shows the model's state and forwards the user's events.
// It decides nothing itself.
#pragma once

#include <QRect>
#include <QWidget>
#include <array>
#include <memory>

#include "app/run_worker.h"
#include "app/window_model.h"
#include "ui/choice_dialog.h"
#include "ui/message_boxes.h"
#include "ui/sheet_dialog.h"

class QButtonGroup;

namespace perfil::ui {

class HistoryDialog;
class PictureWindow;

class MainWindow final : public QWidget,
                         public app::WindowShell,
                         public app::HistoryPort,
                         public app::PicturePort,
                         public app::FilePort {
  Q_OBJECT

 public:
  /// `boxes`, `help` and `sleeper` must outlive the window. `sleeper`: the
  /// terrain reader's pauses (tests count them); null waits for real. The
  /// window's runs go to a thread of their own, each with working data of
  /// its own within `capacities`.
  MainWindow(ExchangeDir exchange, MessageBoxes& boxes, app::HelpViewer& help,
             Sleeper* sleeper = nullptr, Capacities capacities = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  app::WindowModel& Model() { return *model_; }
  const app::WindowModel& Model() const { return *model_; }
  HistoryDialog& History() { return *history_; }
  /// The window of "Visualizar"; null until a picture has been shown.
  PictureWindow* Pictures() const { return pictures_; }
  /// True once the status file has been written and the window closed.
  bool IsClosed() const { return model_->IsClosed(); }

  /// The widget of a control (this window for ControlId::Window).
  QWidget* Widget(app::ControlId id) const { return widgets_[static_cast<std::size_t>(id)]; }

  /// The stretch of the design that lets every caption fit the platform's
  /// font in every language and layout (1 when the design already fits).
  double DesignScaleX() const { return scaleX_; }
  double DesignScaleY() const { return scaleY_; }
  /// A design rectangle on this platform: its edges are scaled, so controls
  /// that meet in the design meet here and never overlap.
  QRect Scaled(const app::DesignRect& design) const;

  // What the model asks of the window.
  void CloseWindow() override;
  void Minimise() override;
  void ShowNormal() override;
  void ShowHistory() override;
  void ShowPicture(Picture picture, PictureStyle style, const std::string& title) override;
  std::optional<std::string> OpenFile(const std::string& title, const std::string& filter,
                                      const std::string& start) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build();
  void Connect();
  void FitDesignToFont();
  /// The control that holds the keyboard focus (the window when none does).
  app::ControlId FocusedControl() const;
  int NeededWidth(app::ControlId id, const QString& text) const;
  void Sync(app::ControlId id);
  void SyncAll();
  QButtonGroup* Buttons(app::ControlId group) const;

  std::unique_ptr<HistoryDialog> history_;
  /// The question of a LandXML file with several surfaces or alignments.
  DialogChoices choices_;
  /// The dialog of "Folha…".
  DialogSheets sheets_;
  /// The runs' thread; their events come back as queued calls on this
  /// window's thread. It outlives the model, which stops a run first.
  app::ThreadWorker worker_;
  std::unique_ptr<app::WindowModel> model_;
  std::array<QWidget*, app::kControlCount> widgets_{};
  QButtonGroup* interpButtons_ = nullptr;
  QButtonGroup* rg3Buttons_ = nullptr;
  PictureWindow* pictures_ = nullptr;  ///< a child of this window
  MessageBoxes* boxes_;  ///< the model's, also the picture window's
  double scaleX_ = 1;
  double scaleY_ = 1;
  bool syncing_ = false;  ///< widgets set from the model: their signals are not user input
  bool closingFromModel_ = false;
};

}  // namespace perfil::ui
