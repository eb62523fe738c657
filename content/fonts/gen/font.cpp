/*
 * Assembles the glyphs of parsed sheets into a font, in full, in part or cut down from a taller
 * font. Entries are first sorted into a table by code; place then fills in the drawn and computed
 * glyphs and after them the composed ones, which need their base to be there already. The tables
 * hold pointers into the sheets, so the sheets must outlive them, while the finished Font has its
 * own copies. Faults end the build with an error that names the glyph or the font.
 */
#include "content/fonts/gen/font.h"

#include "platform/cp437/cp437.h"

#include <cstdio>
#include <map>
#include <optional>

namespace kv9::fonts::gen {
namespace {

// A glyph without rows counts as blank too, which matters for codes a partial font leaves out.
bool isBlank(const Glyph& g) {
  for (uint8_t row : g) {
    if (row != 0) return false;
  }
  return true;
}

const Mark& findMark(const std::map<std::string, const Mark*>& marks, const GlyphEntry& e) {
  const auto it = marks.find(e.mark);
  // The lookup relies on fail not returning: the next line dereferences the iterator.
  if (it == marks.end()) fail(e.pos, glyphLabel(e.code) + ": no mark named '" + e.mark + "'");
  return *it->second;
}

// The glyph for a rule that needs nothing but the code and the cell.
std::optional<Glyph> computed(const GlyphEntry& e, const CellLayout& cell) {
  // Compose is the one kind without a result here, as it needs a base glyph and a mark; place
  // handles it in its second pass.
  switch (e.kind) {
    case RuleKind::Blank: return Glyph(static_cast<size_t>(cell.height), 0);
    case RuleKind::Box: {
      const auto arms = boxArms(e.code);
      if (!arms) fail(e.pos, glyphLabel(e.code) + " is not a box-drawing character (B3h-DAh)");
      return drawBox(*arms, cell);
    }
    case RuleKind::Block: {
      auto g = blockGlyph(e.code, cell.height);
      if (!g) fail(e.pos, glyphLabel(e.code) + " is not a block element (DBh-DFh)");
      return g;
    }
    case RuleKind::Shade: {
      auto g = shadeGlyph(e.code, cell.height);
      if (!g) fail(e.pos, glyphLabel(e.code) + " is not a shade (B0h-B2h)");
      return g;
    }
    case RuleKind::Bitmap: return e.rows;
    case RuleKind::Compose: return std::nullopt;
  }
  return std::nullopt;
}

// Places every entry of `sheets` by code, refusing a code given twice.
std::array<const GlyphEntry*, 256> entriesByCode(const std::vector<Sheet>& sheets) {
  // The braces set all pointers to null, and null means that no sheet gives the code.
  std::array<const GlyphEntry*, 256> byCode{};
  for (const Sheet& s : sheets) {
    for (const GlyphEntry& e : s.glyphs) {
      if (const GlyphEntry* first = byCode[e.code]) {
        fail(e.pos, glyphLabel(e.code) + " is given twice (first at " + first->pos.file + ":" +
                        std::to_string(first->pos.line) + ")");
      }
      byCode[e.code] = &e;
    }
  }
  return byCode;
}

std::map<std::string, const Mark*> marksByName(const std::vector<Sheet>& sheets) {
  std::map<std::string, const Mark*> marks;
  for (const Sheet& s : sheets) {
    for (const Mark& m : s.marks) {
      // emplace keeps the first mark and reports false for a repeated name, even if the two come
      // from different sheets.
      if (!marks.emplace(m.name, &m).second) fail(m.pos, "mark '" + m.name + "' is drawn twice");
    }
  }
  return marks;
}

// Fills the glyphs of `entries` into `font`; composed glyphs take their base
// from the same set, which must be drawn or computed, not composed itself.
void place(Font& font, const std::array<const GlyphEntry*, 256>& entries, const std::vector<Sheet>& sheets) {
  const auto marks = marksByName(sheets);
  for (const GlyphEntry* e : entries) {
    if (!e || e->kind == RuleKind::Compose) continue;
    // Compose entries were skipped above and a code unfit for its rule fails inside computed, so
    // the optional holds a glyph here.
    font.glyphs[e->code] = *computed(*e, font.cell);
    font.kinds[e->code] = e->kind;
    font.origins[e->code] = e->pos;
    font.widths[e->code] = e->kind == RuleKind::Bitmap ? e->width : 8;
  }
  for (const GlyphEntry* e : entries) {
    if (!e || e->kind != RuleKind::Compose) continue;
    const GlyphEntry* base = entries[e->base];
    // Looks only at the entries placed in this call. A base that deriveShorter took over from the
    // taller font has no entry, so it may have been composed there.
    if (base && base->kind == RuleKind::Compose) {
      fail(e->pos, glyphLabel(e->code) + ": base " + glyphLabel(e->base) + " is composed itself; draw it or use its base");
    }
    const Glyph& baseGlyph = font.glyphs[e->base];
    // Catches a base that neither the sheets nor an earlier step supplied, as can happen in a
    // partial font.
    if (baseGlyph.empty()) fail(e->pos, glyphLabel(e->code) + ": base " + glyphLabel(e->base) + " has no glyph");
    font.glyphs[e->code] = compose(baseGlyph, findMark(marks, *e));
    font.kinds[e->code] = RuleKind::Compose;
    font.origins[e->code] = e->pos;
    font.widths[e->code] = font.widths[e->base];
  }
}

}  // namespace

std::string glyphLabel(uint8_t code) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", code);
  std::string s = buf;
  const char32_t cp = cp437::toUnicode(code);
  // Codes that show nothing get the number alone: 0x41 becomes "0x41 'A'", but 0x20 stays "0x20".
  if (cp > U' ' && cp != U'\u00A0') {
    s += " '";
    cp437::appendUtf8(s, cp);
    s += "'";
  }
  return s;
}

