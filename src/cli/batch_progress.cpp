/*
 * Draws TerminalProgress's bar: SetMax sets the scale, SetPosition turns a position into a
 * percentage and rewrites the line after a carriage return, and Finish ends that line. Before the
 * first draw, nothing shows until the delay has passed on the injected clock; after it, only the
 * percentage matters.
 */
#include "cli/batch_progress.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>

namespace perfil::cli {
namespace {
constexpr int kBarWidth = 40;
}

TerminalProgress::TerminalProgress(std::FILE* out, double delaySeconds,
                                   std::function<double()> now)
    : out_(out), delay_(delaySeconds), now_(std::move(now)), start_(now_()) {}

TerminalProgress::~TerminalProgress() { Finish(); }

void TerminalProgress::SetMax(int max) {
  max_ = max;
  shownPercent_ = -1;
}

void TerminalProgress::SetPosition(int position) {
  if (max_ <= 0 || out_ == nullptr) return;
  // Clamped in long long so position * 100 cannot overflow int; 150 of 100 shows 100%.
  const long long clamped = std::clamp<long long>(position, 0, max_);
  const int percent = static_cast<int>(clamped * 100 / max_);
  if (percent == shownPercent_) return;
  if (!drawn_ && now_() - start_ < delay_) return;

  std::string line = "\r[";
  const int filled = percent * kBarWidth / 100;
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), ' ');
  line += "] ";
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, percent).ptr;
  // Right-aligns the number in three columns: 5 gives "  5%".
  line.append(static_cast<std::size_t>(3 - (end - digits)), ' ');
  line.append(digits, end);
  line += '%';
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
  shownPercent_ = percent;
  drawn_ = true;
}

void TerminalProgress::Finish() {
  if (drawn_ && out_ != nullptr) {
    std::fputc('\n', out_);
    std::fflush(out_);
  }
  // Reset so a second Finish, as from the destructor, prints no further line end.
  drawn_ = false;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace perfil::cli
