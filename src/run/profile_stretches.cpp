#include "run/profile_stretches.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "dxf/profile_drawing.h"
#include "interp/further_surfaces.h"
#include "interp/profile_rows.h"

namespace perfil {
namespace {

class RunStretches final : public ProfileStretches {
 public:
  explicit RunStretches(const WorkingData& w)
      : options_(w.options),
        numbers_(w.numbers),
        appId_(w.AppIdTag),
        // BuildProfileRows moved the origin back by the start chainage.
        originX_(w.OriginX + w.numbers.startChainage),
        originY_(w.OriginY),
        originYAsRead_(w.OriginYAsRead),
        // An alignment's own geometry gave the chainages: a stretch keeps
        // them rather than measuring its chords again.
        keepChainages_(!w.lineGeometry.empty()),
        design_(w.design) {
    for (const FurtherSurface& surface : w.furtherSurfaces) surfaces_.push_back(surface.lines);
    const auto n = static_cast<std::size_t>(w.LinePointCount);
    points_.assign(w.LinePoints.begin() + 1, w.LinePoints.begin() + 1 + static_cast<long>(n));
    for (std::size_t i = 1; i <= n; ++i) {
      chainages_.push_back(w.ProfileRows[i].position);
      // The terrain line runs from the first elevation to the last: the
      // sheets hold it, not stations beyond the terrain.
      if (w.LinePoints[i].z == NoElevation) continue;
      if (!start_) start_ = chainages_.back();
      end_ = chainages_.back();
    }
  }

  double StartChainage() const override { return start_.value_or(0); }
  double EndChainage() const override { return end_; }
  std::vector<double> PointChainages() const override { return chainages_; }
  double GridStep() const override { return static_cast<double>(numbers_.profileGridChainStep); }

  StretchDrawing Draw(double from, double to) const override { return Drawn(from, to, false); }
  StretchDrawing DrawBetween(double from, double to) const override {
    return Drawn(from, to, true);
  }

 private:
  // The point of the segment from point i to point i + 1 at chainage c, an
  // ordinary point (no station there); nothing where the segment has no
  // line (a point without elevation) or c is not inside it.
  std::optional<tptLinha> Between(std::size_t i, double c) const {
    if (i + 1 >= points_.size()) return std::nullopt;
    const double a = chainages_[i], b = chainages_[i + 1];
    if (!(c > a && c < b)) return std::nullopt;
    const tptLinha& p = points_[i];
    const tptLinha& q = points_[i + 1];
    if (p.z == NoElevation || q.z == NoElevation) return std::nullopt;
    const double t = (c - a) / (b - a);
    tptLinha at;
    at.x = p.x + (q.x - p.x) * t;
    at.y = p.y + (q.y - p.y) * t;
    at.z = p.z + (q.z - p.z) * t;
    return at;
  }

  StretchDrawing Drawn(double from, double to, bool cut) const {
    auto picture = std::make_shared<Picture>();
    StretchDrawing drawn{picture, static_cast<double>(originX_), static_cast<double>(originY_),
                         static_cast<double>(originX_)};
    if (chainages_.empty()) return drawn;
    // From the last point at or before `from` to the first at or after `to`.
    const auto first = static_cast<std::size_t>(std::max<std::ptrdiff_t>(
        0, std::upper_bound(chainages_.begin(), chainages_.end(), from) - chainages_.begin() - 1));
    const auto last = std::min(
        chainages_.size() - 1,
        static_cast<std::size_t>(std::lower_bound(chainages_.begin(), chainages_.end(), to) -
                                 chainages_.begin()));
    const auto count = static_cast<std::int32_t>(last - first + 1);
    WorkingData w(Capacities{count, 1});
    w.options = options_;
    w.numbers = numbers_;
    w.numbers.startChainage = chainages_[first];
    w.AppIdTag = appId_;
    w.OriginX = originX_;
    w.OriginY = originY_;
    w.OriginYAsRead = originYAsRead_;
    w.GrowLine(count, "the stretch of the profile");
    std::copy(points_.begin() + static_cast<long>(first),
              points_.begin() + static_cast<long>(last) + 1, w.LinePoints.begin() + 1);
    w.LinePointCount = count;
    double fromChainage = chainages_[first], toChainage = chainages_[last];
    if (cut) {
      if (const auto start = Between(first, from)) {
        w.LinePoints[1] = *start;
        fromChainage = from;
        w.numbers.startChainage = from;
      }
      if (last > 0) {
        if (const auto end = Between(last - 1, to)) {
          w.LinePoints[static_cast<std::size_t>(count)] = *end;
          toChainage = to;
        }
      }
    }
    w.design = design_;
    // The further surfaces over the stretch's chainages: their lines as the
    // run sampled them, cut at the stretch's ends.
    for (const FurtherSurfaceLines& lines : surfaces_) {
      FurtherSurface surface{nullptr, {lines.name, {}, {}}};
      surface.lines.profile = ProfileLineBetween(lines.profile, fromChainage, toChainage);
      w.furtherSurfaces.push_back(std::move(surface));
    }
    std::vector<long double> chainages;
    // A cut stretch's ends are not where the chords between its points
    // would put them on an arc: it takes the run's chainages too.
    if (keepChainages_ || cut) {
      chainages.push_back(0);
      chainages.insert(chainages.end(), chainages_.begin() + static_cast<long>(first),
                       chainages_.begin() + static_cast<long>(last) + 1);
      chainages[1] = fromChainage;
      chainages.back() = toChainage;
    }
    BuildProfileRows(w, chainages);
    drawn.chainageZeroX = static_cast<double>(w.OriginX);
    drawn.frameLeftX = static_cast<double>(w.OriginX + w.GridStartChainage);
    // A stretch without any elevation has no range to draw its grid on.
    if (w.ElevMin == ElevMinStart && w.ElevMax == ElevMaxStart) return drawn;
    NullProgress progress;
    WriteProfileDrawing(w, "stretch", DiscardSinkFactory(), progress, picture.get());
    return drawn;
  }

  std::vector<tptLinha> points_;
  std::vector<double> chainages_;
  std::optional<double> start_;
  double end_ = 0;
  RunOptions options_;
  RunNumbers numbers_;
  std::string appId_;
  long double originX_, originY_, originYAsRead_;
  bool keepChainages_;
  std::optional<DesignProfile> design_;
  std::vector<FurtherSurfaceLines> surfaces_;
};

}  // namespace

std::shared_ptr<const ProfileStretches> StretchesOf(const WorkingData& w) {
  return std::make_shared<RunStretches>(w);
}

}  // namespace perfil
