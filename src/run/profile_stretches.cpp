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

  StretchDrawing Draw(double from, double to) const override {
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
    w.design = design_;
    // The further surfaces over the stretch's chainages: their lines as the
    // run sampled them, cut at the stretch's ends.
    for (const FurtherSurfaceLines& lines : surfaces_) {
      FurtherSurface surface{nullptr, {lines.name, {}, {}}};
      surface.lines.profile =
          ProfileLineBetween(lines.profile, chainages_[first], chainages_[last]);
      w.furtherSurfaces.push_back(std::move(surface));
    }
    std::vector<long double> chainages;
    if (keepChainages_) {
      chainages.push_back(0);
      chainages.insert(chainages.end(), chainages_.begin() + static_cast<long>(first),
                       chainages_.begin() + static_cast<long>(last) + 1);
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

 private:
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
