/*
 * Reads a glyph sheet by name from the folder compiled in as KV9_GLYPH_SHEETS and returns its
 * bytes unconverted as text.
 */
#include "content/pictures/glyph_sheets.h"

#include "content/common/output.h"

namespace kv9::pictures {

std::string glyphSheetPath(const std::string& name) { return std::string(KV9_GLYPH_SHEETS) + "/" + name; }

std::string glyphSheetText(const std::string& name) {
  const content::Bytes bytes = content::readFile(glyphSheetPath(name));
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace kv9::pictures
