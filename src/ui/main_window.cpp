#include "ui/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/design_fit.h"
#include "app/mnemonics.h"
#include "ui/history_dialog.h"
#include "ui/qt_dialog_language.h"
#include "ui/picture_window.h"

namespace perfil::ui {
namespace {

using app::ControlDesign;
using app::ControlId;
using app::ControlKind;

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

std::size_t Index(ControlId id) { return static_cast<std::size_t>(id); }

// Marks a field whose text cannot be used; its tip says what is expected
// (what the field means, with its unit, while its text is usable).
void MarkInvalid(QWidget* field, bool invalid, const QString& hint) {
  QPalette palette = field->parentWidget()->palette();
  if (invalid) palette.setColor(QPalette::Base, QColor(255, 214, 214));
  field->setPalette(palette);
  field->setToolTip(hint);
}

}  // namespace

MainWindow::MainWindow(ExchangeDir exchange, MessageBoxes& boxes, app::HelpViewer& help,
                       Sleeper* sleeper, Capacities capacities, QWidget* parent)
    : QWidget(parent),
      history_(std::make_unique<HistoryDialog>()),
      // Called on the run's thread: the events are delivered on this one.
      worker_([this] {
        QMetaObject::invokeMethod(this, [this] { worker_.Deliver(); }, Qt::QueuedConnection);
      }),
      boxes_(&boxes) {
  app::WindowPorts ports{&boxes, &help, this, this, sleeper, this};
  ports.worker = &worker_;
  ports.choices = &choices_;
  ports.files = this;
  choices_.SetParent(this);
  ports.sheets = &sheets_;
  sheets_.SetParent(this);
  model_ = std::make_unique<app::WindowModel>(std::move(exchange), ports, capacities);
  setObjectName(QStringLiteral("MainWindow"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  Build();
  FitDesignToFont();
  Connect();
  model_->SetListener([this](ControlId id) {
    if (id == ControlId::Window) {
      SyncAll();
    } else {
      const bool was = std::exchange(syncing_, true);
      Sync(id);
      syncing_ = was;
    }
  });
  SyncAll();
}

MainWindow::~MainWindow() {
  // The model outlives no widget: nothing may call back into a half-gone window.
  model_->SetListener({});
}

void MainWindow::Build() {
  widgets_[Index(ControlId::Window)] = this;
  for (const ControlDesign& row : app::ControlTable()) {
    if (row.id == ControlId::Window) continue;
    QWidget* parent = Widget(row.parent);
    const QString name = QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
    QWidget* widget = nullptr;
    switch (row.kind) {
      case ControlKind::Window:
        break;
      case ControlKind::Label:
        widget = new QLabel(parent);
        break;
      case ControlKind::TitleLabel: {
        auto* label = new QLabel(parent);
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 14.0 / 8.0);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        widget = label;
        break;
      }
      case ControlKind::Group:
        widget = new QGroupBox(parent);
        break;
      case ControlKind::RadioGroup: {
        auto* group = new QGroupBox(parent);
        auto* buttons = new QButtonGroup(group);
        buttons->setObjectName(name + QStringLiteral("Buttons"));
        (row.id == ControlId::interp ? interpButtons_ : rg3Buttons_) = buttons;
        widget = group;
        break;
      }
      case ControlKind::RadioItem: {
        auto* radio = new QRadioButton(parent);
        Buttons(row.parent)->addButton(radio, row.radioIndex);
        widget = radio;
        break;
      }
      case ControlKind::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // A typed text is the value; it is never added to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Its list comes with the first Sync.
        widget = combo;
        break;
      }
      case ControlKind::Edit:
        widget = new QLineEdit(parent);
        break;
      case ControlKind::Check:
        widget = new QCheckBox(parent);
        break;
      case ControlKind::Button: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        widget = button;
        break;
      }
      case ControlKind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        widget = bar;
        break;
      }
    }
    widget->setObjectName(name);
    widgets_[Index(row.id)] = widget;
  }
}

QButtonGroup* MainWindow::Buttons(ControlId group) const {
  return group == ControlId::interp ? interpButtons_ : rg3Buttons_;
}

