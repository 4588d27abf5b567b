// The PNG: the asked width, the drawing's proportions, something drawn.
// The image is read back with cairo; a build without it (Windows) draws no
// PNG and checks only the size rules.
#if __has_include(<cairo.h>)
#define PERFIL_TEST_READS_PNG 1
#include <cairo.h>
#endif
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "picture/png_writer.h"
#include "base/error.h"
#include "support/generated_run.h"

namespace perfil {
namespace {

#ifdef PERFIL_TEST_READS_PNG
// Feeds a PNG held in memory to cairo's stream reader, which passes this object back as the
// closure on each call.
struct ImageReader {
  std::string_view bytes;
  static cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    auto* self = static_cast<ImageReader*>(closure);
    // A request longer than what remains is a read error, so a cut-off PNG fails to decode rather
    // than reading past the end.
    if (self->bytes.size() < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, self->bytes.data(), length);
    // Dropping the consumed bytes lets the next call go on where this one stopped.
    self->bytes.remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
  }
};

struct PixelCounts {
  int width = 0, height = 0;
  long nonWhite = 0;
  long terrain = 0;  ///< reddish pixels: the terrain line's colour
};

// Counts the decoded image's pixels; if decoding fails, the test is marked failed and every count
// stays zero.
PixelCounts Decode(const std::string& png) {
  ImageReader reader{png};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ImageReader::Read, &reader);
  PixelCounts c;
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    c.width = cairo_image_surface_get_width(s);
    c.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        std::uint32_t px;
        // Each pixel is one native-order 32-bit word with red in bits 16 to 23, green in 8 to 15
        // and blue in 0 to 7, hence the shifts; memcpy reads it without an aligned cast.
        std::memcpy(&px, data + y * stride + x * 4, 4);
        const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        // Any channel below 250 counts as ink, so faint near-white pixels stay paper.
        if (r < 250 || g < 250 || b < 250) ++c.nonWhite;
        // Strong red with little green and blue is taken for the terrain line's colour.
        if (r > 120 && g < 80 && b < 80) ++c.terrain;
      }
    }
  }
  cairo_surface_destroy(s);
  return c;
}

TEST(PngOfTheExample, HasTheAskedWidthTheDrawingsProportionsAndTheDrawing) {
  // The example runs once without sections and once with them.
  for (const bool sections : {false, true}) {
    testing::CollectedRun run;
    testing::RunCollected(run, {testing::Terrain::Example, sections, sections ? 0 : 1}, true,
                          false);
    const Picture& picture = *run.result.picture;
    const PictureStyle style = StyleOf(*run.w);
    const PixelCounts c = Decode(PngImage(picture, style, 800));
    const PictureBox box = picture.Extents();
    EXPECT_EQ(c.width, 800);
    // For a drawing twice as wide as high, the height is 400, within one pixel for rounding.
    EXPECT_NEAR(c.height, 800 * box.Height() / box.Width(), 1.0);
    const long pixels = static_cast<long>(c.width) * c.height;
    // Lines and texts, but mostly white paper.
    EXPECT_GT(c.nonWhite, pixels / 100) << sections;
    EXPECT_LT(c.nonWhite, pixels / 2) << sections;
    EXPECT_GT(c.terrain, 500) << sections;
  }
}

#endif

TEST(PngSize, RefusesSidesBeyondTheLimit) {
  Picture tall;
  tall.Line("L", 0, 0, 1, 1000);
  // 41 by 1040 drawing units with the margins.
  const PngSize small = PngSizeFor(tall, 10);
  EXPECT_EQ(small.width, 10);
  EXPECT_EQ(small.height, 254);
  try {
    // 1000 * 1040 / 41 = 25365.85 rounds to 25366, past the limit, so an Options error naming both
    // sides is expected.
    PngSizeFor(tall, 1000);
    FAIL() << "no error";
  } catch (const PerfilError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Options);
    EXPECT_NE(std::string(e.what()).find("1000 pixels wide would be 25366 pixels high"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace perfil
