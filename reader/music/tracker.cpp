/*
 * Plays a loaded module one tick at a time. RunTick counts Engine.tickCountdown down; when it
 * reaches 0 RunRow decodes one note for each channel at Engine.notePointer, and on the ticks
 * between TickEffect slides pitch and volume. A row effect that leaves the pattern only sets
 * notePosition to a value from kPatternEnd up, and RunRow acts on that once the row is over.
 * Engine and Channels carry everything from tick to tick, so EnterSongPosition has to have set a
 * pattern pointer before the first row.
 */
#include "reader/music/tracker.h"

#include <algorithm>

#include "reader/music/engine_state.h"
#include "reader/music/module_tables.h"

namespace kv9::reader::music {
namespace {

constexpr uint16_t kPatternEnd = 1023;  // note position after the last note
constexpr uint16_t kJumped = 1024;      // note position after a position jump
constexpr uint32_t kNoteBytes = formats::kNoteBytes;
constexpr int kHighestPeriod = formats::kHighestPeriod;
constexpr int kLowestPeriod = formats::kLowestPeriod;
constexpr uint8_t kFullVolume = 64;

bool Playable(uint16_t position) {
  // Positions count from 1. A SongLength of 0 or above kOrderEntries is replaced by the whole
  // order list.
  const uint16_t last = SongLength >= 1 && SongLength <= kOrderEntries ? SongLength : kOrderEntries;
  if (position < 1 || position > last) return false;
  const uint8_t pattern = OrderList[position];
  return pattern < kPatternSlots && !PatternTable[pattern].isNull();
}

void StartSample(ChannelState& c, const Sample& sample) {
  c.end = sample.size;
  c.loopStart = sample.loopStart;
  c.loopEnd = sample.loopEnd;
  c.data = sample.data;
  c.position = 0;
}

void RowEffect(ChannelState& c) {
  switch (c.effect) {
    case 0xC:
      c.volume = c.instrumentVolume = std::min(c.parameter, kFullVolume);
      break;
    case 0xF:
      // The countdown is set too, so the new speed counts from this row. Parameter 0 is ignored: a
      // countdown of 0 would wrap to 255 in RunTick.
      if (c.parameter != 0) Engine.speed = Engine.tickCountdown = c.parameter;
      break;
    case 0xD:
      Engine.notePosition = kPatternEnd;
      break;
    case 0xB:
      // RunRow adds 1 when it leaves the pattern, so parameter 4 goes on at position 5.
      Engine.songPosition = c.parameter;
      Engine.notePosition = kJumped;
      break;
    default:
      break;
  }
}

void ReadNote(ChannelState& c, std::span<const uint8_t, kNoteBytes> bytes) {
  const formats::Note note = formats::decodeNote(bytes);
  const uint16_t period = note.period;
  const uint8_t number = note.sample;
  if (period != 0) {
    c.period = period;
    c.step = StepFor(period);
    c.fraction = 0;
    if (number != 0) {
      c.sampleNumber = number;
      c.volume = c.instrumentVolume = SampleInfo[number].volume;
      StartSample(c, SampleInfo[number]);
    } else if (c.sampleNumber != 0) {
      StartSample(c, SampleInfo[c.sampleNumber]);  // the volume stays
    }
  } else if (number != 0) {
    // Takes effect at the next note without a sample number.
    c.sampleNumber = number;
    // This is the volume of the last sample start or volume effect, not that of the new number's
    // sample; it undoes slides.
    c.volume = c.instrumentVolume;
  }
  c.effect = note.effect;
  c.parameter = note.parameter;
  // Comes after the sample has set its volume, so a volume effect in the same note wins.
  RowEffect(c);
}

void RunRow(std::span<const uint8_t> memory) {
  for (ChannelState& c : Channels) {
    if (Engine.notePosition >= kPatternEnd) break;  // a break in an earlier channel ends the row
    ReadNote(c, memory.subspan(Engine.notePointer.linear()).first<kNoteBytes>());
    Engine.notePointer = Engine.notePointer.plus(kNoteBytes);
    Engine.notePosition = static_cast<uint16_t>(Engine.notePosition + kNoteBytes);
  }
  if (Engine.notePosition >= kPatternEnd) {
    // EnterSongPosition sets only the pointer, so the position within the pattern restarts here.
    Engine.notePosition = 1;
    EnterSongPosition(static_cast<uint16_t>(Engine.songPosition + 1));
  }
}

void TickEffect(ChannelState& c) {
  const uint8_t x = c.parameter;
  switch (c.effect) {
    case 0x1: {
      int period = c.period - x;
      if (period <= kLowestPeriod) period = kLowestPeriod;
      c.period = static_cast<uint16_t>(period);
      c.step = StepFor(c.period);
      break;
    }
    case 0x2: {
      int period = c.period + x;
      if (period >= kHighestPeriod) period = kHighestPeriod;
      c.period = static_cast<uint16_t>(period);
      // Period 0 with parameter 0 stays 0, and StepFor is not called for it.
      if (c.period != 0) c.step = StepFor(c.period);
      break;
    }
    case 0xA:
      // The down nibble wins when both are set.
      if ((x & 0x0F) != 0) {
        c.volume = static_cast<uint8_t>(std::max(c.volume - (x & 0x0F), 0));
      } else {
        // Parameter 0x30 at volume 62 gives 65, which is held at 64.
        c.volume = static_cast<uint8_t>(std::min(c.volume + (x >> 4), int{kFullVolume}));
      }
      break;
    default:
      break;
  }
}

}  // namespace

void EnterSongPosition(uint16_t position) {
  if (!Playable(position)) position = 1;
  Engine.songPosition = position;
  // Pattern 0 is loaded with every module; it stands in when even position 1 names none.
  Engine.notePointer = Playable(position) ? PatternTable[OrderList[position]] : PatternTable[0];
}

void RunTick(std::span<const uint8_t> memory) {
  Engine.tickCountdown = static_cast<uint8_t>(Engine.tickCountdown - 1);
  if (Engine.tickCountdown != 0) {
    for (ChannelState& c : Channels) TickEffect(c);
    return;
  }
  // Speed 6 gives one row tick followed by five effect ticks.
  Engine.tickCountdown = Engine.speed;
  RunRow(memory);
}

}  // namespace kv9::reader::music
