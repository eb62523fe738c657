// The hot-spot tables. Each entry's hot spot is its 12×10 bullet box with
// the shadow; the title beside it takes no clicks. The buttons belong to the
// background picture; their hit ranges run from x1 + 1 to x2 + 1 of the
// frame (the quit button's from 1).

#include "reader/shell/hot_spots.h"

#include <array>

namespace kv9::reader::shell {
namespace {

using enum EntryAction;

// Rows must agree with the y of the titles in MenuPageItems: row 3 has its top at 260, where @Rvx>
// is drawn. Rows 1 and 2 are left out because a heading stands there at y = 245, so a click beside
// it finds no entry.
constexpr std::array kPage0Left = {
    EntryHotSpot{0, Article, "@Vorwuerg>"}, EntryHotSpot{3, Article, "@Rvx>"},
    EntryHotSpot{4, Article, "@Comp94>"},   EntryHotSpot{5, Article, "@Coma>"},
    EntryHotSpot{6, Article, "@CServe>"},   EntryHotSpot{7, Article, "@WC3>"},
    EntryHotSpot{8, Article, "@NewAge>"},   EntryHotSpot{9, Article, "@TVTest>"},
    EntryHotSpot{10, Article, "@fido>"},    EntryHotSpot{11, Article, "@Translat>"},
    EntryHotSpot{12, Article, "@Zocker>"},  EntryHotSpot{13, Article, "@Winmap>"},
    EntryHotSpot{14, Article, "@Profis>"},  EntryHotSpot{15, Article, "@DAU>"},
    EntryHotSpot{16, Article, "@Vobis>"},   EntryHotSpot{17, Article, "@CDs>"},
    EntryHotSpot{18, Article, "@EMS>"},     EntryHotSpot{19, Article, "@Packer>"},
    EntryHotSpot{20, Article, "@Party4>"},
};

// Rows 4-6 and 10-13 are gaps around the headings at y = 285 and 355.
constexpr std::array kPage0Right = {
    EntryHotSpot{0, Article, "@H&E>"},      EntryHotSpot{1, Article, "@P5>"},
    EntryHotSpot{2, Article, "@Arsch>"},    EntryHotSpot{3, Article, "@Fifo>"},
    EntryHotSpot{7, Article, "@Strassen>"}, EntryHotSpot{8, Article, "@Pannen>"},
    EntryHotSpot{9, Article, "@Auto1>"},    EntryHotSpot{14, Article, "@Schwert>"},
    EntryHotSpot{15, Article, "@DSA_K>"},   EntryHotSpot{16, Article, "@PP&P>"},
};

constexpr std::array kPage1Left = {
    EntryHotSpot{1, Article, "@Archi9>"},   EntryHotSpot{2, Article, "@Outen>"},
    EntryHotSpot{3, Article, "@walhelf>"},  EntryHotSpot{4, Article, "@Wien>"},
    EntryHotSpot{5, Article, "@Heuchler>"}, EntryHotSpot{6, Article, "@Teefau>"},
    EntryHotSpot{7, Article, "@Intaviu>"},  EntryHotSpot{8, Article, "@Fans>"},
    EntryHotSpot{9, Article, "@True>"},     EntryHotSpot{10, Article, "@Poet>"},
    EntryHotSpot{11, Article, "@NWahl>"},   EntryHotSpot{12, Article, "@Buddha>"},
    EntryHotSpot{13, Article, "@Zivi>"},    EntryHotSpot{14, Article, "@Leiden>"},
    EntryHotSpot{15, Article, "@Umbo>"},    EntryHotSpot{16, Article, "@Auszug>"},
};

// For the two picture actions the string is a file name and not an article key. Rows 17-19 stay
// empty, which sets the quit entry apart at y = 435.
constexpr std::array kPage1Right = {
    EntryHotSpot{1, PictureOnScreen, "art.pcx"},
    EntryHotSpot{2, StandAlonePicture, "metall4.pcx"},
    EntryHotSpot{3, StandAlonePicture, "kvwerb2.pcx"},
    EntryHotSpot{8, Article, "@Lexi>"},
    EntryHotSpot{9, Article, "@Sammel>"},
    EntryHotSpot{10, Article, "@ChaVor>"},
    EntryHotSpot{11, Article, "@Charts>"},
    EntryHotSpot{12, Article, "@Platt>"},
    EntryHotSpot{13, Article, "@Anzis>"},
    EntryHotSpot{14, Article, "@Koch>"},
    EntryHotSpot{15, Article, "@WIR>"},
    EntryHotSpot{16, Imprint, "kv9impr.pcx"},
    EntryHotSpot{20, Quit, ""},
};

// The ranges ascend without overlapping, so at most one button matches; the gaps, such as x =
// 66-69, hit nothing.
constexpr std::array kButtons = {
    ButtonHotSpot{1, 65, {3, 184, 64, 206}, ButtonAction::Quit},
    ButtonHotSpot{70, 307, {69, 184, 306, 206}, ButtonAction::PageSwitch},
    ButtonHotSpot{312, 484, {311, 184, 483, 206}, ButtonAction::ChartsVoting},
    ButtonHotSpot{489, 583, {488, 184, 582, 206}, ButtonAction::MusicOff},
    ButtonHotSpot{588, 610, {587, 184, 609, 206}, ButtonAction::Music1},
    ButtonHotSpot{615, 636, {614, 184, 635, 206}, ButtonAction::Music2},
};

}  // namespace

std::span<const EntryHotSpot> EntryHotSpots(int page, int column) {
  // The two arrays differ in length and so in type; the explicit span gives both branches a common
  // type.
  if (page == 0) return column == 0 ? std::span<const EntryHotSpot>(kPage0Left) : kPage0Right;
  if (page == 1) return column == 0 ? std::span<const EntryHotSpot>(kPage1Left) : kPage1Right;
  return {};
}

std::span<const ButtonHotSpot> ButtonHotSpots() { return kButtons; }

// The 5 extra pixels of page 1 also stand in ToggleHighlightBar and KeyboardNavigate, on bases 228
// and 232; all three must change together or bar, pointer and hot spot drift apart. Page 1, row 16
// gives 230 + 160 + 5 = 395.
int16_t EntryTop(int page, int16_t row) { return static_cast<int16_t>(230 + 10 * row + (page == 1 ? 5 : 0)); }

// Looks at y alone; RunColumnEntry has already tested x against the column.
std::optional<EntryHotSpot> FindEntry(int page, int column, int16_t y) {
  for (const EntryHotSpot& entry : EntryHotSpots(page, column)) {
    const int16_t top = EntryTop(page, entry.row);
    // Ten pixel rows, equal to the row spacing, so neighbours touch without overlapping: on page
    // 0, y = 269 is still row 3 and y = 270 is row 4. Enter puts the pointer at top + 2, inside
    // this range.
    if (top <= y && y <= top + 9) return entry;
  }
  return std::nullopt;
}

std::optional<ButtonHotSpot> FindButton(int16_t x) {
  for (const ButtonHotSpot& button : kButtons) {
    if (button.hitX1 <= x && x <= button.hitX2) return button;
  }
  return std::nullopt;
}

}  // namespace kv9::reader::shell
