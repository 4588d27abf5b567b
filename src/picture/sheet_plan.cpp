#include "picture/sheet_plan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/error.h"
#include "data/text/chainage_text.h"
#include "picture/title_block.h"

namespace perfil {
namespace {

SheetSize Turned(SheetSize s) { return {s.height, s.width}; }
SheetSize Across(SheetSize s) { return s.width >= s.height ? s : Turned(s); }

// Chainages compared on the millimetre: a stretch ending 1e-9 short of the
// profile's end has reached it.
constexpr double kSameChainage = 0.0005;

double Exaggeration(const PictureStyle& style) {
  return style.vScale > 0 ? style.hScale / style.vScale : 1;
}

void RequireScale(double hScale) {
  if (!(hScale > 0) || !std::isfinite(hScale)) {
    throw PerfilError(ErrorKind::Options,
                      "the drawing's scale must be a positive number to print it");
  }
}

void RequireFewSheets(const SheetLayout& layout) {
  if (layout.sheets.size() > static_cast<std::size_t>(kMostSheets)) {
    throw PerfilError(ErrorKind::Options,
                      "the drawing would need " + std::to_string(layout.sheets.size()) +
                          " sheets (at most " + std::to_string(kMostSheets) +
                          "): choose a larger paper or fit it to one sheet");
  }
}

SheetLayout Empty(SheetSize size) {
  SheetLayout layout;
  layout.size = size;
  layout.area = TitledArea(size);
  layout.titled = true;
  return layout;
}

// The entities' own box of a stretch drawn for a sheet.
PictureBox BoxOf(const Picture& picture) {
  return picture.PartExtents(0).value_or(PictureBox{-1, -1, 1, 1});
}

// The fewest sheets of the two ways the paper lies; the way across when both
// take as many (a profile is read along).
template <typename Plan>
SheetLayout Fewest(SheetSize paper, Plan plan) {
  const SheetSize across = Across(paper);
  SheetLayout a = plan(across);
  if (a.sheets.size() <= 1) return a;
  SheetLayout b = plan(Turned(across));
  return b.sheets.size() < a.sheets.size() ? b : a;
}

// One stretch of the profile drawn for a sheet.
struct Stretch {
  StretchDrawing d;
  PictureBox box;
  double from = 0;
  double to = 0;
  bool cut = false;  ///< ends inside a segment of the profile
};

class ProfilePlanner {
 public:
  ProfilePlanner(const ProfileStretches& profile, const PictureStyle& style, SheetSize size)
      : p_(profile), style_(style), layout_(Empty(size)), mm_(1000 / style.hScale),
        step_(profile.GridStep() > 0 ? profile.GridStep() : 1), points_(profile.PointChainages()) {}

  SheetLayout Plan() {
    double from = p_.StartChainage();
    const double end = p_.EndChainage();
    while (true) {
      const double reached = FillSheet(from);
      RequireFewSheets(layout_);
      if (reached >= end - kSameChainage) break;
      // The next sheet repeats the last grid step of this one.
      from = reached - step_ > from + kSameChainage ? reached - step_ : reached;
    }
    return layout_;
  }

 private:
  // A grid chainage at or below `c` (the stretches end on the grid).
  double OnGrid(double c) const { return std::floor(c / step_ + 1e-9) * step_; }

  Stretch Draw(double from, double to) const {
    Stretch s{p_.Draw(from, to), {}, from, to};
    s.box = BoxOf(*s.d.picture);
    return s;
  }

  Stretch Cut(double from, double to) const {
    Stretch s{p_.DrawBetween(from, to), {}, from, to};
    s.box = BoxOf(*s.d.picture);
    s.cut = !AtPoint(to);
    return s;
  }

  bool AtPoint(double c) const {
    const auto next = std::lower_bound(points_.begin(), points_.end(), c - kSameChainage);
    return next != points_.end() && *next <= c + kSameChainage;
  }
  double WidthMm(const Stretch& s) const { return s.box.Width() * mm_; }
  double HeightMm(const Stretch& s) const { return s.box.Height() * mm_; }
  bool FitsHigh(const Stretch& s) const { return HeightMm(s) <= layout_.area.height; }

