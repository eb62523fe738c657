#pragma once
// Sleeping until something arrives for the running program, across threads
// and processes: a futex on a word in the shared device block.

#include <atomic>
#include <cstdint>

#include "platform/machine/types.h"

namespace kv9::host {

// Wakes every thread (of any process) waiting on `word`.
void wakeAll(std::atomic<uint32_t>& word);
// Sleeps while `word` still holds `seen`, at most `timeout`.
void waitFor(std::atomic<uint32_t>& word, uint32_t seen, pc::Nanos timeout);

// CLOCK_MONOTONIC in nanoseconds.
int64_t monotonicNanos();

}  // namespace kv9::host
