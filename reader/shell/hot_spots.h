#pragma once
// The menu's hot spots: the entries' bullet boxes on both pages and the
// buttons of the bar above them, with what each one does.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kv9::reader::shell {

enum class EntryAction : uint8_t {
  Article,            // OpenArticle with the key
  PictureOnScreen,    // ShowPictureEntry with the file name
  StandAlonePicture,  // ViewPictureEntry with the file name
  Imprint,            // kv9impr.pcx with its flashing colour
  Quit,               // ExitReader without the button animation
};

struct EntryHotSpot {
  int16_t row = 0;
  EntryAction action = EntryAction::Article;
  std::string_view what;  // the article key or the picture file
};

enum class ButtonAction : uint8_t { Quit, PageSwitch, ChartsVoting, MusicOff, Music1, Music2 };

struct Rect {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ButtonHotSpot {
  int16_t hitX1 = 0, hitX2 = 0;  // hit when the pointer's y is in the bar too
  Rect frame;                    // what the press and release redraw
  ButtonAction action = ButtonAction::Quit;
};

// The entry hot spots' x ranges: x 30-41 left, 320-331 right.
inline constexpr int16_t kColumnX[2] = {30, 320};
inline constexpr int16_t kHotSpotWidth = 12;
// The button bar's y range.
inline constexpr int16_t kButtonBarY1 = 182, kButtonBarY2 = 205;

// The entries of one page's column, in row order.
std::span<const EntryHotSpot> EntryHotSpots(int page, int column);
std::span<const ButtonHotSpot> ButtonHotSpots();

// The top of an entry row's hot spot (230 + 10r on page 0, 235 + 10r on page 1);
// it is 10 pixels high.
int16_t EntryTop(int page, int16_t row);

// The first entry of the column whose hot spot's y range holds y.
std::optional<EntryHotSpot> FindEntry(int page, int column, int16_t y);
// The button whose hit range holds x (the caller tests the bar's y range).
std::optional<ButtonHotSpot> FindButton(int16_t x);

}  // namespace kv9::reader::shell
