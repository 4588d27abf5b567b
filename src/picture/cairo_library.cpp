/*
 * Looks up cairo's functions at run time and hands them out as one table. LoadCairo runs Load once
 * and keeps its answer, so every later call returns the same table or the same null. Load opens
 * the library and fills a single static CairoLibrary through Resolve, one slot per function. Any
 * name that is not found makes the whole table unusable.
 */
#include "picture/cairo_library.h"

#include <dlfcn.h>

namespace perfil {
namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  // dlsym yields a void pointer; the cast turns it into the slot's own function pointer type so
  // the call needs no further casts.
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

const CairoLibrary* Load() {
  // The run-time name of Debian's libcairo2, found on the system's own paths.
  void* library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
  // The null answer is cached by LoadCairo, so a missing library is not looked for again.
  if (library == nullptr) return nullptr;
  // Static, so the pointer returned outlives this call.
  static CairoLibrary c;
  // The && chain stops at the first name not found, leaving the later slots unset; the table is
  // then never returned.
  const bool all =
      Resolve(library, "cairo_image_surface_create", c.image_surface_create) &&
      Resolve(library, "cairo_surface_flush", c.surface_flush) &&
      Resolve(library, "cairo_surface_write_to_png_stream", c.surface_write_to_png_stream) &&
      Resolve(library, "cairo_surface_destroy", c.surface_destroy) &&
      Resolve(library, "cairo_create", c.create) && Resolve(library, "cairo_destroy", c.destroy) &&
      Resolve(library, "cairo_status", c.status) &&
      Resolve(library, "cairo_status_to_string", c.status_to_string) &&
      Resolve(library, "cairo_save", c.save) && Resolve(library, "cairo_restore", c.restore) &&
      Resolve(library, "cairo_translate", c.translate) && Resolve(library, "cairo_rotate", c.rotate) &&
      Resolve(library, "cairo_set_source_rgb", c.set_source_rgb) &&
      Resolve(library, "cairo_set_line_width", c.set_line_width) &&
      Resolve(library, "cairo_set_line_join", c.set_line_join) &&
      Resolve(library, "cairo_paint", c.paint) && Resolve(library, "cairo_move_to", c.move_to) &&
      Resolve(library, "cairo_line_to", c.line_to) && Resolve(library, "cairo_stroke", c.stroke) &&
      Resolve(library, "cairo_select_font_face", c.select_font_face) &&
      Resolve(library, "cairo_set_font_size", c.set_font_size) &&
      Resolve(library, "cairo_text_extents", c.text_extents) &&
      Resolve(library, "cairo_show_text", c.show_text) &&
      Resolve(library, "cairo_rectangle", c.rectangle) && Resolve(library, "cairo_clip", c.clip) &&
      Resolve(library, "cairo_reset_clip", c.reset_clip) &&
      Resolve(library, "cairo_new_path", c.new_path) &&
      Resolve(library, "cairo_show_page", c.show_page) &&
      Resolve(library, "cairo_pdf_surface_create_for_stream", c.pdf_surface_create_for_stream) &&
      Resolve(library, "cairo_surface_status", c.surface_status) &&
      Resolve(library, "cairo_surface_finish", c.surface_finish);
  return all ? &c : nullptr;
}

}  // namespace

const CairoLibrary* LoadCairo() {
  // A function-local static is initialised once, even with concurrent first calls, so Load runs at
  // most one time.
  static const CairoLibrary* const loaded = Load();
  return loaded;
}

}  // namespace perfil
