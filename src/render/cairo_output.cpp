#include "render/cairo_output.h"

namespace kx {

cairo_status_t AppendCairoBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string CairoReason(cairo_status_t st) {
  switch (st) {
    case CAIRO_STATUS_NO_MEMORY: return "nicht genug Speicher";
    case CAIRO_STATUS_WRITE_ERROR: return "Fehler beim Schreiben";
    case CAIRO_STATUS_READ_ERROR: return "Fehler beim Lesen";
    case CAIRO_STATUS_FILE_NOT_FOUND: return "Datei nicht gefunden";
    case CAIRO_STATUS_INVALID_STRING: return "Text nicht in UTF-8";
    case CAIRO_STATUS_FONT_TYPE_MISMATCH:
    case CAIRO_STATUS_USER_FONT_ERROR:
    case CAIRO_STATUS_FREETYPE_ERROR: return "Fehler der Schrift";
    default: return "Fehler " + std::to_string(int(st)) + " der Grafikbibliothek";
  }
}

}  // namespace kx
