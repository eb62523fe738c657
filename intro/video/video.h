#pragma once
// The intro's VGA layer as a whole.

#include "intro/video/block_slots.h"
#include "intro/video/dac.h"
#include "intro/video/modes.h"
#include "intro/video/pixels.h"
#include "intro/video/planar_sprite.h"
