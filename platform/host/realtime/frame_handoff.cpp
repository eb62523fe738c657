#include "platform/host/realtime/frame_handoff.h"

#include <memory>

#include "platform/host/realtime/wake.h"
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

}  // namespace

void publishFrameIfAsked(pc::DeviceBlock& d) {
  pc::FrameState& f = d.frame;
  if (f.requested.load(std::memory_order_acquire) == 0) return;
  const int64_t displayFrame = currentDisplayFrame(d);
  if (displayFrame == f.displayFrame) return;
  const uint32_t seq = f.sequence.load(std::memory_order_relaxed);
  f.sequence.store(seq + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  f.vga = d.vga;
  f.hercules = d.hercules;
  f.mouse = d.input.mouse;
  f.time = d.clock.now;
  f.displayFrame = displayFrame;
  std::atomic_thread_fence(std::memory_order_release);
  f.sequence.store(seq + 2, std::memory_order_release);
  f.requested.store(0, std::memory_order_release);
}

void requestFrame(pc::DeviceBlock& d) {
  if (d.frame.requested.exchange(1, std::memory_order_acq_rel) == 0) wakeAll(d.wake);
}

bool takeFrame(pc::DeviceBlock& d, uint32_t& lastSequence, ShownFrame& out) {
  const pc::FrameState& f = d.frame;
  const uint32_t before = f.sequence.load(std::memory_order_acquire);
  if ((before & 1) != 0 || before == lastSequence) return false;
  // The copies are large; keep them off the stack.
  auto vga = std::make_unique<pc::VgaState>(f.vga);
  auto hercules = std::make_unique<pc::HerculesState>(f.hercules);
  const pc::MouseState mouse = f.mouse;
  const pc::Nanos time = f.time;
  std::atomic_thread_fence(std::memory_order_acquire);
  if (f.sequence.load(std::memory_order_acquire) != before) return false;  // written meanwhile: next time
  lastSequence = before;
  out.frame = render(*vga, *hercules, d.profile.video, time);
  out.mouse = mouse;
  return true;
}

}  // namespace kv9::host
