#include "ui/main_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "base/error.h"
#include "data/settings_file.h"
#include "data/text_sizes.h"
#include "dxf/number_format.h"
#include "run/run_calculation.h"
#include "ui/cp1252.h"
#include "ui/help_router.h"
#include "ui/history_dialog.h"
#include "ui/status_file.h"

namespace perfil::ui {
namespace {

const QStringList kHorizontalScales = {"100",  "200",  "250",   "500",   "1000",
                                       "2000", "5000", "10000", "50000", "100000"};
const QStringList kVerticalScales = {"10",  "20",   "25",   "50",   "100",   "200",   "250",
                                     "500", "1000", "2000", "5000", "10000", "50000", "100000"};

QStringList TextSizeItems() {
  QStringList items;
  for (const auto& size : TextSizeTable) {
    items.append(QString::fromLatin1(size.name));
  }
  return items;
}

QString Q(const std::string& bytes) { return FromCp1252(bytes); }
std::string B(const QString& text) { return ToCp1252(text); }

// A whole decimal number: leading blanks, an optional sign, digits, within
// 32 bits; anything else (an empty box, a decimal point) is not one.
std::optional<int> ParseWholeNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > 2147483648LL) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

QString CurrentText(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  return {};
}

constexpr int kRadioItemHeight = 17;
constexpr int kCheckHeight = 17;
constexpr int kLabelHeight = 13;

}  // namespace