void MainWindow::Connect() {
  for (const ControlDesign& row : app::ControlTable()) {
    const ControlId id = row.id;
    QWidget* widget = Widget(id);
    switch (row.kind) {
      case ControlKind::Edit:
        connect(static_cast<QLineEdit*>(widget), &QLineEdit::textChanged, this,
                [this, id](const QString& text) {
                  if (!syncing_) model_->TextEdited(id, text.toStdString());
                });
        break;
      case ControlKind::Combo:
        // Typing and choosing from the list both change the edit text.
        connect(static_cast<QComboBox*>(widget), &QComboBox::editTextChanged, this,
                [this, id](const QString& text) {
                  if (!syncing_) model_->TextEdited(id, text.toStdString());
                });
        break;
      case ControlKind::RadioGroup:
        connect(Buttons(id), &QButtonGroup::idToggled, this, [this, id](int index, bool checked) {
          if (checked && !syncing_) model_->ChoiceChanged(id, index);
        });
        break;
      case ControlKind::Check:
        connect(static_cast<QCheckBox*>(widget), &QCheckBox::toggled, this, [this, id](bool on) {
          if (!syncing_) model_->CheckChanged(id, on);
        });
        break;
      case ControlKind::Button:
        connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                [this, id] { model_->ButtonClicked(id); });
        break;
      default:
        break;
    }
  }
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] { model_->HelpRequested(FocusedControl()); });
  // Enter runs "Calcular" and Esc is "Sair", as in a dialog, while the
  // button is there to press (not during a run).
  const auto pressing = [this](ControlId id) {
    return [this, id] {
      auto* button = static_cast<QPushButton*>(Widget(id));
      if (button->isVisible() && button->isEnabled()) button->click();
    };
  };
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
            pressing(ControlId::Button1));
  }
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          pressing(ControlId::Button2));
}

ControlId MainWindow::FocusedControl() const {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return ControlId::Window;
  // The innermost control that holds the focus (a combo box's line edit is
  // its combo box's).
  for (const ControlDesign& row : app::ControlTable()) {
    if (row.kind == ControlKind::Window || row.kind == ControlKind::Group ||
        row.kind == ControlKind::RadioGroup || row.kind == ControlKind::RadioItem) {
      continue;
    }
    const QWidget* widget = Widget(row.id);
    if (widget != nullptr && (widget == focus || widget->isAncestorOf(focus))) return row.id;
  }
  // A radio item: its group's.
  for (const ControlDesign& row : app::ControlTable()) {
    if (row.kind != ControlKind::RadioGroup) continue;
    const QWidget* widget = Widget(row.id);
    if (widget != nullptr && widget->isAncestorOf(focus)) return row.id;
  }
  return ControlId::Window;
}

int MainWindow::NeededWidth(ControlId id, const QString& text) const {
  QWidget* widget = Widget(id);
  const int textWidth = QFontMetrics(widget->font()).horizontalAdvance(text);
  switch (app::Design(id).kind) {
    case ControlKind::Check:
    case ControlKind::RadioItem: {
      auto* button = static_cast<QAbstractButton*>(widget);
      const QString old = button->text();
      button->setText(text);
      const int hint = button->sizeHint().width();
      button->setText(old);
      return hint;
    }
    default:
      return textWidth + app::CaptionPadding(app::Design(id).kind);
  }
}

void MainWindow::FitDesignToFont() {
  // The design was drawn for a small fixed font; on this platform's font the
  // whole design is stretched by the one factor that lets the widest caption
  // of any language and layout fit, so the arrangement stays as drawn.
  const double scaleX = app::DesignWidthFactor([this](ControlId id, std::string_view caption) {
    return NeededWidth(id, Q(std::string(caption)));
  });
  const QFontMetrics metrics(font());
  double scaleY = std::max(1.0, (metrics.height() + 6) / 21.0);
  const QFontMetrics titleMetrics(Widget(ControlId::Label4)->font());
  scaleY = std::max(scaleY, titleMetrics.height() / 24.0);
  scaleX_ = scaleX;
  scaleY_ = std::ceil(scaleY * 100) / 100;

  for (const ControlDesign& row : app::ControlTable()) {
    if (row.id != ControlId::Window) Widget(row.id)->setGeometry(Scaled(row.rect));
  }
  setFixedSize(Scaled(app::Design(ControlId::Window).rect).size());
}

QRect MainWindow::Scaled(const app::DesignRect& r) const {
  const auto x = [this](int v) { return static_cast<int>(std::lround(v * scaleX_)); };
  const auto y = [this](int v) { return static_cast<int>(std::lround(v * scaleY_)); };
  return QRect(QPoint(x(r.left), y(r.top)), QPoint(x(r.right()) - 1, y(r.bottom()) - 1));
}