// Completeness is checked before anything is placed, so the error lists the gaps together instead
// of stopping at the first.
Font buildFont(const std::string& name, const CellLayout& cell, const std::vector<Sheet>& sheets) {
  Font font;
  font.name = name;
  font.cell = cell;
  const auto entries = entriesByCode(sheets);
  std::string missing;
  int missingCount = 0;
  for (int code = 0; code < 256; ++code) {
    if (entries[static_cast<size_t>(code)]) continue;
    // Names the first 16 codes but counts on: with 20 missing, the message says 20, lists 16 and
    // ends in ", ...".
    if (missingCount < 16) missing += (missingCount ? ", " : "") + glyphLabel(static_cast<uint8_t>(code));
    ++missingCount;
  }
  if (missingCount > 0) {
    throw SheetError(name + ": " + std::to_string(missingCount) + " glyphs missing: " + missing +
                     (missingCount > 16 ? ", ..." : ""));
  }
  place(font, entries, sheets);
  return font;
}

Font buildPartialFont(const std::string& name, const CellLayout& cell, const std::vector<Sheet>& sheets) {
  Font font;
  font.name = name;
  font.cell = cell;
  place(font, entriesByCode(sheets), sheets);
  return font;
}

Font deriveShorter(const Font& tall, const std::string& name, const CellLayout& cell, int dropTop,
                   const std::vector<Sheet>& overrides) {
  // What dropTop does not take goes at the bottom: from 16 to 14 rows with dropTop 1 leaves 16 -
  // 14 - 1 = 1. A negative value means the new cell does not fit inside the old one.
  const int dropBottom = tall.cell.height - cell.height - dropTop;
  if (dropTop < 0 || dropBottom < 0) throw SheetError(name + ": cannot cut " + tall.name + " down to this cell");
  Font font;
  font.name = name;
  font.cell = cell;
  const auto replaced = entriesByCode(overrides);

  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<size_t>(code);
    // Overridden codes are skipped before the pixel check, so a glyph that would lose pixels can
    // be drawn anew instead.
    if (replaced[c]) continue;
    font.kinds[c] = tall.kinds[c];
    font.widths[c] = tall.widths[c];
    font.origins[c] = tall.origins[c];
    const RuleKind kind = tall.kinds[c];
    if (kind == RuleKind::Box || kind == RuleKind::Block || kind == RuleKind::Shade || kind == RuleKind::Blank) {
      // These kinds need just the code and the cell, so a makeshift entry is enough; pos is kept
      // for error messages.
      GlyphEntry e;
      e.code = static_cast<uint8_t>(code);
      e.kind = kind;
      e.pos = tall.origins[c];
      font.glyphs[c] = *computed(e, cell);
      continue;
    }
    const Glyph& g = tall.glyphs[c];
    const auto h = static_cast<size_t>(tall.cell.height);
    // Compares a dropped row with the nearest row that is kept. With 0x18 in both, the stroke
    // merely gets shorter; 0x3C dropped next to 0x18 is refused, and an empty row may always go.
    auto dropped = [&](size_t row, size_t neighbour) {
      if (g[row] != 0 && g[row] != g[neighbour]) {
        fail(tall.origins[c], name + ": " + glyphLabel(static_cast<uint8_t>(code)) + " loses pixels in row " +
                                  std::to_string(row) + "; move them or draw the glyph for " + name);
      }
    };
    for (size_t y = 0; y < static_cast<size_t>(dropTop); ++y) dropped(y, static_cast<size_t>(dropTop));
    for (size_t y = h - static_cast<size_t>(dropBottom); y < h; ++y) dropped(y, h - static_cast<size_t>(dropBottom) - 1);
    // Keeps rows dropTop to dropTop + cell.height - 1, so rows 1 to 14 in the example of 16 to 14.
    // Composed glyphs are cut this way as well, with their mark already in place.
    font.glyphs[c] = Glyph(g.begin() + dropTop, g.begin() + dropTop + cell.height);
  }
  // Overrides may compose from the derived glyphs, so they are placed last.
  std::array<const GlyphEntry*, 256> onlyOverrides = replaced;
  // Null entries are passed over, so the derived glyphs stay as they are.
  place(font, onlyOverrides, overrides);
  return font;
}

void checkBlanks(const Font& font) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<size_t>(code);
    const bool shouldBeBlank = code == 0x00 || code == 0x20 || code == 0xFF;
    if (isBlank(font.glyphs[c]) != shouldBeBlank) {
      fail(font.origins[c], font.name + ": " + glyphLabel(static_cast<uint8_t>(code)) +
                                (shouldBeBlank ? " must be blank" : " is blank; only 00h, 20h and FFh are"));
    }
  }
}

// A glyph starts at code * height only if all 256 have their full height; an empty one adds no
// bytes and moves up those after it. A full 8×16 font gives 4096 bytes.
std::vector<uint8_t> flatten(const Font& font) {
  std::vector<uint8_t> out;
  out.reserve(256u * static_cast<size_t>(font.cell.height));
  for (const Glyph& g : font.glyphs) out.insert(out.end(), g.begin(), g.end());
  return out;
}

}  // namespace kv9::fonts::gen
