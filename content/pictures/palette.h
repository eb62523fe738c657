#pragma once
// A picture's palette: 16 or 256 colours with 8-bit components. The loaders
// shift each component right by 2 for the 6-bit DAC, so every component is
// kept a multiple of 4 and nothing is lost on the way to the screen.

#include <array>
#include <cstdint>
#include <span>

namespace kv9::pictures {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Snaps each component down to a multiple of 4.
constexpr Rgb dacRgb(int r, int g, int b) {
  auto snap = [](int v) { return static_cast<uint8_t>((v < 0 ? 0 : v > 255 ? 255 : v) & 0xFC); };
  return {snap(r), snap(g), snap(b)};
}

// Linear mix of two colours, t in [0, 1], snapped for the DAC.
Rgb mix(Rgb a, Rgb b, double t);

class Palette {
 public:
  explicit Palette(int size = 256) : size_(size < 1 ? 1 : size > 256 ? 256 : size) {}

  int size() const { return size_; }
  Rgb operator[](int index) const { return valid(index) ? colours_[static_cast<size_t>(index)] : Rgb{}; }
  void set(int index, Rgb c) {
    if (valid(index)) colours_[static_cast<size_t>(index)] = dacRgb(c.r, c.g, c.b);
  }
  // Keeps the components as they are: for colours read back from a file.
  void setExact(int index, Rgb c) {
    if (valid(index)) colours_[static_cast<size_t>(index)] = c;
  }
  // Fills entries first..last with a linear ramp from `from` to `to`.
  void ramp(int first, int last, Rgb from, Rgb to);
  std::span<const Rgb> colours() const { return std::span(colours_).first(static_cast<size_t>(size_)); }

 private:
  bool valid(int index) const { return index >= 0 && index < size_; }
  int size_;
  std::array<Rgb, 256> colours_{};
};

// Perceived brightness 0-255 (0.30 R + 0.58 G + 0.11 B), as a monochrome card sees it.
double brightness(Rgb c);

}  // namespace kv9::pictures
