#pragma once
// A glint on polished metal: a four-pointed star with a bright core.

#include "content/pictures/canvas.h"

namespace kv9::pictures {

// Arms of `arm` pixels; the inner third and the core in `core`, the rest in
// `glow`, the diagonal corners around the core in `glow` too.
void sparkle(Canvas& canvas, int x, int y, int arm, int core, int glow);

}  // namespace kv9::pictures
