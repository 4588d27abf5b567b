// Reading collected drawing lines back as entities, for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace perfil::testing {

/// A real value line read back (the 23-character form starts with a blank
/// for positive values).
inline double ReadReal(std::string_view value) {
  if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  double v = 0;
  const auto r = std::from_chars(value.data(), value.data() + value.size(), v);
  EXPECT_EQ(r.ec, std::errc()) << "not a number: '" << value << "'";
  return v;
}

/// One entity as (group-code line, value line) pairs, without its "  0" pair.
struct Entity {
  std::string type;
  std::vector<std::pair<std::string, std::string>> groups;

  /// The value of the first group written with this code line ("" if absent).
  std::string Get(std::string_view code) const {
    for (const auto& g : groups)
      if (g.first == code) return g.second;
    return {};
  }
  double Real(std::string_view code) const { return ReadReal(Get(code)); }
  double X() const { return Real("  10"); }
  double Y() const { return Real("  20"); }
  double X2() const { return Real("  11"); }
  double Y2() const { return Real("  21"); }
  double Height() const { return Real(" 40"); }
  std::string Layer() const { return Get("  8"); }
  std::string Text() const { return Get("  1"); }
};

/// The entities of a drawing (after the header, before the trailer) or of
/// lines written without a header.
inline std::vector<Entity> Entities(const std::vector<std::string>& lines) {
  auto pairs = Pairs(lines);
  std::size_t start = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] == std::pair<std::string, std::string>("  2", "ENTITIES")) {
      start = i + 1;
      break;
    }
  }
  std::vector<Entity> out;
  for (std::size_t i = start; i < pairs.size(); ++i) {
    if (pairs[i].first == "  0") {
      if (pairs[i].second == "ENDSEC" || pairs[i].second == "EOF") break;
      out.push_back({pairs[i].second, {}});
    } else if (!out.empty()) {
      out.back().groups.push_back(pairs[i]);
    }
  }
  return out;
}

/// Only the entities of one type.
inline std::vector<Entity> OfType(const std::vector<Entity>& all, std::string_view type) {
  std::vector<Entity> out;
  for (const auto& e : all)
    if (e.type == type) out.push_back(e);
  return out;
}

}  // namespace perfil::testing
