// The ids of a surface's points (the P elements' id attributes) to the
// points' places in the order read: a table for the usual small numbers,
// a map for every other id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace perfil {

class PointIds {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  /// False when the id is already known.
  bool Add(std::string_view id, std::uint32_t index);
  /// The place of the point `id`; kNone when there is none.
  std::uint32_t Find(std::string_view id) const;

 private:
  static std::optional<std::size_t> SmallNumber(std::string_view id);
  std::vector<std::uint32_t> dense_;
  std::unordered_map<std::string, std::uint32_t> other_;
};

}  // namespace perfil
