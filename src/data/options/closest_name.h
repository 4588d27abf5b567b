// The closest of a list of names to a misspelt one, for "did you mean" hints.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace perfil {

/// Edits (insert, delete, replace, swap two neighbours) that turn `a` into
/// `b`, letters compared without case.
std::size_t EditDistance(std::string_view a, std::string_view b);

/// The candidate nearest to `name` by EditDistance, the first one on a tie;
/// nullopt when even that one needs more than a third of the name's letters
/// (at least one) changed, so that a hint is never a wild guess.
std::optional<std::string_view> ClosestName(std::string_view name,
                                            std::span<const std::string_view> candidates);

}  // namespace perfil
