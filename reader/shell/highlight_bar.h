#pragma once
// The keyboard highlight bar, laid over the selected entry's title with
// exclusive-or lines, and the page switch that moves it to the first entry.

namespace kv9::reader::menu {

// Draws the bar at MenuRow, MenuColumn on MenuPage; a second call erases it.
void ToggleHighlightBar();
// Shows the other page with the bar on its first entry of the left column.
void SwitchMenuPage();

}  // namespace kv9::reader::menu
