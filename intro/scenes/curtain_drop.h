#pragma once
// Scene 4's close: the picture is pulled downwards in 198 steps, a band of
// rows moving one row down per frame. Mode 13h with the picture on screen.

namespace kv9::intro::scenes {

// Uses block slot 1; no key test.
void CurtainDrop();

}  // namespace kv9::intro::scenes