  // The longest stretch from `from` as wide as the sheet holds; at least one
  // grid step, however wide.
  Stretch Widest(double from) {
    const double end = p_.EndChainage(), width = layout_.area.width;
    // The drawing's width beyond its chainage (the axis, the rows' names)
    // as the last stretch drawn had it.
    double to = std::min(end, OnGrid(from + width / mm_ - overhead_));
    if (to < from + step_ - kSameChainage) to = std::min(end, OnGrid(from) + step_);
    Stretch s = Draw(from, to);
    overhead_ = std::max(0.0, s.box.Width() - (to - from));
    while (WidthMm(s) > width) {
      const double shorter = OnGrid(to - kSameChainage);
      if (shorter <= from + kSameChainage) break;
      to = shorter;
      s = Draw(from, to);
    }
    return s;
  }

  // The longest stretch from `from` up to `limit` whose elevations fit the
  // sheet's height, found by halving; ending on a point of the profile (so
  // that it holds no elevation beyond its end), or on the grid. Where even
  // the first segment climbs more than the sheet holds, it ends inside that
  // segment, where its line leaves the sheet; the next stretch starts there
  // (`afterCut`) and is cut there too.
  Stretch Highest(double from, double limit, bool afterCut) const {
    const auto draw = [&](double a, double b) { return afterCut ? Cut(a, b) : Draw(a, b); };
    Stretch whole = draw(from, limit);
    if (FitsHigh(whole)) return whole;
    std::vector<double> ends;
    for (const double c : points_) {
      if (c > from + kSameChainage && c < limit - kSameChainage) ends.push_back(c);
    }
    if (ends.empty()) {
      for (double c = OnGrid(from) + step_; c < limit - kSameChainage; c += step_) {
        if (c > from + kSameChainage) ends.push_back(c);
      }
    }
    // The longest that fits; the first end when none does (it stands as
    // high as it is).
    std::size_t low = 0, high = ends.size();
    std::optional<Stretch> best;
    while (low < high) {
      const std::size_t mid = (low + high) / 2;
      Stretch m = draw(from, ends[mid]);
      if (FitsHigh(m)) {
        best = std::move(m);
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    if (best) return *best;
    std::optional<Stretch> part;
    for (double fits = from, over = ends.empty() ? limit : ends.front(); over - fits > kSameChainage;) {
      const double mid = (fits + over) / 2;
      Stretch m = Cut(from, mid);
      if (FitsHigh(m)) {
        part = std::move(m);
        fits = mid;
      } else {
        over = mid;
      }
    }
    if (part) return *part;
    return ends.empty() ? whole : draw(from, ends.front());
  }

  // Fills one sheet from `from`; returns the chainage reached.
  double FillSheet(double from) {
    const Stretch whole = Widest(from);
    // A stretch with no elevation at all draws nothing: no sheet for it.
    if (whole.d.picture->empty()) return whole.to;
    std::vector<Stretch> datums;
    if (FitsHigh(whole)) {
      datums.push_back(whole);
    } else {
      for (double at = from; at < whole.to - kSameChainage;) {
        datums.push_back(Highest(at, whole.to, !datums.empty() && datums.back().cut));
        at = datums.back().to;
      }
    }
    Sheet sheet;
    sheet.hScale = style_.hScale;
    sheet.vScale = style_.vScale;
    Place(sheet, datums, whole);
    sheet.range = ChainageRange(from, whole.to, style_.words);
    layout_.sheets.push_back(std::move(sheet));
    return whole.to;
  }

  // The stretches on one chainage axis and one base line: the first with its
  // axis and rows' names at the left of the area, each next one from its
  // start on, its line on its own datum, its elevation labels beside the
  // mark where it starts. The band rows under them are the whole sheet's
  // (`whole`): a row's value between two stations (the distance) belongs to
  // neither datum where one starts between them.
  void Place(Sheet& sheet, const std::vector<Stretch>& datums, const Stretch& whole) {
    const SheetArea& a = layout_.area;
    const Stretch& first = datums.front();
    const double below = (first.d.baseY - first.box.minY) * mm_;
    const double baseY = a.top + a.height - below;
    const double right = a.left + a.width;
    // Where chainage c stands on the sheet.
    const auto sheetX = [&](double c) {
      return a.left + (first.d.chainageZeroX + c - first.box.minX) * mm_;
    };
    // The chainage labels under the base line stand centred on the grid: a
    // datum starting on (or near) a grid chainage would cut its label in
    // two. Their strip changes hands half a grid step on instead, where no
    // label stands; both stretches hold the labels on either side of it.
    const double strip = std::min(LabelStripMm(first), a.top + a.height - baseY);
    const auto handOver = [&](std::size_t j) {
      return j == 0 ? a.left : std::clamp(sheetX(OnGrid(datums[j].from) + step_ / 2), a.left, right);
    };
    for (std::size_t j = 0; j < datums.size(); ++j) {
      const Stretch& s = datums[j];
      const double startX = j == 0 ? a.left : sheetX(s.from);
      const double endX = std::min(j + 1 < datums.size() ? sheetX(datums[j + 1].from) : right, right);
      SheetPiece piece;
      piece.picture = s.d.picture;
      piece.mapping = {s.d.chainageZeroX + s.from, s.d.baseY, mm_, {sheetX(s.from), baseY}};
      // The base line itself goes with the stretches above it.
      const double seam = baseY + 0.5;
      if (datums.size() == 1 || strip <= seam - baseY) {
        piece.clip = {startX, a.top, std::max(0.0, endX - startX), a.height};
        sheet.pieces.push_back(piece);
      } else {
        // Above the labels, the labels, the band rows under them.
        const double stripLeft = handOver(j);
        const double stripRight = j + 1 < datums.size() ? handOver(j + 1) : right;
        piece.clip = {startX, a.top, std::max(0.0, endX - startX), seam - a.top};
        sheet.pieces.push_back(piece);
        piece.clip = {stripLeft, seam, std::max(0.0, stripRight - stripLeft), baseY + strip - seam};
        sheet.pieces.push_back(piece);
        if (j == 0) {
          SheetPiece rows;
          rows.picture = whole.d.picture;
          rows.mapping = {whole.d.chainageZeroX + whole.from, whole.d.baseY, mm_,
                          {sheetX(whole.from), baseY}};
          rows.clip = {a.left, baseY + strip, a.width, a.top + a.height - baseY - strip};
          sheet.pieces.push_back(rows);
        }
      }
      if (j == 0) continue;
      // The new datum's elevation labels, moved from the left of its frame
      // to the right of the mark; above the base line only, and short of the
      // frame's own line (at the strip's right end, where it would stand a
      // second time, from the base line up to the first elevation).
      SheetPiece labels;
      labels.picture = s.d.picture;
      labels.mapping = {s.d.frameLeftX, s.d.baseY, mm_, {startX + kDatumLabelsMm, baseY}};
      labels.clip = {startX, a.top, std::max(0.0, std::min(kDatumLabelsMm - 0.5, right - startX)),
                     std::max(0.0, baseY - a.top - 0.5)};
      sheet.pieces.push_back(labels);
      const double top = layout_.size.height - a.top, base = layout_.size.height - baseY;
      sheet.marks.push_back({startX, base, startX, top});
      // Upright beside the mark: datums may start a few millimetres apart.
      PictureText note;
      note.x = startX - 0.7;
      note.y = base + 1;
      note.height = kSheetNoteMm;
      note.rotation = 90;
      note.text = style_.words.newDatum;
      sheet.notes.push_back(note);
    }
  }

  // How far under the base line a stretch's chainage labels reach (level
  // texts hanging from it, the rows' texts standing upright), millimetres;
  // 0 where it has none.
  double LabelStripMm(const Stretch& s) const {
    double lowest = s.d.baseY;
    for (const PictureLayer& layer : s.d.picture->layers()) {
      for (const PictureText& t : layer.texts) {
        if (t.rotation != 0 || t.height <= 0) continue;
        const double bottom = t.centred ? t.y - t.height / 2 : t.y;
        if (bottom + t.height > s.d.baseY + 1e-9 || bottom < s.d.baseY - 4 * t.height) continue;
        lowest = std::min(lowest, bottom - 0.3 * t.height);  // descenders, as TextBox has them
      }
    }
    return (s.d.baseY - lowest) * mm_;
  }

  const ProfileStretches& p_;
  const PictureStyle& style_;
  SheetLayout layout_;
  double mm_;
  double step_;
  std::vector<double> points_;
  double overhead_ = 0;
};

// The sections in columns, sheet after sheet.
class SectionPlanner {
 public:
  SectionPlanner(const Picture& picture, const PictureStyle& style, SheetSize size)
      : picture_(picture), style_(style), layout_(Empty(size)), mm_(1000 / style.hScale) {}

  SheetLayout Plan() {
    for (std::size_t part = 0; part < picture_.PartCount(); ++part) {
      if (picture_.Part(part).kind != PartKind::Sheet) continue;
      const auto box = picture_.PartExtents(part);
      if (!box) continue;  // a station without a section
      Add(part, *box);
      RequireFewSheets(layout_);
    }
    Close();
    return layout_;
  }

 private:
  void Add(std::size_t part, const PictureBox& box) {
    const SheetArea& a = layout_.area;
    const double w = box.Width() * mm_, h = box.Height() * mm_;
    if (w > a.width || h > a.height) {
      Close();
      AloneAtItsScale(part, box);
      return;
    }
    if (y_ > 0 && y_ + h > a.height) {  // a new column
      x_ += columnWidth_ + kPieceGapMm;
      y_ = 0;
      columnWidth_ = 0;
    }
    if (x_ > 0 && x_ + w > a.width) Close();
    Open();
    SheetPiece piece;
    piece.part = part;
    piece.mapping = {box.minX, box.maxY, mm_, {a.left + x_, a.top + y_}};
    piece.clip = {a.left + x_, a.top + y_, w, h};
    current_->pieces.push_back(std::move(piece));
    Note(part);
    y_ += h + kPieceGapMm;
    columnWidth_ = std::max(columnWidth_, w);
  }

  // A section larger than the sheet: on its own sheet, at the largest
  // standard scale that holds it, said under it.
  void AloneAtItsScale(std::size_t part, const PictureBox& box) {
    const SheetArea& a = layout_.area;
    // At a smaller scale its texts are painted larger than drawn (never
    // below kLeastTextMm): room around it for them to grow, uncut.
    const double grow = kLeastTextMm;
    const double room = a.height - kSheetNoteMm * 2 - 2 * grow;
    const double needed =
        std::max(box.Width() * 1000 / (a.width - 2 * grow), box.Height() * 1000 / room);
    const double scale = StandardScaleAtMost(std::max(needed, style_.hScale));
    const double mm = 1000 / scale;
    const double w = box.Width() * mm, h = box.Height() * mm + 2 * grow;
    Open();
    current_->hScale = scale;
    current_->vScale = scale / Exaggeration(style_);
    SheetPiece piece;
    piece.part = part;
    piece.mapping = {box.minX, box.maxY, mm, {a.left + (a.width - w) / 2, a.top + grow}};
    piece.clip = {a.left, a.top, a.width, h};
    current_->pieces.push_back(std::move(piece));
    PictureText note;
    note.x = layout_.size.width / 2;
    note.y = layout_.size.height - (a.top + h + kSheetNoteMm * 1.5);
    note.height = kSheetNoteMm;
    note.centred = true;
    note.text = style_.words.scale + " H " + ScaleText(scale) + " V " +
                ScaleText(current_->vScale);
    current_->notes.push_back(note);
    Note(part);
    Close();
  }

  void Open() {
    if (current_) return;
    current_.emplace();
    current_->hScale = style_.hScale;
    current_->vScale = style_.vScale;
    x_ = y_ = columnWidth_ = 0;
  }

  // The stations the open sheet holds, first to last.
  void Note(std::size_t part) {
    const DrawnPart& p = picture_.Part(part);
    if (!first_) first_ = p.chainage;
    last_ = p.chainage;
  }

  void Close() {
    if (!current_) return;
    current_->range = ChainageRange(*first_, last_, style_.words);
    layout_.sheets.push_back(std::move(*current_));
    current_.reset();
    first_.reset();
  }

  const Picture& picture_;
  const PictureStyle& style_;
  SheetLayout layout_;
  double mm_;
  std::optional<Sheet> current_;
  std::optional<double> first_;
  double last_ = 0;
  double x_ = 0, y_ = 0, columnWidth_ = 0;
};

}  // namespace

SheetArea TitledArea(SheetSize size) {
  return {kSheetMarginMm, kSheetMarginMm, size.width - 2 * kSheetMarginMm,
          size.height - 2 * kSheetMarginMm - kTitleBlockMm - kTitleBlockGapMm};
}

std::string ChainageRange(double from, double to, const SheetWords& words) {
  std::string text = words.range;
  const std::string fromLabel = ChainageLabel(from, Millimetres::WhenNotWhole);
  const std::string toLabel = ChainageLabel(to, Millimetres::WhenNotWhole);
  for (const auto& [mark, value] : {std::pair{"%1", fromLabel}, std::pair{"%2", toLabel}}) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 2, value);
  }
  return text;
}

double StandardScaleAtMost(double denominator) {
  if (!(denominator > 0) || !std::isfinite(denominator)) return denominator;
  double decade = std::pow(10.0, std::floor(std::log10(denominator)));
  for (int i = 0; i < 3; ++i, decade *= 10) {
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
      if (m * decade >= denominator * (1 - 1e-9)) return m * decade;
    }
  }
  return denominator;
}

