#include "picture/title_block.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace perfil {
namespace {

std::size_t CodePoints(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Millimetres of a character at text height `height`: an estimate of the
// face's widths, on the safe side.
double CharacterWidth(double height) { return 0.62 * height / kCapHeightPerEm; }

// The text height at which `text` fits `width` mm: the block's own, or
// smaller down to the least that stays legible (a fitted sheet's scales on
// upright paper); below that it keeps the least and is cut.
double HeightFitting(const std::string& text, double width) {
  const double needed = CharacterWidth(1) * static_cast<double>(CodePoints(text));
  if (needed <= 0 || needed * kTitleTextMm <= width) return kTitleTextMm;
  return std::max(kLeastTextMm, width / needed);
}

// `text` shortened to what `width` mm holds at text height `height`, with
// "…" where cut.
std::string Fitting(const std::string& text, double width, double height) {
  const double perChar = CharacterWidth(height);
  const auto most = static_cast<std::size_t>(std::max(0.0, width / perChar));
  if (CodePoints(text) <= most) return text;
  std::string cut;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size() && kept + 1 < most; ++i) {
    if ((text[i] & 0xC0) != 0x80) ++kept;
    cut += text[i];
    // Whole characters only: take the continuation bytes that follow.
    while (i + 1 < text.size() && (text[i + 1] & 0xC0) == 0x80) cut += text[++i];
  }
  return cut + "\u2026";
}

std::string Joined(std::initializer_list<std::string> parts) {
  std::string line;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!line.empty()) line += "   ";
    line += p;
  }
  return line;
}

std::string Labelled(const std::string& label, const std::string& value) {
  return value.empty() ? std::string() : label + " " + value;
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ScaleText(double denominator) {
  char buf[32];
  // Four significant figures: a fitted sheet's scale is no round number.
  const double digits = denominator >= 1000 ? 0 : 3 - std::floor(std::log10(denominator));
  const double factor = std::pow(10.0, std::max(0.0, digits));
  const double shown = std::round(denominator * factor) / factor;
  return "1:" + std::string(buf, std::to_chars(buf, buf + sizeof buf, shown).ptr);
}

std::string ScalesOf(const Sheet& sheet, const SheetWords& words) {
  if (!(sheet.hScale > 0) || !std::isfinite(sheet.hScale)) return words.noScale;
  std::string text = "H " + ScaleText(sheet.hScale);
  if (sheet.vScale > 0 && std::isfinite(sheet.vScale)) text += " V " + ScaleText(sheet.vScale);
  return text;
}

TitleBlockDrawing TitleBlock(const PictureStyle& style, const SheetLayout& layout,
                             std::size_t index, const std::string& date,
                             const std::string& program) {
  const Sheet& sheet = layout.sheets.at(index);
  const SheetWords& words = style.words;
  const double left = kSheetMarginMm, right = layout.size.width - kSheetMarginMm;
  const double bottom = kSheetMarginMm, top = bottom + kTitleBlockMm;
  const double width = right - left;
  // Four cells: the job and its people, the surface and alignment, scales and
  // date, the sheet and what it holds.
  const double edges[] = {left, left + 0.34 * width, left + 0.58 * width, left + 0.79 * width,
                          right};
  TitleBlockDrawing d;
  d.lines.push_back({left, bottom, right, bottom});
  d.lines.push_back({left, top, right, top});
  for (const double x : edges) d.lines.push_back({x, bottom, x, top});

  const std::string job = style.job.empty() ? FileName(style.drawingFile) : style.job;
  const std::string people = Joined({Labelled(words.author, style.author),
                                     Labelled(words.company, style.company)});
  const std::string cells[4][3] = {
      {style.title.empty() ? job : style.title, style.title.empty() ? people : job,
       style.title.empty() ? std::string() : people},
      {Labelled(words.surface, style.surface), Labelled(words.alignment, style.alignment), {}},
      {ScalesOf(sheet, words), Labelled(words.date, date), program},
      {sheet.label, sheet.range, {}},
  };
  for (int c = 0; c < 4; ++c) {
    const double cellWidth = edges[c + 1] - edges[c] - 3;
    for (int l = 0; l < 3; ++l) {
      if (cells[c][l].empty()) continue;
      PictureText t;
      t.x = edges[c] + 1.5;
      t.y = top - (2 + kTitleTextMm) - l * (kTitleTextMm + 2.5);
      t.height = HeightFitting(cells[c][l], cellWidth);
      t.text = Fitting(cells[c][l], cellWidth, t.height);
      d.texts.push_back(std::move(t));
    }
  }
  return d;
}

}  // namespace perfil