MainWindow::MainWindow(WorkingData& workingData, ExchangeDir exchange, Sleeper& sleeper,
                       MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent),
      data_(workingData),
      exchange_(std::move(exchange)),
      sleeper_(sleeper),
      boxes_(boxes),
      history_(std::make_unique<HistoryDialog>()) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  BuildWindow();
  FitDesignToFont();

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this,
          [] { RequestHelp(kHelpContext, kMainWindowHelpContext); });
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildWindow() {
  // The title is centred across the window rather than placed at its design
  // left: it must hold the longer section and Spanish titles in any font.
  label4_ = AddLabel(this, "Label4", QStringLiteral("Interpolação de Perfil Longitudinal"),
                     QRect(8, 7, kDesignClientWidth - 16, 24));
  QFont titleFont = label4_->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 14.0 / 8.0);
  label4_->setFont(titleFont);
  label4_->setAlignment(Qt::AlignCenter);

  interp_ = AddRadioGroup("interp", QStringLiteral("Interpolar "),
                          {QStringLiteral("Somente Estacas"), QStringLiteral("Lados Triangulos")},
                          QRect(8, 48, 137, 89), &interpBox_);
  rg3_ = AddRadioGroup("rg3", QStringLiteral("Reinterpolar"),
                       {QStringLiteral("Todos os Pontos"), QStringLiteral("Manter Cota Atual")},
                       QRect(8, 136, 137, 105), &rg3Box_);
  interp_->button(0)->setChecked(true);
  rg3_->button(1)->setChecked(true);

  QGroupBox* scales =
      AddGroup("GroupBox1", QStringLiteral("Escalas: 1/"), QRect(149, 48, 158, 113));
  AddLabel(scales, "Label1", QStringLiteral("Horizontal:"), QRect(8, 23, 62, kLabelHeight));
  eh_ = AddCombo(scales, "eh", kHorizontalScales, QStringLiteral("500"), QRect(72, 20, 73, 21));
  AddLabel(scales, "Label2", QStringLiteral("Vertical:"), QRect(9, 47, 61, kLabelHeight));
  ev_ = AddCombo(scales, "ev", kVerticalScales, QStringLiteral("50"), QRect(72, 47, 73, 21));
  label3_ = AddLabel(scales, "Label3", QStringLiteral("Tamanho"), QRect(9, 74, 60, kLabelHeight));
  AddLabel(scales, "Label13", QStringLiteral("do Texto"), QRect(10, 87, 60, kLabelHeight));
  cbb_ = AddCombo(scales, "cbb", TextSizeItems(), QStringLiteral("2mm"), QRect(71, 76, 75, 21));

  const auto layerGroup = [this](const char* name, const QString& first,
                                 const std::array<int, 6>& numbers,
                                 const std::array<const char*, 3>& texts) {
    QGroupBox* group = AddGroup(name, QStringLiteral("Layers"), QRect(312, 48, 225, 113));
    const QString names[3] = {first, QStringLiteral("Quadro"), QStringLiteral("Grade")};
    const int editTops[3] = {16, 45, 77};
    const int colourTops[3] = {15, 44, 76};
    for (int i = 0; i < 3; ++i) {
      const QByteArray labelName = QByteArray(name) + "Label" + QByteArray::number(i + 1);
      AddLabel(group, labelName.constData(), names[i], QRect(6, editTops[i] + 4, 40, kLabelHeight));
      const QByteArray editName = "Edit" + QByteArray::number(numbers[static_cast<std::size_t>(i)]);
      edits_[numbers[static_cast<std::size_t>(i)]] = AddEdit(
          group, editName.constData(), QString::fromLatin1(texts[static_cast<std::size_t>(i)]),
          QRect(48, editTops[i], 105, 21));
      const QByteArray colourLabel = QByteArray(name) + "Cor" + QByteArray::number(i + 1);
      AddLabel(group, colourLabel.constData(), QStringLiteral("Cor"),
               QRect(156, colourTops[i] + 4, 26, kLabelHeight));
      const int colourNumber = numbers[static_cast<std::size_t>(i + 3)];
      const QByteArray colourName = "Edit" + QByteArray::number(colourNumber);
      static const char* const kColours[3] = {"1", "4", "252"};
      edits_[colourNumber] =
          AddEdit(group, colourName.constData(), QString::fromLatin1(kColours[i]),
                  QRect(184, colourTops[i], 33, 21));
    }
    return group;
  };
  gb3_ = layerGroup("gb3", QStringLiteral("Perfil"), {1, 2, 6, 11, 12, 13},
                    {"Perfil", "Quadro_perfil", "Grade_perfil"});
  b3_ = layerGroup("b3", QStringLiteral("Seção"), {14, 15, 16, 17, 18, 19},
                   {"Secao", "Quadro_secao", "Grade_secao"});

  gb4_ = AddGroup("gb4", QStringLiteral("Distância"), QRect(8, 136, 137, 105));
  const QString gb4Labels[3] = {QStringLiteral("Entre Pontos"), QStringLiteral("Lado Esquerdo"),
                                QStringLiteral("Lado Direito")};
  const char* const gb4Texts[3] = {"5", "50", "50"};
  for (int i = 0; i < 3; ++i) {
    const int top = 22 + 27 * i;
    const QByteArray labelName = "gb4Label" + QByteArray::number(i + 1);
    AddLabel(gb4_, labelName.constData(), gb4Labels[i], QRect(6, top + 4, 68, kLabelHeight));
    const QByteArray editName = "Edit" + QByteArray::number(3 + i);
    edits_[3 + i] = AddEdit(gb4_, editName.constData(), QString::fromLatin1(gb4Texts[i]),
                            QRect(76, top, 55, 21));
  }

  const auto gridGroup = [this](const char* name, const QString& title, QRect design,
                                const QString& secondLabel, int firstEdit) {
    QGroupBox* group = AddGroup(name, title, design);
    const QByteArray label1 = QByteArray(name) + "Label1";
    const QByteArray label2 = QByteArray(name) + "Label2";
    AddLabel(group, label1.constData(), QStringLiteral("Cotas"), QRect(8, 24, 72, kLabelHeight));
    AddLabel(group, label2.constData(), secondLabel, QRect(8, 51, 72, kLabelHeight));
    const QByteArray edit1 = "Edit" + QByteArray::number(firstEdit);
    const QByteArray edit2 = "Edit" + QByteArray::number(firstEdit + 1);
    edits_[firstEdit] =
        AddEdit(group, edit1.constData(), QStringLiteral("1"), QRect(82, 20, 57, 21));
    edits_[firstEdit + 1] =
        AddEdit(group, edit2.constData(), QStringLiteral("10"), QRect(82, 47, 57, 21));
    return group;
  };
  box3_ = gridGroup("box3", QStringLiteral("Distâncias da Grade no Perfil"),
                    QRect(152, 160, 169, 81), QStringLiteral("Progressiva"), 7);
  box4_ = gridGroup("box4", QStringLiteral("Distâncias da Grade na Seção"),
                    QRect(152, 184, 169, 81), QStringLiteral("Distancia"), 9);

  b5_ = AddGroup("b5", QStringLiteral("Desenhar"), QRect(328, 160, 209, 81));
  cb1_ = AddCheck(b5_, "cb1", QStringLiteral("Estacas"), true, QRect(5, 12, 118, kCheckHeight));
  cb4_ = AddCheck(b5_, "cb4", QStringLiteral("Dist. Entre  Estacas"), false,
                  QRect(5, 28, 118, kCheckHeight));
  cb2_ = AddCheck(b5_, "cb2", QStringLiteral("Progressiva"), true, QRect(5, 45, 118, kCheckHeight));
  cb3_ = AddCheck(b5_, "cb3", QStringLiteral("Cotas"), true, QRect(5, 62, 118, kCheckHeight));
  AddLabel(b5_, "b5Label1", QStringLiteral("Progressiva"), QRect(128, 19, 73, kLabelHeight));
  AddLabel(b5_, "b5Label2", QStringLiteral("Inicial"), QRect(128, 34, 73, kLabelHeight));
  edits_[20] = AddEdit(b5_, "Edit20", QStringLiteral("0"), QRect(128, 51, 73, 21));

  gb5_ = AddGroup("gb5", QStringLiteral("Desenhar"), QRect(326, 165, 145, 81));
  cbsp_ = AddCheck(gb5_, "cbsp", QStringLiteral("Seções na Planimetria"), true,
                   QRect(8, 36, 129, kCheckHeight));

  pb1_ = new QProgressBar(this);
  pb1_->setObjectName(QStringLiteral("pb1"));
  pb1_->setRange(0, 100);
  pb1_->setValue(0);
  pb1_->setTextVisible(false);
  Place(pb1_, QRect(56, 256, 233, 17));
  pb1_->hide();

  button1_ = AddButton("Button1", QStringLiteral("Calcular"), QRect(110, 252, 100, 25));
  button2_ = AddButton("Button2", QStringLiteral("Sair"), QRect(353, 252, 100, 25));
  dxButton1_ = AddButton("dxButton1", QStringLiteral("Histórico"), QRect(474, 12, 64, 17));
  // "Histórico" has no dictionary entry: it stays Portuguese.
  SetCaptionSource(dxButton1_, QString());

  connect(button1_, &QPushButton::clicked, this, &MainWindow::Calculate);
  connect(button2_, &QPushButton::clicked, this, &MainWindow::Quit);
  connect(dxButton1_, &QPushButton::clicked, this, &MainWindow::ShowHistory);
  connect(interp_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) OnInterpChanged();
  });
  connect(rg3_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) OnReinterpChanged();
  });
  connect(eh_, &QComboBox::editTextChanged, this, &MainWindow::OnHorizontalScaleEdited);

  SetLayout(WindowLayout::Profile);
}

