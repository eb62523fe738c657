#include "platform/host/realtime/frame_handoff.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>

#include "platform/host/realtime/wake.h"
#include "platform/host/same_bytes.h"
#include "platform/machine/vga.h"
#include "platform/machine/vga_timing.h"

namespace kv9::host {
namespace {

// The display frame the beam is in now: a new one begins at every vertical retrace.
int64_t currentDisplayFrame(const pc::DeviceBlock& d) {
  const pc::Nanos now = d.clock.now;
  if (d.profile.video == pc::VideoAdapter::Hercules) {
    constexpr pc::Nanos kHerculesFrame = pc::kSecond / 50;
    return (now - d.hercules.timingAnchor) / kHerculesFrame;
  }
  return pc::rasterPosition(pc::vgaTiming(d.vga), d.vga.timingAnchor, now).frame;
}

// Copies `from` over `to` block by block, only where they differ; whether
// any did. The frame's memory stays untouched where the screen did not
// change, and so in the presenter's cache. Spans of 512 bytes are compared
// first (most of the memory is the same, and a long compare is fast); in a
// span that differs, each of its blocks is compared and copied on its own,
// so that the marks in `written`, if given, say which 64 bytes changed: a
// star that moves marks one block of one plane, not eight. A block
// is marked before it is copied (a process that dies while it copies
// leaves no block changed unmarked).
template <typename T>
bool copyDifferences(T& to, const T& from, pc::VgaBlocks* written = nullptr) {
  static_assert(std::is_trivially_copyable_v<T>);
  constexpr size_t kSpan = 512;
  constexpr size_t kBlock = pc::VgaBlocks::kBlock;
  static_assert(kSpan % kBlock == 0);
  auto* out = reinterpret_cast<uint8_t*>(&to);
  const auto* in = reinterpret_cast<const uint8_t*>(&from);
  bool differed = false;
  for (size_t span = 0; span < sizeof(T); span += kSpan) {
    const size_t spanEnd = std::min(span + kSpan, sizeof(T));
    if (std::memcmp(out + span, in + span, spanEnd - span) == 0) continue;
    differed = true;
    for (size_t at = span; at < spanEnd; at += kBlock) {
      const size_t n = std::min(kBlock, spanEnd - at);
      if (sameBytes(out + at, in + at, n)) continue;
      if (written) written->mark(at / kBlock);
      std::memcpy(out + at, in + at, n);
    }
  }
  return differed;
}

bool samePointer(const pc::FrameState& f, const pc::DeviceBlock& d) {
  const pc::MouseState& m = d.input.mouse;
  return f.mouse.x == m.x && f.mouse.y == m.y && f.mouse.visible() == m.visible() && f.mouse.mode == m.mode &&
         f.mouse.positionSerial == m.positionSerial;
}

// Takes the frame's lock if it is free, without waiting. A lock left behind by
// a process that died while it copied is taken over: the sequence was not
// bumped, so the half-written frame is never taken for a new one.
bool tryLockFrame(pc::FrameState& f) {
  const auto self = static_cast<uint32_t>(getpid());
  uint32_t held = 0;
  if (f.holder.compare_exchange_strong(held, self, std::memory_order_acquire)) return true;
  if (held == self || kill(static_cast<pid_t>(held), 0) == 0 || errno != ESRCH) return false;
  return f.holder.compare_exchange_strong(held, self, std::memory_order_acquire);
}

void unlockFrame(pc::FrameState& f) { f.holder.store(0, std::memory_order_release); }

}  // namespace

void FramePublisher::publishIfAsked(pc::DeviceBlock& d, uint64_t activity) {
  pc::FrameState& f = d.frame;
  if (f.requested.load(std::memory_order_acquire) == 0) return;
  const int64_t displayFrame = currentDisplayFrame(d);
  if (displayFrame == f.displayFrame) return;
  // An unchanged screen is not handed out again: the presenter keeps its copy.
  // Only this side writes the frame, so it reads it without the lock.
  const uint32_t handedOut = f.sequence.load(std::memory_order_relaxed);
  const bool stillSame = handedOut != 0 && matched_ && matchedAt_ == activity && matchedSequence_ == handedOut;
  const bool pointerSame = handedOut != 0 && samePointer(f, d);
  bool changed = false;
  if (!stillSame || !pointerSame) {
    // The presenter is looking at the last frame: this request is answered at the next call.
    if (!tryLockFrame(f)) return;
    // Only the adapter's own state is shown: the other one (a quarter
    // megabyte, or 64 KiB) is not compared at every frame for nothing.
    const bool video = d.profile.video == pc::VideoAdapter::Hercules
                           ? copyDifferences(f.hercules, d.hercules)
                           : copyDifferences(f.vga, d.vga, &f.vgaWritten);
    changed = handedOut == 0 || video || !pointerSame;
    if (changed) {
      f.mouse = d.input.mouse;
      f.time = d.clock.now;
      f.sequence.store(handedOut + 1, std::memory_order_relaxed);
    }
    unlockFrame(f);
  }
  f.displayFrame = displayFrame;
  f.answeredAt.store(d.clock.now, std::memory_order_release);
  f.requested.store(0, std::memory_order_release);
  matched_ = true;
  matchedAt_ = activity;
  matchedSequence_ = f.sequence.load(std::memory_order_relaxed);
}

void requestFrame(pc::DeviceBlock& d) {
  // A program that runs answers at its next platform call, at the latest at
  // its next retrace or timer tick: no need to wake it. Only a request still
  // unanswered a look later wakes it (a program asleep in a long wait).
  if (d.frame.requested.exchange(1, std::memory_order_acq_rel) != 0) wakeAll(d.wake);
}

HeldFrame::HeldFrame(pc::DeviceBlock& d) : frame_(d.frame), held_(tryLockFrame(d.frame)) {}

pc::VgaBlocks HeldFrame::takeVgaWritten() {
  if (!held_) {
    pc::VgaBlocks all;
    all.bits.fill(~uint64_t{0});
    return all;
  }
  const pc::VgaBlocks written = frame_.vgaWritten;
  frame_.vgaWritten = pc::VgaBlocks{};
  return written;
}

HeldFrame::~HeldFrame() {
  if (held_) unlockFrame(frame_);
}

int64_t blinkPhase(const pc::VgaState& s, pc::VideoAdapter adapter, pc::Nanos now) {
  if (adapter == pc::VideoAdapter::Hercules) return 0;
  if ((s.attribute[pc::attr::kModeControl] & 0x01) != 0) return 0;  // graphics: nothing blinks
  const int64_t frame = pc::rasterPosition(pc::vgaTiming(s), s.timingAnchor, now).frame;
  if ((s.crtc[pc::crtc::kCursorStart] & 0x20) == 0) return 1 + frame / 8;  // the cursor blinks every 8 frames
  if ((s.attribute[pc::attr::kModeControl] & 0x08) != 0) {
    // Characters with attribute bit 7 blink every 16 frames.
    for (size_t i = 0; i < 0x8000; ++i) {
      if (s.planes[1][i] & 0x80) return 1 + frame / 16;
    }
  }
  return 0;
}

}  // namespace kv9::host
