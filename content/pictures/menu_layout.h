#pragma once
// The menu background's fixed layout: the reader draws on top of it at these
// places and in these colours.

#include <array>
#include <string_view>

namespace kv9::pictures::menu {

struct Button {
  int x1, y1, x2, y2;  // the frame rectangle; its bevel lies two pixels around it
  std::string_view caption;
};

inline constexpr std::array<Button, 6> kButtons = {{
    {3, 184, 64, 206, "Ende"},
    {69, 184, 306, 206, "Seite umblättern"},
    {311, 184, 483, 206, "Charts-Voting"},
    {488, 184, 582, 206, "Musik aus"},
    {587, 184, 609, 206, "1"},
    {614, 184, 635, 206, "2"},
}};

// The area the reader clears and writes the article titles on.
inline constexpr int kTitleX1 = 3, kTitleY1 = 213, kTitleX2 = 636, kTitleY2 = 476;

// Colours with a job in the reader.
inline constexpr int kShadow = 0;     // shadows, dark bevels, bullet shadow
inline constexpr int kHeading = 1;    // headings in the title list
inline constexpr int kBullet = 3;     // bullet pattern
inline constexpr int kEntry = 4;      // entry titles
inline constexpr int kForcedBlack = 5;  // set to black after every load
inline constexpr int kPressed = 7;    // lower edges of a pressed button
inline constexpr int kBar = 11;       // highlight bar: paper XOR entry colour
inline constexpr int kPaper = 15;     // the title area's paper

}  // namespace kv9::pictures::menu