void MainWindow::Place(QWidget* widget, QRect design) { placed_.push_back({widget, design}); }

void MainWindow::AddCaption(QWidget* widget, const QString& portuguese, CaptionKind kind) {
  captions_.push_back({widget, portuguese, kind});
}

void MainWindow::SetCaptionSource(QWidget* widget, const QString& portuguese) {
  for (auto& caption : captions_) {
    if (caption.widget == widget) {
      caption.portuguese = portuguese;
    }
  }
}

QLabel* MainWindow::AddLabel(QWidget* parent, const char* name, const QString& text, QRect design) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  Place(label, design);
  AddCaption(label, text, CaptionKind::Label);
  return label;
}

QGroupBox* MainWindow::AddGroup(const char* name, const QString& title, QRect design) {
  auto* group = new QGroupBox(title, this);
  group->setObjectName(QString::fromLatin1(name));
  Place(group, design);
  AddCaption(group, title, CaptionKind::Group);
  return group;
}

QLineEdit* MainWindow::AddEdit(QWidget* parent, const char* name, const QString& text,
                               QRect design) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::fromLatin1(name));
  Place(edit, design);
  return edit;
}

QComboBox* MainWindow::AddCombo(QWidget* parent, const char* name, const QStringList& items,
                                const QString& text, QRect design) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  // A typed text is the value; it is never added to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(items);
  combo->setEditText(text);
  Place(combo, design);
  return combo;
}

QCheckBox* MainWindow::AddCheck(QWidget* parent, const char* name, const QString& text,
                                bool checked, QRect design) {
  auto* check = new QCheckBox(text, parent);
  check->setObjectName(QString::fromLatin1(name));
  check->setChecked(checked);
  Place(check, design);
  AddCaption(check, text, CaptionKind::Check);
  return check;
}

