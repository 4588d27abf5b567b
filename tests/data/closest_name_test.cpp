/*
 * Checks the edit distance behind option-name suggestions, ClosestName over RunOptionNames, and
 * the error SetRunOption throws for a name it does not know. Each distance is checked both ways
 * round, so the function must be symmetric.
 */
#include "data/options/closest_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/error.h"
#include "data/options/run_options.h"

namespace perfil {
namespace {

TEST(EditDistanceTest, CountsEachKindOfEditOnce) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
  };
  // Letter case costs nothing ("HSCALE" is 0) and an adjacent swap costs one ("hSclae"). "ca" to
  // "abc" is 3 rather than 2 because a swapped pair may not be edited again, as in the restricted
  // (optimal string alignment) form of the distance.
  const Case cases[] = {
      {"hScale", "hScale", 0},  {"hScal", "hScale", 1},   {"hSxale", "hScale", 1},
      {"hScalee", "hScale", 1}, {"hSclae", "hScale", 1},  {"HSCALE", "hScale", 0},
      {"", "abc", 3},           {"abc", "", 3},           {"vScale", "hScale", 1},
      {"ca", "abc", 3},         {"kitten", "sitting", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(EditDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
  }
}

TEST(ClosestNameTest, AmongTheOptionNames) {
  struct Case {
    const char* typed;
    std::optional<std::string> closest;
  };
  // Every name found here is one edit from an option once case is ignored; "x" and the empty
  // string find nothing.
  const Case cases[] = {
      {"hScal", "hScale"},
      {"hscale", "hScale"},
      {"vscal", "vScale"},
      {"profileLayr", "profileLayer"},
      {"sectionGridElevStpe", "sectionGridElevStep"},
      {"drawStation", "drawStations"},
      {"interpmod", "interpMode"},
      {"textSize", std::nullopt},  // four letters short: a guess, not a slip
      {"colour", std::nullopt},
      {"x", std::nullopt},
      {"", std::nullopt},
  };
  const auto& names = RunOptionNames();
  for (const Case& c : cases) {
    const auto found = ClosestName(c.typed, names);
    EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.closest) << c.typed;
  }
}

// "xScale" is one substitution from both names, so the one earlier in the list is returned.
TEST(ClosestNameTest, FirstCandidateWinsATie) {
  const std::string_view names[] = {"vScale", "hScale"};
  EXPECT_EQ(ClosestName("xScale", names), "vScale");
}

TEST(SetRunOptionTest, UnknownNameSuggestsTheClosestOption) {
  struct Case {
    const char* name;
    const char* message;
  };
  // The "did you mean" part appears only when a close name exists; the error's kind is Options
  // either way.
  const Case cases[] = {
      {"hScal", "unknown option 'hScal'; did you mean 'hScale'?"},
      {"drawChainages", "unknown option 'drawChainages'; did you mean 'drawChainage'?"},
      {"noSuchField", "unknown option 'noSuchField'"},
  };
  for (const Case& c : cases) {
    RunOptions options;
    try {
      SetRunOption(options, c.name, "1");
      FAIL() << c.name;
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Options);
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace perfil
