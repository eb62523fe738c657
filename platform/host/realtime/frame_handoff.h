#pragma once
// Both ends of the frame hand-off (see frame_state.h).


#include "platform/host/render.h"
#include "platform/machine/device_block.h"

namespace kv9::host {

// Program side, at every platform call: hands out a frame when one was asked
// for and a new display frame has begun since the last one. `activity` is the
// machine's count of things done other than polling: while it stands still
// the video state does too, and the comparison with the frame last handed
// out (a quarter megabyte) is skipped. While the presenter is copying the
// last frame out, a request stays open for the next call.
class FramePublisher {
 public:
  void publishIfAsked(pc::DeviceBlock& devices, uint64_t activity);

 private:
  bool matched_ = false;       // the video state matched the frame handed out …
  uint64_t matchedAt_ = 0;       // … at this activity count
  uint32_t matchedSequence_ = 0;  // … with this sequence (another process may hand out frames too)
};

// Presenter side: asks for the next frame; wakes the program when the last
// request is still unanswered.
void requestFrame(pc::DeviceBlock& devices);

// Presenter side: the frame last handed out, read where it lies while the
// program cannot write it: held only if the program is not writing it this
// moment (else look again later), and let go at the end of the scope. A
// frame held makes the program answer a request at a later call.
class HeldFrame {
 public:
  explicit HeldFrame(pc::DeviceBlock& devices);
  ~HeldFrame();
  HeldFrame(const HeldFrame&) = delete;
  HeldFrame& operator=(const HeldFrame&) = delete;

  explicit operator bool() const { return held_; }
  const pc::FrameState& frame() const { return frame_; }
  // The blocks of the frame's video state written since they were last
  // taken, and none from now on: the one presenter takes them with each
  // frame it renders.
  pc::VgaBlocks takeVgaWritten();
  // Counts the frames handed out: a frame is newer when this changed.
  uint32_t sequence() const { return frame_.sequence.load(std::memory_order_relaxed); }

 private:
  pc::FrameState& frame_;
  bool held_ = false;
};

// The phase of whatever blinks on the screen (the text cursor, blinking
// characters): the picture can change without any change in the video state
// only when this changes. 0 when nothing blinks.
int64_t blinkPhase(const pc::VgaState& vga, pc::VideoAdapter adapter, pc::Nanos now);

}  // namespace kv9::host
