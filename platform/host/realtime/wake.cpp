/*
 * Lets threads in different processes sleep on a shared 32-bit word and be woken through raw futex
 * calls.
 */
#include "platform/host/realtime/wake.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace kv9::host {

void wakeAll(std::atomic<uint32_t>& word) {
  // Changing the word before the wake stops a waiter with the old value from sleeping through it,
  // since FUTEX_WAIT returns at once on a mismatch.
  word.fetch_add(1, std::memory_order_release);
  // The block is a shared mapping, so the futex must not be process-private.
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}

void waitFor(std::atomic<uint32_t>& word, uint32_t seen, pc::Nanos timeout) {
  if (timeout <= 0) return;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(timeout / pc::kSecond);
  ts.tv_nsec = static_cast<long>(timeout % pc::kSecond);
  // The result is ignored: a signal, a mismatch, a wake or the timeout all return alike, so
  // callers must check their condition again.
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT, seen, &ts, nullptr, 0);
}

int64_t monotonicNanos() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * pc::kSecond + ts.tv_nsec;
}

}  // namespace kv9::host