void MainWindow::Sync(ControlId id) {
  const app::ControlState& s = model_->State(id);
  QWidget* widget = Widget(id);
  const QString text = Q(s.text);
  switch (app::Design(id).kind) {
    case ControlKind::Window:
      setWindowTitle(Q(model_->Title()));
      return;
    case ControlKind::Label:
    case ControlKind::TitleLabel:
      static_cast<QLabel*>(widget)->setText(text);
      break;
    case ControlKind::Group:
      static_cast<QGroupBox*>(widget)->setTitle(text);
      break;
    case ControlKind::RadioGroup: {
      static_cast<QGroupBox*>(widget)->setTitle(text);
      QButtonGroup* buttons = Buttons(id);
      if (s.selected < 0) {
        // An exclusive group cannot clear its last selection by itself.
        buttons->setExclusive(false);
        for (auto* button : buttons->buttons()) button->setChecked(false);
        buttons->setExclusive(true);
      } else if (auto* button = buttons->button(s.selected)) {
        button->setChecked(true);
      }
      break;
    }
    case ControlKind::RadioItem:
      static_cast<QRadioButton*>(widget)->setText(text);
      break;
    case ControlKind::Combo: {
      auto* combo = static_cast<QComboBox*>(widget);
      // The list follows the language ("2,5 mm", "2.5 mm"); the edit text
      // is set after it, as refilling the list would change it.
      QStringList items;
      for (const std::string& item : s.items) items << Q(item);
      QStringList shown;
      for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
      if (shown != items) {
        combo->clear();
        combo->addItems(items);
      }
      if (combo->currentText() != text) combo->setEditText(text);
      MarkInvalid(combo->lineEdit(), s.invalid, Q(s.hint));
      break;
    }
    case ControlKind::Edit: {
      auto* edit = static_cast<QLineEdit*>(widget);
      if (edit->text() != text) {
        // The model may rewrite what is typed ("," to "."): the caret stays.
        const int caret = edit->cursorPosition();
        edit->setText(text);
        edit->setCursorPosition(std::min(caret, static_cast<int>(text.size())));
      }
      MarkInvalid(edit, s.invalid, Q(s.hint));
      break;
    }
    case ControlKind::Check: {
      auto* check = static_cast<QCheckBox*>(widget);
      check->setText(text);
      check->setChecked(s.checked);
      break;
    }
    case ControlKind::Button:
      static_cast<QPushButton*>(widget)->setText(
          app::HasMnemonic(id) ? Q(app::WithMnemonic(s.text)) : text);
      break;
    case ControlKind::Progress: {
      auto* bar = static_cast<QProgressBar*>(widget);
      bar->setRange(0, std::max(s.maximum, 0));
      bar->setValue(std::clamp(s.position, 0, std::max(s.maximum, 0)));
      break;
    }
  }
  // Check boxes and choices: what they mean.
  if (!s.hint.empty() || !widget->toolTip().isEmpty()) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      combo->setToolTip(Q(s.hint));
    } else if (qobject_cast<QLineEdit*>(widget) == nullptr) {
      widget->setToolTip(Q(s.hint));
    }
  }
  widget->setEnabled(s.enabled);
  widget->setVisible(s.visible);
}

void MainWindow::SyncAll() {
  // Qt's own dialogs speak the window's language too.
  QtDialogLanguage::Shared().Use(model_->CurrentLanguage());
  const bool was = std::exchange(syncing_, true);
  for (const ControlDesign& row : app::ControlTable()) Sync(row.id);
  syncing_ = was;
}

void MainWindow::CloseWindow() {
  closingFromModel_ = true;
  history_->close();
  if (pictures_ != nullptr) pictures_->close();
  close();
}

void MainWindow::Minimise() { showMinimized(); }

void MainWindow::ShowNormal() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  showNormal();
}

void MainWindow::ShowHistory() {
  history_->SetTexts(Q(model_->Translate("Histórico de Atualizações")),
                     Q(model_->Translate("Fechar")), model_->CurrentLanguage());
  history_->exec();
}

void MainWindow::ShowPicture(Picture picture, PictureStyle style, const std::string& title) {
  if (pictures_ == nullptr) {
    pictures_ = new PictureWindow(
        this, [this](std::string_view text) { return model_->Translate(text); }, *boxes_);
  }
  pictures_->Show(std::move(picture), std::move(style), Q(title));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closed by the model (the status is written), or by the close box: the
  // model writes the status and may refuse (a run going on, which it asks
  // to stop and closes after; a status file that cannot be written).
  if (closingFromModel_ || model_->CloseRequested()) {
    history_->close();
    if (pictures_ != nullptr) pictures_->close();
    event->accept();
  } else {
    event->ignore();
  }
}

std::optional<std::string> MainWindow::OpenFile(const std::string& title, const std::string& filter,
                                                const std::string& start) {
  // The filter's files first; "*" shows every file, whatever its name ends with.
  const QString path = QFileDialog::getOpenFileName(
      this, QString::fromStdString(title), QString::fromStdString(start),
      QString::fromStdString(filter) + QStringLiteral(";;*"));
  if (path.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace perfil::ui
