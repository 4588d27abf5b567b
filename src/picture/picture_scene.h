// A picture prepared for a window that zooms and pans: its entities filed by
// size and place, so that a repaint walks only what lies in view, and what is
// smaller than two pixels there is merged into one dot per cell, as map
// viewers do. Built once per picture (it may take a second on millions of entities:
// the windows build it off their own thread); painting is then bounded by
// the view's pixels, not by the drawing's size.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/picture.h"
#include "picture/picture_painter.h"

namespace perfil {

/// What a repaint may leave out or merge, in the surface's pixels.
struct SceneDetail {
  /// Entities whose box is smaller than this are merged into dots. Two
  /// pixels: an entity of one or two pixels looks like its dot, and the
  /// zooms just short of merging drew hundreds of thousands of them one by
  /// one (a large view at four times the whole drawing: 460,000).
  double mergeBelow = 2;
  /// Texts whose font would be smaller than this are left out (the window's
  /// painters leave them out too).
  double smallestText = 2;
};

/// How much a repaint did, for the benchmark and the tests.
struct ScenePaintCount {
  std::size_t entities = 0;  ///< painted one by one
  std::size_t dots = 0;      ///< merged dots
};

/// Whether a window builds the picture's scene on a thread of its own:
/// filing takes about a quarter of a second per million entities.
bool BuildSceneAside(const Picture& picture);

class PictureScene {
 public:
  /// Files the sheet's entities of `picture` (not the plan's), which must
  /// outlive the scene and stay unchanged.
  PictureScene(const Picture& picture, const PictureStyle& style);

  /// Paints what lies in the surface rectangle (0, 0, width, height) of
  /// `mapping`: the layers in drawing order, each with its polylines, lines,
  /// dots and texts. Where every entity is larger than `detail.mergeBelow`
  /// pixels (zoomed in), exactly the entities PaintPicture paints that reach
  /// the view, each as it paints it.
  ScenePaintCount Paint(const PictureMapping& mapping, double width, double height,
                        PicturePainter& painter, const SceneDetail& detail = {}) const;

  /// Entities filed.
  std::size_t Size() const { return items_; }
  /// The pixels per drawing unit from which no entity is merged any more.
  double ExactFrom(const SceneDetail& detail = {}) const;

 private:
  enum Kind : std::uint8_t { kPolyline, kLine, kText };
  /// An entity filed in the cell of its box's centre, at the level whose
  /// cells are at least as large as the box.
  struct Item {
    std::uint64_t cell;  ///< row << 32 | column
    std::uint32_t index;
    std::uint16_t layer;  ///< in drawing order
    Kind kind;
  };
  /// Which layers hold an entity (no text) in a cell, at this level or deeper.
  struct Covered {
    std::uint64_t cell;
    std::uint64_t layers;  ///< bit per layer in drawing order
  };
  struct Level {
    double cell = 0;            ///< side of a cell, drawing units
    std::vector<Item> items;    ///< sorted by cell
    std::vector<Covered> dots;  ///< sorted by cell
  };

  void File(std::uint16_t layer, Kind kind, std::uint32_t index, const PictureBox& box,
            std::vector<std::vector<Item>>& byLevel) const;
  void Cover();

  PictureStyle style_;
  std::vector<const PictureLayer*> order_;
  PictureBox box_;
  std::vector<Level> levels_;
  std::size_t items_ = 0;
};

}  // namespace perfil
