// cairo, loaded when the first PNG is drawn rather than when the program
// starts: linked in, it brings twenty libraries (fonts, X, compression) into
// every start, a good part of what a small job costs. Only the functions the
// PNG writer calls are looked up.
#pragma once

#include <cairo.h>

namespace perfil {

struct CairoLibrary {
  decltype(&cairo_image_surface_create) image_surface_create;
  decltype(&cairo_surface_flush) surface_flush;
  decltype(&cairo_surface_write_to_png_stream) surface_write_to_png_stream;
  decltype(&cairo_surface_destroy) surface_destroy;
  decltype(&cairo_create) create;
  decltype(&cairo_destroy) destroy;
  decltype(&cairo_status) status;
  decltype(&cairo_status_to_string) status_to_string;
  decltype(&cairo_save) save;
  decltype(&cairo_restore) restore;
  decltype(&cairo_translate) translate;
  decltype(&cairo_rotate) rotate;
  decltype(&cairo_set_source_rgb) set_source_rgb;
  decltype(&cairo_set_line_width) set_line_width;
  decltype(&cairo_set_line_join) set_line_join;
  decltype(&cairo_paint) paint;
  decltype(&cairo_move_to) move_to;
  decltype(&cairo_line_to) line_to;
  decltype(&cairo_stroke) stroke;
  decltype(&cairo_select_font_face) select_font_face;
  decltype(&cairo_set_font_size) set_font_size;
  decltype(&cairo_text_extents) text_extents;
  decltype(&cairo_show_text) show_text;
};

/// The library's functions, loaded on the first call; null when the system
/// has no cairo (or one without a function we call).
const CairoLibrary* LoadCairo();

}  // namespace perfil
