// cairo, loaded when the first PNG is drawn rather than when the program
// starts: linked in, it brings twenty libraries (fonts, X, compression) into
// every start, a good part of what a small job costs. Only the functions the
// PNG and PDF writers call are looked up.
#pragma once

#include <cairo-pdf.h>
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
  decltype(&cairo_rectangle) rectangle;
  decltype(&cairo_clip) clip;
  decltype(&cairo_reset_clip) reset_clip;
  decltype(&cairo_new_path) new_path;
  decltype(&cairo_show_page) show_page;
  decltype(&cairo_pdf_surface_create_for_stream) pdf_surface_create_for_stream;
  decltype(&cairo_surface_status) surface_status;
  decltype(&cairo_surface_finish) surface_finish;
};

/// Owners of what the library made, for std::unique_ptr.
struct SurfaceDeleter {
  const CairoLibrary* c;
  void operator()(cairo_surface_t* s) const { c->surface_destroy(s); }
};
struct ContextDeleter {
  const CairoLibrary* c;
  void operator()(cairo_t* cr) const { c->destroy(cr); }
};

/// The library's functions, loaded on the first call; null when the system
/// has no cairo (or one without a function we call).
const CairoLibrary* LoadCairo();

}  // namespace perfil
