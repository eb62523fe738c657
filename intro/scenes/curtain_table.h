#pragma once
// The curtain's band edges: for step i the band of rows i + 1 to t[i] + 1
// moves one row down. The edge swings along a sine whose amplitude shrinks
// by one row every second step, so the picture settles as it falls.

#include <array>
#include <cstdint>

namespace kv9::intro::scenes {

using CurtainTableValues = std::array<int16_t, 201>;

// t[i] = Round((100 - h)·sin(i + 1)) + i + 100 - h, h = i div 2, halves
// away from zero; every value lies in i..201.
CurtainTableValues CurtainTable();

}  // namespace kv9::intro::scenes
