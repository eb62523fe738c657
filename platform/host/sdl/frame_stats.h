#pragma once
// What the window shows over a run, for the benchmarks: how many frames it
// presented, how many display frames of the machine it never showed, and
// how evenly the frames came. Printed at the end when KV9_FRAME_STATS is set.

#include <cstdint>

namespace kv9::host {

class FrameStats {
 public:
  // A frame from display frame `machineFrame` of the machine went to the
  // window at `wallNanos`. `epoch` counts the machine's frames anew when it
  // changes (a mode set restarts the display's timing).
  void presented(int64_t machineFrame, int64_t wallNanos, int64_t epoch);
  // A look at the machine found nothing new to show: the next frame shown
  // starts a new run of intervals (a still screen is not a late frame).
  void unchanged() { broken_ = true; }
  // One line on stderr: frames per second, machine frames skipped, out of order, jitter.
  void print() const;

 private:
  int64_t count_ = 0;
  int64_t firstWall_ = 0, lastWall_ = 0;  // ns
  int64_t lastFrame_ = 0;
  int64_t epoch_ = 0;
  bool broken_ = false;     // the intervals run anew from the next frame
  int64_t skipped_ = 0;     // machine frames between two presented ones
  int64_t backwards_ = 0;   // a frame older than the one before it
  int64_t intervals_ = 0;   // between frames of one run
  double seconds_ = 0;      // of the runs before the current one
  double sum_ = 0, sumSquares_ = 0;  // of the intervals between presents, ms
};

}  // namespace kv9::host
