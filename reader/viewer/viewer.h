#pragma once
// The article viewer: one article of artikel.dat, by its key, in a
// scrolling 80×25 text screen with a status line. The caller has the text
// screen ready (80×25 colour text, the reader's font).

#include <cstdint>
#include <string_view>

namespace kv9::reader::viewer {

// Shows the article under `key` (its first 20 characters count) in the text
// attribute `colour` until Esc or the right mouse button, then clears the
// screen in the caller's attribute with the cursor and blinking restored and
// the mouse pointer hidden. A missing or unreadable artikel.dat is an
// input/output error stop.
void ViewArticle(std::string_view key, uint8_t colour);

}  // namespace kv9::reader::viewer