SheetLayout ProfileSheets(const ProfileStretches& profile, const PictureStyle& style,
                          SheetSize paper) {
  RequireScale(style.hScale);
  SheetLayout layout =
      Fewest(paper, [&](SheetSize size) { return ProfilePlanner(profile, style, size).Plan(); });
  NumberSheets(layout, style.words);
  return layout;
}

SheetLayout SectionSheets(const Picture& picture, const PictureStyle& style, SheetSize paper) {
  RequireScale(style.hScale);
  SheetLayout layout =
      Fewest(paper, [&](SheetSize size) { return SectionPlanner(picture, style, size).Plan(); });
  NumberSheets(layout, style.words);
  return layout;
}

SheetLayout FittedSheet(const Picture& picture, const PictureStyle& style, SheetSize paper) {
  const PictureBox box = picture.Extents();
  auto fit = [&](SheetSize size) {
    SheetLayout layout = Empty(size);
    const SheetArea& a = layout.area;
    layout.mmPerUnit = std::min(a.width / box.Width(), a.height / box.Height());
    const double padX = (a.width - box.Width() * layout.mmPerUnit) / 2;
    const double padY = (a.height - box.Height() * layout.mmPerUnit) / 2;
    Sheet sheet;
    sheet.mapping = {box.minX, box.maxY, layout.mmPerUnit, {a.left + padX, a.top + padY}};
    // The scales that hold on this sheet, whatever the run asked for.
    sheet.hScale = 1000 / layout.mmPerUnit;
    sheet.vScale = sheet.hScale / Exaggeration(style);
    if (!std::isfinite(sheet.hScale)) sheet.hScale = sheet.vScale = 0;
    layout.sheets.push_back(std::move(sheet));
    layout.columns = layout.rows = 1;
    return layout;
  };
  const SheetSize across = Across(paper);
  SheetLayout a = fit(across), b = fit(Turned(across));
  SheetLayout layout = b.mmPerUnit > a.mmPerUnit * 1.0001 ? b : a;
  NumberSheets(layout, style.words);
  return layout;
}

void NumberSheets(SheetLayout& layout, const SheetWords& words) {
  const std::string count = std::to_string(layout.sheets.size());
  for (std::size_t i = 0; i < layout.sheets.size(); ++i) {
    layout.sheets[i].label = words.sheet + " " + std::to_string(i + 1) + "/" + count;
  }
  layout.columns = static_cast<int>(layout.sheets.size());
  layout.rows = 1;
}

}  // namespace perfil