QPushButton* MainWindow::AddButton(const char* name, const QString& text, QRect design) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  Place(button, design);
  AddCaption(button, text, CaptionKind::Button);
  return button;
}

QButtonGroup* MainWindow::AddRadioGroup(const char* name, const QString& title,
                                        const QStringList& items, QRect design, QGroupBox** box) {
  QGroupBox* group = AddGroup(name, title, design);
  auto* buttons = new QButtonGroup(group);
  buttons->setObjectName(QString::fromLatin1(name) + QStringLiteral("Buttons"));
  // Items share the space below the caption evenly, one per row.
  const double step = (design.height() - 20) / static_cast<double>(items.size());
  for (int i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(items.at(i), group);
    radio->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item") + QString::number(i));
    const int top = static_cast<int>(std::lround(16 + i * step + (step - kRadioItemHeight) / 2));
    Place(radio, QRect(8, top, design.width() - 16, kRadioItemHeight));
    AddCaption(radio, items.at(i), CaptionKind::Check);
    buttons->addButton(radio, i);
  }
  *box = group;
  return buttons;
}

void MainWindow::SetCaptionText(const Caption& caption, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(caption.widget)) {
    label->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(caption.widget)) {
    group->setTitle(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(caption.widget)) {
    button->setText(text);
  }
}

int MainWindow::NeededWidth(const Caption& caption, const QString& text) const {
  const QFontMetrics metrics(caption.widget->font());
  const int textWidth = metrics.horizontalAdvance(text);
  switch (caption.kind) {
    case CaptionKind::Label:
      return textWidth + 1;
    case CaptionKind::Group:
      // The frame's caption sits inside an indent on either side.
      return textWidth + 20;
    case CaptionKind::Button:
      return textWidth + 10;
    case CaptionKind::Check: {
      auto* button = static_cast<QAbstractButton*>(caption.widget);
      const QString old = button->text();
      button->setText(text);
      const int hint = button->sizeHint().width();
      button->setText(old);
      return hint;
    }
  }
  return textWidth;
}

void MainWindow::FitDesignToFont() {
  // The design was drawn for a small fixed font; on this platform's font the
  // whole design is stretched by the one factor that lets the widest caption
  // of any language and layout fit, so the arrangement stays as drawn.
  // The section layout puts other texts in three of the captions.
  const std::pair<QWidget*, QString> sectionTexts[] = {
      {label4_, QStringLiteral("Interpolação de Seções Transversais")},
      {label3_, QStringLiteral("Seção")},
      {interp_->button(0), QStringLiteral("Distância")}};
  double scaleX = 1;
  for (const auto& caption : captions_) {
    QRect design;
    for (const auto& placed : placed_) {
      if (placed.widget == caption.widget) design = placed.design;
    }
    // A caption that is never translated still has to fit as it stands.
    QStringList sources = {caption.portuguese.isEmpty() ? CurrentText(caption.widget)
                                                        : caption.portuguese};
    for (const auto& [widget, text] : sectionTexts) {
      if (widget == caption.widget) sources.append(text);
    }
    for (const QString& source : sources) {
      if (source.isEmpty()) continue;
      for (Language language : {Language::Portuguese, Language::Spanish, Language::English}) {
        const int needed = NeededWidth(caption, TranslateText(source, language));
        scaleX = std::max(scaleX, needed / static_cast<double>(design.width()));
      }
    }
  }
  const QFontMetrics metrics(font());
  double scaleY = std::max(1.0, (metrics.height() + 6) / 21.0);
  const QFontMetrics titleMetrics(label4_->font());
  scaleY = std::max(scaleY, titleMetrics.height() / 24.0);
  scaleX_ = std::ceil(scaleX * 100) / 100;
  scaleY_ = std::ceil(scaleY * 100) / 100;

  const auto scaled = [this](QRect r) {
    return QRect(static_cast<int>(std::lround(r.x() * scaleX_)),
                 static_cast<int>(std::lround(r.y() * scaleY_)),
                 static_cast<int>(std::lround(r.width() * scaleX_)),
                 static_cast<int>(std::lround(r.height() * scaleY_)));
  };
  for (const auto& placed : placed_) {
    placed.widget->setGeometry(scaled(placed.design));
  }
  setFixedSize(scaled(QRect(0, 0, kDesignClientWidth, kDesignClientHeight)).size());
}

