// The picture's place in a view: fitted and centred, zoomed about a point,
// panned, with survey coordinates counted from the drawing's corner.
#include "picture/picture_viewport.h"

#include <gtest/gtest.h>

namespace perfil {
namespace {

TEST(PictureViewport, FitsZoomsAboutAPointAndPans) {
  PictureViewport v;
  v.SetBox({500000, 7500000, 500200, 7500100});
  EXPECT_FALSE(v.Fitted());
  v.Fit(400, 400);  // the width decides: 2 pixels per unit, centred vertically
  EXPECT_TRUE(v.Fitted());
  EXPECT_DOUBLE_EQ(v.Scale(), 2);
  EXPECT_DOUBLE_EQ(v.ToPixel(500000, 7500100).x, 0);
  EXPECT_DOUBLE_EQ(v.ToPixel(500000, 7500100).y, 100);
  EXPECT_DOUBLE_EQ(v.ToPixel(500200, 7500000).y, 300) << "north is up";

  const ViewPoint corner = v.ToPixel(500200, 7500000);
  v.ZoomAt(corner, 4);
  EXPECT_FALSE(v.Fitted());
  EXPECT_DOUBLE_EQ(v.Scale(), 8);
  EXPECT_DOUBLE_EQ(v.ToPixel(500200, 7500000).x, corner.x);
  EXPECT_DOUBLE_EQ(v.ToPixel(500200, 7500000).y, corner.y);

  v.Pan(-10, 5);
  EXPECT_DOUBLE_EQ(v.ToPixel(500200, 7500000).x, corner.x - 10);
  EXPECT_DOUBLE_EQ(v.ToPixel(500200, 7500000).y, corner.y + 5);

  // Two wheel notches in, one back out: 1.25 each, the point kept.
  const ViewPoint under = v.ToPixel(500150, 7500020);
  v.ZoomByWheel(under, 2);
  v.ZoomByWheel(under, -1);
  EXPECT_DOUBLE_EQ(v.Scale(), 10);
  EXPECT_NEAR(v.ToPixel(500150, 7500020).x, under.x, 1e-6);

  v.ZoomAt({0, 0}, 1e30);
  EXPECT_DOUBLE_EQ(v.Scale(), 1e9) << "bounded";
  v.Fit(400, 400);
  EXPECT_DOUBLE_EQ(v.ToPixel(500100, 7500050).x, 200);
  EXPECT_DOUBLE_EQ(v.ToPixel(500100, 7500050).y, 200);
}

}  // namespace
}  // namespace perfil
