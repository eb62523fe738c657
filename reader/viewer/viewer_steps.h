#pragma once
// The steps ViewArticle is made of.

#include <cstdint>
#include <string_view>

namespace kv9::reader::viewer {

// Reads the article under ArticleKey from artikel.dat into the line list (FirstLine,
// LineCount). Stops at the end of the file when the key or the article's
// "*Ende*" line is missing, and before another line once the largest free
// heap block is 300 bytes or less.
void LoadArticle();

// Rows 1-24 from TopLine at LeftColumn, and the percentage in the status line.
void DrawArticlePage();

// Cursor off and back on, with the shape it had.
void HideTextCursor();
void RestoreTextCursor();

// The text in `row`, centred on column 40.
void CenterText(int row, std::string_view text);
// Text attribute = background × 16 + foreground.
void SetTextColours(uint8_t foreground, uint8_t background);

}  // namespace kv9::reader::viewer