void MainWindow::SetLayout(WindowLayout layout) {
  layout_ = layout;
  const bool section = layout == WindowLayout::Section;
  gb3_->setVisible(!section);
  rg3Box_->setVisible(!section);
  box3_->setVisible(!section);
  b5_->setVisible(!section);
  b3_->setVisible(section);
  gb4_->setVisible(section);
  box4_->setVisible(section);
  gb5_->setVisible(section);
  // The section texts are set in Portuguese; the language chosen later
  // translates them like any other caption ("Distância" as an item has no entry).
  const QString title = section ? QStringLiteral("Interpolação de Seções Transversais")
                                : QStringLiteral("Interpolação de Perfil Longitudinal");
  const QString size = section ? QStringLiteral("Seção") : QStringLiteral("Tamanho");
  SetCaptionSource(label4_, title);
  label4_->setText(TranslateText(title));
  SetCaptionSource(label3_, size);
  label3_->setText(TranslateText(size));
  auto* first = interp_->button(0);
  SetCaptionSource(first, section ? QString() : QStringLiteral("Somente Estacas"));
  first->setText(section ? QStringLiteral("Distância")
                         : TranslateText(QStringLiteral("Somente Estacas")));
}

void MainWindow::ApplyLanguage(Language language) {
  for (const auto& caption : captions_) {
    if (!caption.portuguese.isEmpty()) {
      SetCaptionText(caption, TranslateText(caption.portuguese, language));
    }
  }
  // The platform may take the separator from the user's region again.
  QLocale::setDefault(QLocale::c());
}

int MainWindow::InterpMode() const { return interp_->checkedId(); }
int MainWindow::ReinterpMode() const { return rg3_->checkedId(); }

void MainWindow::SelectInterpMode(int index) {
  if (auto* button = interp_->button(index)) button->setChecked(true);
}

void MainWindow::SelectReinterpMode(int index) {
  if (auto* button = rg3_->button(index)) button->setChecked(true);
}

void MainWindow::SelectSilently(QButtonGroup* group, int index) {
  const bool wasLoading = std::exchange(loading_, true);
  if (index < 0) {
    // An exclusive group cannot clear its last selection by itself.
    group->setExclusive(false);
    for (auto* button : group->buttons()) button->setChecked(false);
    group->setExclusive(true);
  } else if (auto* button = group->button(std::min(index, 1))) {
    button->setChecked(true);
  }
  loading_ = wasLoading;
}

void MainWindow::OnInterpChanged() {
  if (loading_) return;
  if (data_.TriangleCount == 0) {
    SelectInterpMode(0);
    SelectReinterpMode(1);
  }
  edits_[3]->setEnabled(InterpMode() != 1);
}

void MainWindow::OnReinterpChanged() {
  if (loading_) return;
  if (data_.TriangleCount == 0) {
    SelectInterpMode(0);
    SelectReinterpMode(1);
  }
}

void MainWindow::ApplyChoiceRules() {
  OnInterpChanged();
  OnReinterpChanged();
}

