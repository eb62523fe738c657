#include "content/music/playback.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/common/output.h"
#include "platform/files/temp_folder.h"
#include "platform/host/headless/headless_run.h"
#include "platform/pc.h"
#include "reader/music/engine_state.h"
#include "reader/music/module_tables.h"
#include "reader/music/music.h"

namespace kv9::music {
namespace {

namespace reader = kv9::reader::music;

// A folder of its own for the module file, removed again afterwards.
class ModuleFolder {
 public:
  explicit ModuleFolder(const Module& module) : folder_(MakeFolder()) {
    content::writeFile(folder_ / kFileName, encodeModule(module));
  }

  std::string path() const { return folder_.string(); }
  static constexpr const char* kFileName = "SONG.MOD";

 private:
  static files::TempFolder MakeFolder() {
    try {
      return files::TempFolder("module");
    } catch (const std::runtime_error&) {
      throw PlayError("cannot make a folder for the module");
    }
  }
  files::TempFolder folder_;
};

// Watches the tracker after each of its ticks.
class SongWatch {
 public:
  explicit SongWatch(long limitTicks)
      : limit_(limitTicks), rowPosition_(reader::Engine.songPosition), notePosition_(reader::Engine.notePosition) {}

  // After a tick that read a row or stepped the effects. False at the limit,
  // and at the first row read after the loop (that tick is not counted): the
  // loop's last row plays its ticks to the end.
  bool tick(Playback& playback) {
    const bool rowTick = reader::Engine.tickCountdown == reader::Engine.speed;
    if (rowTick && playback.loop.looped) return false;
    if (rowTick) {
      recordRow(playback);
      watchRow(playback.loop);
    }
    ++playback.loop.ticks;
    countUse(playback.usage);
    positionBefore_ = reader::Engine.songPosition;
    rowPosition_ = reader::Engine.songPosition;
    notePosition_ = reader::Engine.notePosition;
    return playback.loop.ticks < limit_ || playback.loop.looped;
  }

 private:
  // A row that made play go on at another position: the notes start again at 1.
  void watchRow(SongLoop& loop) {
    if (reader::Engine.notePosition != 1 || positionBefore_ == 0) return;
    const uint16_t now = reader::Engine.songPosition;
    if (now > positionBefore_) return;
    loop.looped = true;
    loop.from = positionBefore_ - 1;
    loop.to = now - 1;
  }

  // The row this tick read: where the song stood after the tick before.
  void recordRow(Playback& playback) const {
    PlayedRow row;
    row.tick = playback.loop.ticks;
    row.position = rowPosition_ - 1;
    row.pattern = rowPosition_ < reader::OrderList.size() ? reader::OrderList[rowPosition_] : 0;
    row.row = (notePosition_ - 1) / (4 * kChannels);
    row.speed = reader::Engine.speed;
    playback.rows.push_back(row);
  }

  static void countUse(std::array<SampleUse, kSampleSlots>& usage) {
    for (const reader::ChannelState& c : reader::Channels) {
      if (c.sampleNumber >= 1 && c.sampleNumber <= kSampleSlots && c.period != 0)
        ++usage[static_cast<size_t>(c.sampleNumber - 1)].ticksAtPeriod[c.period];
    }
  }

  long limit_;
  uint16_t positionBefore_ = 0;  // 0 before the first tick
  uint16_t rowPosition_;         // song position and note position after the last tick
  uint16_t notePosition_;
};

}  // namespace

uint16_t SampleUse::lowestPeriod() const { return ticksAtPeriod.empty() ? 0 : ticksAtPeriod.begin()->first; }

uint16_t SampleUse::commonPeriod() const {
  const auto most = std::max_element(ticksAtPeriod.begin(), ticksAtPeriod.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return most == ticksAtPeriod.end() ? 0 : most->first;
}

Playback playThroughReader(const Module& module, bool keepOutput, long extraTicks, long limitTicks) {
  const ModuleFolder folder(module);
  host::PcOptions options;
  options.dos = dos::DosSettings{};
  options.dos->rootFolder = folder.path();
  // Machine time enough for the limit and the extra ticks; the loop below ends first.
  const long seconds = static_cast<long>((limitTicks + extraTicks) / kTicksPerSecond) + 10;
  host::HeadlessRun run("wait " + std::to_string(seconds) + "\n", nullptr, pc::MachineProfile{}, options);

  Playback playback;
  int result = -1;
  run.runProgram([&] {
    reader::InitMusic();
    result = reader::PlayModule(ModuleFolder::kFileName, reader::DetectBlaster(), 8000);
    if (result != reader::kModulePlaying) return;
    pc::Machine& machine = run.machine();
    SongWatch watch(limitTicks);
    long ticksAfter = -1;  // counts once the watch has ended
    while (ticksAfter < extraTicks) {
      // Past the timer's next interrupt, and past the handler's own port time.
      machine.waitUntil(machine.pit().nextEvent() + 30 * pc::kMicrosecond);
      if (keepOutput) playback.output.push_back(run.pc().sound().blaster()->dac());
      if (reader::Engine.interruptCountdown != reader::Engine.interruptsPerTick) continue;
      if (ticksAfter >= 0 || !watch.tick(playback)) ++ticksAfter;
    }
    // The last interrupt mixed its byte before the tick that ends the play.
    if (keepOutput) playback.output.pop_back();
    reader::StopMusic();
  });
  if (result != reader::kModulePlaying)
    throw PlayError("the reader's player refuses the module (result " + std::to_string(result) + ")");
  return playback;
}

}  // namespace kv9::music
