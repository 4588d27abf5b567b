/*
 * Maps each point id to the point's place in reading order, using two stores. A decimal id of up
 * to nine digits, with no leading zero, below 2^30 and near the count of points read so far goes
 * into a vector indexed by its number, with unused slots holding kNone. Every other id goes into a
 * hash map. Add refuses an id that Find already knows.
 */
#include "data/readers/landxml_point_ids.h"

#include <algorithm>

namespace perfil {
namespace {

constexpr std::size_t kDenseLimit = 1u << 30;

}  // namespace

bool PointIds::Add(std::string_view id, std::uint32_t index) {
  if (Find(id) != kNone) return false;
  // Numbers near the count of points go in a table; others in the map.
  if (const auto n = SmallNumber(id); n && *n < std::max<std::size_t>(1u << 20, 8 * (index + std::size_t{1}))) {
    // Growth at least doubles the table, so a rising run of numbers costs amortised constant time.
    if (*n >= dense_.size()) dense_.resize(std::max<std::size_t>(*n + 1, dense_.size() * 2), kNone);
    dense_[*n] = index;
    return true;
  }
  other_.emplace(std::string(id), index);
  return true;
}

std::uint32_t PointIds::Find(std::string_view id) const {
  // A small number missing from the table can still be in the map, where Add put it while it was
  // too far ahead of the count.
  if (const auto n = SmallNumber(id); n && *n < dense_.size() && dense_[*n] != kNone) {
    return dense_[*n];
  }
  if (other_.empty()) return kNone;
  const auto at = other_.find(std::string(id));
  return at == other_.end() ? kNone : at->second;
}

std::optional<std::size_t> PointIds::SmallNumber(std::string_view id) {
  // "007" fails this test and is kept as a string in the map, so it stays distinct from "7".
  if (id.empty() || id.size() > 9 || (id.size() > 1 && id[0] == '0')) return std::nullopt;
  std::size_t n = 0;
  for (const char c : id) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  if (n >= kDenseLimit) return std::nullopt;
  return n;
}

}  // namespace perfil