void MainWindow::OnHorizontalScaleEdited(const QString& text) {
  if (loading_) return;
  const std::optional<int> value = ParseWholeNumber(text);
  if (!value) {
    boxes_.ShowText(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return;
  }
  ev_->setEditText(Q(FormatGeneral(static_cast<long double>(*value) / 10)));
}

RunOptions MainWindow::CollectOptions() const {
  RunOptions o = data_.options;
  o.interpMode = InterpMode();
  o.reinterpMode = ReinterpMode();
  o.pointSpacing = B(edits_[3]->text());
  o.leftWidth = B(edits_[4]->text());
  o.rightWidth = B(edits_[5]->text());
  o.hScale = B(eh_->currentText());
  o.vScale = B(ev_->currentText());
  o.textSizeName = B(cbb_->currentText());
  o.profileGridElevStep = B(edits_[7]->text());
  o.profileGridChainStep = B(edits_[8]->text());
  o.sectionGridElevStep = B(edits_[9]->text());
  o.sectionGridDistStep = B(edits_[10]->text());
  o.profileLayer = B(edits_[1]->text());
  o.profileFrameLayer = B(edits_[2]->text());
  o.profileGridLayer = B(edits_[6]->text());
  o.profileColor = B(edits_[11]->text());
  o.profileFrameColor = B(edits_[12]->text());
  o.profileGridColor = B(edits_[13]->text());
  o.sectionLayer = B(edits_[14]->text());
  o.sectionFrameLayer = B(edits_[15]->text());
  o.sectionGridLayer = B(edits_[16]->text());
  o.sectionColor = B(edits_[17]->text());
  o.sectionFrameColor = B(edits_[18]->text());
  o.sectionGridColor = B(edits_[19]->text());
  o.startChainage = B(edits_[20]->text());
  o.drawStations = cb1_->isChecked();
  o.drawStationGaps = cb4_->isChecked();
  o.drawChainage = cb2_->isChecked();
  o.drawElevations = cb3_->isChecked();
  o.drawSectionsInPlan = cbsp_->isChecked();
  return o;
}

void MainWindow::ShowOptions(const RunOptions& o) {
  const bool wasLoading = std::exchange(loading_, true);
  SelectSilently(interp_, o.interpMode);
  SelectSilently(rg3_, o.reinterpMode);
  edits_[3]->setText(Q(o.pointSpacing));
  edits_[4]->setText(Q(o.leftWidth));
  edits_[5]->setText(Q(o.rightWidth));
  eh_->setEditText(Q(o.hScale));
  ev_->setEditText(Q(o.vScale));
  cbb_->setEditText(Q(o.textSizeName));
  edits_[7]->setText(Q(o.profileGridElevStep));
  edits_[8]->setText(Q(o.profileGridChainStep));
  edits_[9]->setText(Q(o.sectionGridElevStep));
  edits_[10]->setText(Q(o.sectionGridDistStep));
  edits_[1]->setText(Q(o.profileLayer));
  edits_[2]->setText(Q(o.profileFrameLayer));
  edits_[6]->setText(Q(o.profileGridLayer));
  edits_[11]->setText(Q(o.profileColor));
  edits_[12]->setText(Q(o.profileFrameColor));
  edits_[13]->setText(Q(o.profileGridColor));
  edits_[14]->setText(Q(o.sectionLayer));
  edits_[15]->setText(Q(o.sectionFrameLayer));
  edits_[16]->setText(Q(o.sectionGridLayer));
  edits_[17]->setText(Q(o.sectionColor));
  edits_[18]->setText(Q(o.sectionFrameColor));
  edits_[19]->setText(Q(o.sectionGridColor));
  edits_[20]->setText(Q(o.startChainage));
  cb1_->setChecked(o.drawStations);
  cb4_->setChecked(o.drawStationGaps);
  cb2_->setChecked(o.drawChainage);
  cb3_->setChecked(o.drawElevations);
  cbsp_->setChecked(o.drawSectionsInPlan);
  loading_ = wasLoading;
}

void MainWindow::Calculate() {
  data_.PrevAnnotatedRow = 0;
  try {
    SaveSettings(exchange_.SettingsFile(), CollectOptions());
  } catch (const std::exception& e) {
    boxes_.ShowError(e.what());
    return;
  }
  StartRun();
}

void MainWindow::StartRun() {
  data_.options = CollectOptions();
  try {
    // Conversion errors are reported before anything changes in the window,
    // so "Calcular" can be pressed again after a correction.
    PrepareRun(data_);
  } catch (const std::exception& e) {
    boxes_.ShowError(e.what());
    return;
  }
  button1_->hide();
  pb1_->show();
  RunEnvironment env;
  env.exchange = exchange_;
  env.sleeper = &sleeper_;
  env.progress = this;
  env.messages = &boxes_;
  env.translate = &TranslateCp1252;
  try {
    RunCalculation(data_, env);
  } catch (const std::exception& e) {
    // The run's own read may have forced the choices; show what it used.
    SelectSilently(interp_, data_.options.interpMode);
    SelectSilently(rg3_, data_.options.reinterpMode);
    boxes_.ShowError(e.what());
    return;
  }
  close();
}

void MainWindow::Quit() {
  data_.RunStatus = 0;
  close();
}

void MainWindow::ShowHistory() { history_->exec(); }

void MainWindow::SetMax(int max) {
  pb1_->setRange(0, max);
  pb1_->repaint();
}

void MainWindow::SetPosition(int position) {
  pb1_->setValue(position);
  pb1_->repaint();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  try {
    WriteStatusFile(exchange_.StatusFile(), data_.RunStatus);
  } catch (const std::exception& e) {
    boxes_.ShowError(e.what());
    event->ignore();
    return;
  }
  closed_ = true;
  history_->close();
  event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    QLocale::setDefault(QLocale::c());
  }
  QWidget::changeEvent(event);
}

}  // namespace perfil::ui
