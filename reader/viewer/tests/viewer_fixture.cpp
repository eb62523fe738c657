/*
 * Runs reader code on an emulated PC and turns its text screens into rows and attributes that
 * tests can compare. A test writes artikel.dat and starts a run; during the run ScreenOutputs
 * saves each text screen as a file and stores a snapshot of the video state beside it. ReadText
 * joins file and snapshot again by number, so the script has to number its screens from 0 in the
 * order it takes them. Tests of the loader alone use a plain run without script steps or outputs.
 */
#include "reader/shell/enter_text_screen.h"
#include "reader/viewer/tests/viewer_fixture.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "content/fonts/fonts.h"
#include "platform/cp437/cp437.h"
#include "platform/crt/crt.h"
#include "platform/dos/console_echo.h"
#include "platform/host/capture/machine_capture.h"
#include "platform/machine/vga.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/viewer/viewer.h"
#include "reader/viewer/viewer_state.h"
#include "reader/viewer/viewer_steps.h"
#include "tests/support/files.h"

namespace kv9::reader::viewer::testing {

std::string TextScreen::at(int row, int first, int last) const {
  // A row or first column off the screen gives an empty string, so a missing screen fails a
  // comparison and does not read out of bounds. A last column past the row's end is cut by substr.
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  const std::string& r = rows[static_cast<size_t>(row - 1)];
  if (first < 1 || first > static_cast<int>(r.size())) return {};
  return r.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

uint8_t TextScreen::attributeAt(int column, int row) const {
  // Column 80 of row 25 is index 24 × 80 + 79 = 1999, the last one.
  const size_t i = static_cast<size_t>((row - 1) * 80 + (column - 1));
  return i < attributes.size() ? attributes[i] : 0;
}

std::string TextScreen::trimmed(int r) const {
  std::string text = row(r);
  // In a blank row nothing is found and npos + 1 wraps to 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string NumberedArticle(std::string_view key, int lines) {
  std::string out = std::string(key) + "\r\n";
  // Stops one short because the end line counts as a line too: 124 gives "Zeile 1" to "Zeile 123".
  for (int i = 1; i < lines; ++i) out += "Zeile " + std::to_string(i) + "\r\n";
  return out + "*Ende*\r\n";
}

// The run's real text screens and shots, and beside each text screen the
// attributes and the blink bit of the VGA at that moment.
class ScreenOutputs : public host::HeadlessOutputs {
 public:
  explicit ScreenOutputs(std::vector<ViewerTest::Snapshot>& snapshots) : snapshots_(snapshots) {}
  // Has to run before the first output call, since `capture_` is empty until then.
  void attach(pc::DeviceBlock& devices) {
    devices_ = &devices;
    capture_.emplace(devices);
  }

  void shot(const std::string& path) override { capture_->shot(path); }
  void text(const std::string& path) override {
    capture_->text(path);
    const pc::VgaState& vga = devices_->vga;
    ViewerTest::Snapshot snapshot;
    // In text mode plane 1 holds the attributes, with a cell's byte at twice its number: cell 81
    // lies at 162.
    for (uint32_t cell = 0; cell < 80 * 25; ++cell) snapshot.attributes.push_back(vga.planes[1][cell * 2]);
    snapshot.blinking = (vga.attribute[pc::attr::kModeControl] & 0x08) != 0;
    snapshot.cursorOff = (vga.crtc[pc::crtc::kCursorStart] & 0x20) != 0;
    snapshot.pointerShown = devices_->input.mouse.visible();
    // The position in this list is the number ReadText looks up.
    snapshots_.push_back(std::move(snapshot));
  }
  void record(const std::string& path) override { capture_->record(path); }
  void advance(int64_t now) override { capture_->advance(now); }
  void finish(int64_t now) override { capture_->finish(now); }

 private:
  std::vector<ViewerTest::Snapshot>& snapshots_;
  pc::DeviceBlock* devices_ = nullptr;
  std::optional<host::MachineCapture> capture_;
};

ViewerTest::ViewerTest() {
  dos::setConsoleEchoSink([this](std::string_view utf8) { echoed += utf8; });
}

// The sink holds a pointer to this test, so it is replaced before the object goes away.
ViewerTest::~ViewerTest() { dos::setConsoleEchoSink({}); }

void ViewerTest::WriteArticles(std::string_view bytes) {
  tests::writeFile(folder / "artikel.dat", bytes);
}

std::string ViewerTest::TextPath(int n) const { return (folder / ("screen" + std::to_string(n) + ".txt")).string(); }

TextScreen ViewerTest::ReadText(int n) const {
  std::ifstream in(TextPath(n), std::ios::binary);
  TextScreen screen;
  std::string line;
  while (std::getline(in, line)) screen.rows.push_back(cp437::fromUtf8(line));
  EXPECT_EQ(screen.rows.size(), 25u) << "text screen " << n;
  // Without a snapshot of that number the attributes stay empty and the flags keep their defaults.
  if (n >= 0 && n < static_cast<int>(snapshots_.size())) {
    screen.attributes = snapshots_[static_cast<size_t>(n)].attributes;
    screen.blinking = snapshots_[static_cast<size_t>(n)].blinking;
    screen.cursorOff = snapshots_[static_cast<size_t>(n)].cursorOff;
    screen.pointerShown = snapshots_[static_cast<size_t>(n)].pointerShown;
  }
  return screen;
}

host::PcOptions ViewerTest::Options() const {
  dos::DosSettings settings;
  // Read at the start of each run, so a test may point `root` elsewhere beforehand.
  settings.rootFolder = root.string();
  host::PcOptions options;
  options.dos = settings;
  return options;
}

host::RunResult ViewerTest::RunProgram(const std::function<void()>& program) {
  host::HeadlessRun run("wait-exit\n", nullptr, pc::MachineProfile{},
                        Options());
  return run.runProgram(program);
}

std::vector<std::string> ViewerTest::LoadedLines(std::string_view key) {
  std::vector<std::string> lines;
  const host::RunResult result = RunProgram([&] {
    ArticleKey = key;
    // LoadArticle leaves FirstLine alone when it finds nothing; a pointer from an earlier run
    // would then be followed below.
    FirstLine = nullptr;
    LoadArticle();
    const ArticleLine* previous = nullptr;
    // The list is walked inside the run because its nodes lie on that machine's heap. Each step
    // also checks the backward link against the node just left.
    for (const ArticleLine* p = FirstLine; p; p = Follow(p->next)) {
      EXPECT_EQ(Follow(p->previous), previous) << "line " << lines.size() + 1;
      lines.push_back(p->text.str());
      previous = p;
    }
    EXPECT_EQ(LineCount, static_cast<int32_t>(lines.size()));
  });
  EXPECT_EQ(result.exitCode, 0);
  return lines;
}

host::RunResult ViewerTest::RunWithTextScreen(const std::string& script, const std::function<void()>& program) {
  // Numbering starts again at 0 with each run, so old snapshots must go.
  snapshots_.clear();
  ScreenOutputs outputs(snapshots_);
  host::HeadlessRun run(script, &outputs, pc::MachineProfile{},
                        Options());
  // The devices belong to the run, which itself needs `outputs` to be built; attaching is
  // therefore a second step, done before the program starts.
  outputs.attach(run.devices());
  return run.runProgram([&] {
    crt::init();
    crt::setDirectVideo(false);
    EnterReaderTextScreen();
    program();
  });
}

host::RunResult ViewerTest::RunViewer(const std::string& script, std::string_view key) {
  return RunWithTextScreen(script, [&] { ViewArticle(key, 0x1E); });
}

void EnterReaderTextScreen() {
  shell::InitTextScreen();
  shell::EnterTextScreen();
}

}  // namespace kv9::reader::viewer::testing
