/*
 * Gathers running totals on how evenly frames reach the screen and prints them as rate, skips and
 * jitter, without storing single frames.
 */
#include "platform/host/sdl/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kv9::host {

void FrameStats::presented(int64_t machineFrame, int64_t wallNanos, int64_t epoch) {
  // After a break or a new epoch the finished stretch is added to the time and a new one begins,
  // so the gap counts as neither interval nor skip.
  if (count_ > 0 && (broken_ || epoch != epoch_)) {
    seconds_ += static_cast<double>(lastWall_ - firstWall_) / 1e9;
    firstWall_ = wallNanos;
  } else if (count_ > 0) {
    // Going from machine frame 10 to 13 counts two skipped; a repeated number counts as out of
    // order.
    ++intervals_;
    if (machineFrame <= lastFrame_) ++backwards_;
    else skipped_ += machineFrame - lastFrame_ - 1;
    const double interval = static_cast<double>(wallNanos - lastWall_) / 1e6;
    sum_ += interval;
    sumSquares_ += interval * interval;
  } else {
    firstWall_ = wallNanos;
  }
  ++count_;
  broken_ = false;
  epoch_ = epoch;
  lastWall_ = wallNanos;
  lastFrame_ = machineFrame;
}

void FrameStats::print() const {
  // Adds the stretch still open, which presented has not yet moved into the total.
  const double seconds = seconds_ + static_cast<double>(lastWall_ - firstWall_) / 1e9;
  const double intervals = static_cast<double>(std::max<int64_t>(intervals_, 1));
  const double mean = sum_ / intervals;
  // Standard deviation from the sums: 16 and 18 ms give 290 - 289, so 1 ms. Rounding could make
  // the difference slightly negative, hence the floor.
  const double jitter = std::sqrt(std::max(0.0, sumSquares_ / intervals - mean * mean));
  std::fprintf(stderr,
               "frames: %.1f presented per second, %lld machine frames skipped, %lld out of order, "
               "interval %.2f ms +- %.2f ms\n",
               seconds > 0 ? static_cast<double>(intervals_) / seconds : 0.0, static_cast<long long>(skipped_),
               static_cast<long long>(backwards_), mean, jitter);
}

}  // namespace kv9::host
