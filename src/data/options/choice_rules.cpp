/*
 * Sets both interpolation choices to their stations-only values when no triangle was read,
 * reporting whether either moved.
 */
#include "data/options/choice_rules.h"

namespace perfil {

bool ApplyChoiceRules(RunOptions& options, std::int32_t triangleCount) {
  if (triangleCount != 0) return false;
  const bool changed = options.interpMode != 0 || options.reinterpMode != 1;
  options.interpMode = 0;
  options.reinterpMode = 1;
  return changed;
}

}  // namespace perfil
