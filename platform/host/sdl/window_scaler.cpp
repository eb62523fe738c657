#include "platform/host/sdl/window_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/host/same_bytes.h"

namespace kv9::host {
namespace {

// Blends two pixels byte lane by byte lane: (a·(256−w) + b·w) / 256. Every
// channel of a 32-bit window pixel sits in a byte of its own, whatever the
// order, so the lanes never mix.
uint32_t blend(uint32_t a, uint32_t b, int weight) {
  const auto w = static_cast<uint32_t>(weight);
  const uint32_t lo = ((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8;
  const uint32_t hi = (((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) >> 8;
  return (lo & 0x00FF00FFu) | ((hi & 0x00FF00FFu) << 8);
}

bool sameGeometry(const PixelTarget& a, const PixelTarget& b) {
  return a.pixels == b.pixels && a.pitch == b.pitch && a.width == b.width && a.height == b.height &&
         a.redShift == b.redShift && a.greenShift == b.greenShift && a.blueShift == b.blueShift;
}

// Row `y` of the target, as pixels.
uint32_t* windowRow(const PixelTarget& t, int y) {
  return reinterpret_cast<uint32_t*>(t.pixels + static_cast<ptrdiff_t>(y) * t.pitch);
}

// Frame pixels [x0, x1) of a row, each blended down (between rows a and b)
// and stored `F` times side by side from out[x0 · F]: a fixed count the
// compiler writes as a few wide stores.
template <int F>
void repeatPixels(uint32_t* out, const uint32_t* a, const uint32_t* b, int weight, int x0, int x1) {
  if (weight == 0) {
    for (int x = x0; x < x1; ++x) std::fill_n(out + x * F, F, a[x]);
  } else {
    for (int x = x0; x < x1; ++x) std::fill_n(out + x * F, F, blend(a[x], b[x], weight));
  }
}

// Target columns [from, to) of one row, where each frame pixel covers
// `factor` columns: the frame pixels cut at either end one by one, those in
// between whole.
void repeatAcross(uint32_t* out, const uint32_t* a, const uint32_t* b, int weight, int factor, int from, int to) {
  const auto pixel = [&](int x) { return weight == 0 ? a[x] : blend(a[x], b[x], weight); };
  int x0 = from / factor;
  const int x1 = to / factor;
  if (x0 * factor < from) {
    std::fill(out + from, out + std::min(x0 * factor + factor, to), pixel(x0));
    ++x0;
  }
  if (x0 < x1) {
    switch (factor) {
      case 1: repeatPixels<1>(out, a, b, weight, x0, x1); break;
      case 2: repeatPixels<2>(out, a, b, weight, x0, x1); break;
      case 3: repeatPixels<3>(out, a, b, weight, x0, x1); break;
      case 4: repeatPixels<4>(out, a, b, weight, x0, x1); break;
      case 5: repeatPixels<5>(out, a, b, weight, x0, x1); break;
      case 6: repeatPixels<6>(out, a, b, weight, x0, x1); break;
      default:
        for (int x = x0; x < x1; ++x) std::fill_n(out + x * factor, factor, pixel(x));
        break;
    }
  }
  if (x1 >= x0 && x1 * factor < to) std::fill(out + x1 * factor, out + to, pixel(x1));
}

}  // namespace

std::vector<WindowScaler::Tap> WindowScaler::taps(int frameSize, int factor, int targetSize) {
  // The enlarged image has frameSize · factor pixels; each target pixel takes
  // the two of them around its centre, as a bilinear filter does.
  const int enlarged = frameSize * factor;
  std::vector<Tap> out(static_cast<size_t>(std::max(0, targetSize)));
  for (int o = 0; o < targetSize; ++o) {
    const double u = std::max(0.0, (o + 0.5) * enlarged / targetSize - 0.5);
    const int i0 = std::min(static_cast<int>(u), enlarged - 1);
    const int i1 = std::min(i0 + 1, enlarged - 1);
    Tap& t = out[static_cast<size_t>(o)];
    t.first = i0 / factor;
    t.second = i1 / factor;
    t.weight = t.first == t.second ? 0 : static_cast<int>(std::lround((u - i0) * 256));
    if (t.weight == 0) t.second = t.first;
  }
  return out;
}

void WindowScaler::rebuild(int width, int height, const Placement& placement, const PixelTarget& target) {
  frameW_ = width;
  frameH_ = height;
  placement_ = placement;
  target_ = target;
  columns_ = taps(width, placement.factorX, placement.target.w);
  rows_ = taps(height, placement.factorY, placement.target.h);
  wholeAcross_ = placement.target.w == width * placement.factorX;
  columnFrom_.clear();
  columnTo_.clear();
  for (int x = 0; x < width; ++x) {
    const Span columns = reach(columns_, x, x + 1);
    columnFrom_.push_back(columns.from);
    columnTo_.push_back(columns.to);
  }
  rowFrom_.clear();
  rowTo_.clear();
  for (int y = 0; y < height; ++y) {
    const Span rows = reach(rows_, y, y + 1);
    rowFrom_.push_back(rows.from);
    rowTo_.push_back(rows.to);
  }
  packed_.assign(static_cast<size_t>(height) * static_cast<size_t>(width), 0);
  last_.clear();
  valid_ = true;
}

WindowScaler::Span WindowScaler::reach(const std::vector<Tap>& taps, int from, int to) {
  // The target pixels that take a frame pixel in [from, to): one further on
  // either side where the smooth step blends it in.
  const auto begin = std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.second < from; });
  const auto end = std::partition_point(begin, taps.end(), [&](const Tap& t) { return t.first < to; });
  return Span{static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin())};
}

void WindowScaler::runsIn(std::span<const uint8_t> rgb, int y, int from, int to, std::vector<Run>& runs) const {
  // Pieces that differ (chunks of kChunk columns, cut to [from, to)),
  // neighbouring ones joined into one run, cut at its ends to the first and
  // last pixel that differ.
  const size_t rowBytes = static_cast<size_t>(frameW_) * 3;
  const uint8_t* now = rgb.data() + static_cast<size_t>(y) * rowBytes;
  const uint8_t* before = last_.data() + static_cast<size_t>(y) * rowBytes;
  const auto pixelDiffers = [&](int x) { return !sameBytes<3>(now + x * 3, before + x * 3); };
  const auto pieceDiffers = [&](int a, int b) {
    const auto at = static_cast<size_t>(a) * 3;
    if (b - a == kChunk) return !sameBytes<kChunk * 3>(now + at, before + at);
    return !sameBytes(now + at, before + at, static_cast<size_t>(b - a) * 3);
  };
  const auto close = [&](int first, int end) {
    while (!pixelDiffers(first)) ++first;
    while (!pixelDiffers(end - 1)) --end;
    runs.push_back(Run{y, first, end, columnFrom_[static_cast<size_t>(first)], columnTo_[static_cast<size_t>(end - 1)]});
  };
  int open = -1;
  for (int a = from; a < to;) {
    const int b = std::min(to, (a / kChunk + 1) * kChunk);
    if (pieceDiffers(a, b)) {
      if (open < 0) open = a;
    } else if (open >= 0) {
      close(open, a);
      open = -1;
    }
    a = b;
  }
  if (open >= 0) close(open, to);
}

void WindowScaler::changedRuns(std::span<const uint8_t> rgb, bool whole, const FrameChanges* known,
                               std::vector<Run>& runs) const {
  const size_t rowBytes = static_cast<size_t>(frameW_) * 3;
  const std::vector<int>* rows = whole || !known ? nullptr : &known->rows;
  // The spans within the rows, when they come with them.
  const bool spans = rows && known->spanStart.size() == rows->size() + 1;
  const int count = rows ? static_cast<int>(rows->size()) : frameH_;
  for (int i = 0; i < count; ++i) {
    const int y = rows ? (*rows)[static_cast<size_t>(i)] : i;
    if (y < 0 || y >= frameH_) continue;
    if (whole) {
      runs.push_back(Run{y, 0, frameW_, columnFrom_.front(), columnTo_.back()});
      continue;
    }
    if (spans) {
      const size_t end = std::min(known->spanStart[static_cast<size_t>(i) + 1], known->spans.size());
      for (size_t s = known->spanStart[static_cast<size_t>(i)]; s < end; ++s) {
        const FrameChanges::Span& span = known->spans[s];
        runsIn(rgb, y, std::max(span.from, 0), std::min(span.to, frameW_), runs);
      }
      continue;
    }
    const size_t at = static_cast<size_t>(y) * rowBytes;
    if (std::memcmp(rgb.data() + at, last_.data() + at, rowBytes) == 0) continue;
    runsIn(rgb, y, 0, frameW_, runs);
  }
}

void WindowScaler::clearOutside(const PixelTarget& t) const {
  const Rect& r = placement_.target;
  for (int y = 0; y < t.height; ++y) {
    uint32_t* row = windowRow(t, y);
    if (y < r.y || y >= r.y + r.h) {
      std::fill(row, row + t.width, 0u);
      continue;
    }
    std::fill(row, row + std::clamp(r.x, 0, t.width), 0u);
    std::fill(row + std::clamp(r.x + r.w, 0, t.width), row + t.width, 0u);
  }
}

void WindowScaler::pack(std::span<const uint8_t> rgb, const Run& run) {
  const PixelTarget& t = target_;
  const uint8_t* from = rgb.data() + (static_cast<size_t>(run.row) * static_cast<size_t>(frameW_) + static_cast<size_t>(run.frameFrom)) * 3;
  uint32_t* to = packed_.data() + static_cast<size_t>(run.row) * static_cast<size_t>(frameW_);
  for (int x = run.frameFrom; x < run.frameTo; ++x, from += 3) {
    to[x] = uint32_t{from[0]} << t.redShift | uint32_t{from[1]} << t.greenShift | uint32_t{from[2]} << t.blueShift;
  }
}

template <int F>
void WindowScaler::writeRepeated(const Run& run, const PixelTarget& target, int top, int bottom) const {
  const Rect& r = placement_.target;
  const size_t stride = static_cast<size_t>(frameW_);
  for (int oy = top; oy < bottom; ++oy) {
    const Tap& down = rows_[static_cast<size_t>(oy)];
    const uint32_t* a = packed_.data() + static_cast<size_t>(down.first) * stride;
    const uint32_t* b = packed_.data() + static_cast<size_t>(down.second) * stride;
    repeatPixels<F>(windowRow(target, r.y + oy) + r.x, a, b, down.weight, run.frameFrom, run.frameTo);
  }
}

void WindowScaler::write(const Run& run, const PixelTarget& target) const {
  // Each target pixel from its one or two frame columns in its one or two
  // frame rows, clipped to the window.
  const Rect& r = placement_.target;
  const int from = std::max(run.from, std::max(0, -r.x)), to = std::min(run.to, std::min(r.w, target.width - r.x));
  const int top = std::max(rowFrom_[static_cast<size_t>(run.row)], std::max(0, -r.y));
  const int bottom = std::min(rowTo_[static_cast<size_t>(run.row)], std::min(r.h, target.height - r.y));
  if (from >= to) return;
  // The window's lines about to be written are asked for all at once, so
  // that their misses overlap: the window is far larger than the caches,
  // so they are seldom still in them.
  for (int oy = top; oy < bottom; ++oy) {
    const uint32_t* out = windowRow(target, r.y + oy) + r.x;
    __builtin_prefetch(out + from, 1);
    __builtin_prefetch(out + to - 1, 1);
  }
  const size_t stride = static_cast<size_t>(frameW_);
  if (wholeAcross_) {
    // Each frame pixel is factorX target pixels side by side: worked out
    // once, then repeated; whole frame pixels (unclipped) in a loop made
    // for the factor.
    if (from == run.from && to == run.to) {
      switch (placement_.factorX) {
        case 1: return writeRepeated<1>(run, target, top, bottom);
        case 2: return writeRepeated<2>(run, target, top, bottom);
        case 3: return writeRepeated<3>(run, target, top, bottom);
        case 4: return writeRepeated<4>(run, target, top, bottom);
        case 5: return writeRepeated<5>(run, target, top, bottom);
        case 6: return writeRepeated<6>(run, target, top, bottom);
        default: break;
      }
    }
    for (int oy = top; oy < bottom; ++oy) {
      const Tap& down = rows_[static_cast<size_t>(oy)];
      const uint32_t* a = packed_.data() + static_cast<size_t>(down.first) * stride;
      const uint32_t* b = packed_.data() + static_cast<size_t>(down.second) * stride;
      repeatAcross(windowRow(target, r.y + oy) + r.x, a, b, down.weight, placement_.factorX, from, to);
    }
    return;
  }
  const auto across = [&](const uint32_t* row, const Tap& c) {
    return c.weight == 0 ? row[c.first] : blend(row[c.first], row[c.second], c.weight);
  };
  for (int oy = top; oy < bottom; ++oy) {
    const Tap& down = rows_[static_cast<size_t>(oy)];
    const uint32_t* a = packed_.data() + static_cast<size_t>(down.first) * stride;
    const uint32_t* b = packed_.data() + static_cast<size_t>(down.second) * stride;
    uint32_t* out = windowRow(target, r.y + oy) + r.x;
    if (down.weight == 0) {
      for (int ox = from; ox < to; ++ox) out[ox] = across(a, columns_[static_cast<size_t>(ox)]);
    } else {
      for (int ox = from; ox < to; ++ox) {
        const Tap& c = columns_[static_cast<size_t>(ox)];
        out[ox] = blend(across(a, c), across(b, c), down.weight);
      }
    }
  }
}

std::vector<Rect> WindowScaler::draw(int width, int height, std::span<const uint8_t> rgb, const Placement& placement,
                                     const PixelTarget& target, const FrameChanges* changes) {
  const size_t frameBytes = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 3;
  if (width <= 0 || height <= 0 || rgb.size() < frameBytes || !target.pixels || target.width <= 0 ||
      target.height <= 0 || target.pitch < target.width * 4) {
    return {};
  }
  const bool whole = !valid_ || width != frameW_ || height != frameH_ || placement.factorX != placement_.factorX ||
                     placement.factorY != placement_.factorY || !(placement.target == placement_.target) ||
                     !sameGeometry(target, target_) || last_.size() != frameBytes;
  if (whole) {
    rebuild(width, height, placement, target);
    clearOutside(target);
  }

  // What changed, in window pixels at the frame's own size.
  // Rows the frame's maker says did not change are not looked at, when the
  // frame it compared with is the one drawn last.
  const bool known = changes && !changes->all && drawnFrame_ != 0 && changes->frame == drawnFrame_ + 1;
  drawnFrame_ = changes ? changes->frame : 0;
  std::vector<Run>& runs = runs_;
  runs.clear();
  changedRuns(rgb, whole, known ? changes : nullptr, runs);
  for (const Run& run : runs) pack(rgb, run);
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  if (whole) {
    last_.assign(rgb.begin(), rgb.begin() + static_cast<ptrdiff_t>(frameBytes));
  } else {
    // Every pixel that differs lies in a run.
    for (const Run& run : runs) {
      const size_t at = static_cast<size_t>(run.row) * rowBytes + static_cast<size_t>(run.frameFrom) * 3;
      std::memcpy(last_.data() + at, rgb.data() + at, static_cast<size_t>(run.frameTo - run.frameFrom) * 3);
    }
  }

  const Rect& r = placement_.target;
  const int visibleFromX = std::max(0, -r.x), visibleToX = std::min(r.w, target.width - r.x);
  const int visibleFromY = std::max(0, -r.y), visibleToY = std::min(r.h, target.height - r.y);
  for (const Run& run : runs) write(run, target);
  if (whole) return {Rect{0, 0, target.width, target.height}};

  // The window parts drawn: a rectangle per run, or, when there are very
  // many, a band per stretch of rows with a change (the display then takes
  // some unchanged pixels too, in far fewer pieces).
  std::vector<Rect> drawn;
  for (const Run& run : runs) {
    const int from = std::max(run.from, visibleFromX), to = std::min(run.to, visibleToX);
    const int top = std::max(rowFrom_[static_cast<size_t>(run.row)], visibleFromY);
    const int bottom = std::min(rowTo_[static_cast<size_t>(run.row)], visibleToY);
    if (from < to && top < bottom) drawn.push_back(Rect{r.x + from, r.y + top, to - from, bottom - top});
  }
  if (drawn.size() <= kMostRects) return drawn;
  std::vector<Rect> bands;
  for (const Rect& d : drawn) {
    Rect& last = bands.empty() ? bands.emplace_back(d) : bands.back();
    if (d.y <= last.y + last.h) {
      const int left = std::min(last.x, d.x), right = std::max(last.x + last.w, d.x + d.w);
      const int bottom = std::max(last.y + last.h, d.y + d.h);
      last = Rect{left, last.y, right - left, bottom - last.y};
    } else {
      bands.push_back(d);
    }
  }
  return bands;
}

}  // namespace kv9::host
