/*
 * Turns script text into a list of commands, each broken into small steps such as key down, wait
 * and key up. parseScript() goes line by line, checks the command name and hands the arguments to
 * commandSteps(), or to LineParser::typed() for `type`; LineParser checks the values and throws
 * ScriptError with its line number. Nothing is carried out here, so a caller that parses first
 * learns of a bad line before any step runs.
 */
#include "platform/host/headless/script.h"

#include <charconv>
#include <cmath>

#include "platform/cp437/cp437.h"
#include "platform/host/keys.h"
#include "platform/text/text_split.h"

namespace kv9::host {
namespace {

using pc::Nanos;
using pc::PcKey;

// One half holds the key, the other is the pause after it, so an ordinary typed character takes
// about one tap time.
constexpr Nanos kTypeHalf = kTapTime / 2;
constexpr double kLongestWait = 24 * 3600.0;

using text::splitLines;
using text::splitWords;
using text::trimBlanks;

// A # inside a word stays, so file names may contain it: `a#1.png # note` is cut to `a#1.png ` and
// the caller trims the blank.
std::string_view stripComment(std::string_view s) {
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] == '#' && (s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
  }
  return s;
}

Step step(StepKind kind) {
  Step s;
  s.kind = kind;
  return s;
}
Step wait(Nanos d) {
  Step s = step(StepKind::Wait);
  s.duration = d;
  return s;
}
Step keyDown(PcKey k, uint8_t ch = 0) {
  Step s = step(StepKind::KeyDown);
  s.key = k;
  s.character = ch;
  return s;
}
Step keyUp(PcKey k) {
  Step s = step(StepKind::KeyUp);
  s.key = k;
  return s;
}
Step mouseButton(uint8_t button, bool pressed) {
  Step s = step(StepKind::MouseButton);
  s.button = button;
  s.pressed = pressed;
  return s;
}
Step output(StepKind kind, std::string path) {
  Step s = step(kind);
  s.path = std::move(path);
  return s;
}

// Checks the arguments of one line and reports errors under its number and command name. name_ is
// a view into the script text, so a parser must not outlive that text.
class LineParser {
 public:
  LineParser(int line, std::string_view name) : line_(line), name_(name) {}

  [[noreturn]] void fail(const std::string& what) const { throw ScriptError(line_, std::string(name_) + ": " + what); }

  void argumentCount(const std::vector<std::string_view>& args, size_t n, const char* usage) const {
    if (args.size() != n) fail(std::string("expected ") + usage);
  }

  Nanos seconds(std::string_view text) const {
    double s = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // `1.5s`. It also accepts `inf` and `nan`, which isfinite() refuses. 0.25 becomes 250000000
    // ns, and the longest wait, 8.64e13 ns, fits in 64 bits.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(s) || s < 0 || s > kLongestWait) {
      fail("'" + std::string(text) + "' is not a number of seconds from 0 to 86400");
    }
    return static_cast<Nanos>(std::llround(s * 1e9));
  }

  int16_t coordinate(std::string_view text) const {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The range is tested on the int before narrowing, so 40000 is refused rather than wrapped to
    // a negative value.
    if (ec != std::errc{} || end != text.data() + text.size() || v < -32768 || v > 32767) {
      fail("'" + std::string(text) + "' is not a coordinate from -32768 to 32767");
    }
    return static_cast<int16_t>(v);
  }

  KeyChord chord(std::string_view text) const {
    const auto c = parseKeyChord(text);
    if (!c) fail("unknown key '" + std::string(text) + "'");
    return *c;
  }

  uint8_t button(std::string_view text) const {
    if (text == "left") return 0;
    if (text == "right") return 1;
    if (text == "middle") return 2;
    fail("'" + std::string(text) + "' is not a button (left, right or middle)");
  }

  std::string path(std::string_view rest, std::string_view extension) const {
    if (rest.empty()) fail("expected a file name");
    // The size test refuses a bare `.png` and keeps the backward comparison inside the name. Case
    // does not matter: `A.PNG` passes for `.png`.
    const bool matches = rest.size() > extension.size() &&
                         std::equal(extension.rbegin(), extension.rend(), rest.rbegin(), [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                         });
    if (!matches) fail("the file name should end in " + std::string(extension));
    return std::string(rest);
  }

  // Builds the key steps for the text, one character at a time. Where Shift is needed it goes down
  // before the key and comes up after it, so that it is held for the whole stroke.
  std::vector<Step> typed(std::string_view text) const {
    if (text.empty()) fail("expected text to type");
    std::vector<Step> steps;
    size_t pos = 0;
    while (pos < text.size()) {
      const auto c = cp437::decodeUtf8(text, pos);
      if (!c) fail("the text is not valid UTF-8");
      if (const auto stroke = keystrokeFor(*c)) {
        if (stroke->shift) steps.push_back(keyDown(PcKey::LeftShift));
        steps.push_back(keyDown(stroke->key, stroke->character));
        steps.push_back(wait(kTypeHalf));
        steps.push_back(keyUp(stroke->key));
        if (stroke->shift) steps.push_back(keyUp(PcKey::LeftShift));
        steps.push_back(wait(kTypeHalf));
        continue;
      }
      // A character no key has: Alt and its code on the keypad, as on a PC.
      const auto byte = cp437::fromUnicode(*c);
      // Codes below 32 are refused even where the code page has a character for them.
      if (!byte || *byte < 0x20) {
        std::string shown;
        cp437::appendUtf8(shown, *c);
        fail("'" + shown + "' cannot be typed on the PC (not in code page 437)");
      }
      // Alt stays down across all the digits, each a tap of its own. A PC makes the character when
      // Alt is released, so that must come last.
      steps.push_back(keyDown(PcKey::LeftAlt));
      for (PcKey digit : altKeypadDigits(*byte)) {
        steps.push_back(keyDown(digit));
        steps.push_back(wait(kTypeHalf));
        steps.push_back(keyUp(digit));
        steps.push_back(wait(kTypeHalf));
      }
      steps.push_back(keyUp(PcKey::LeftAlt));
      steps.push_back(wait(kTypeHalf));
    }
    return steps;
  }

 private:
  int line_;
  std::string_view name_;
};

// `type` and `machine` do not arrive here, as parseScript() handles them itself. File names are
// taken from `rest` whole and may contain blanks; the other commands use the split `args`.
std::vector<Step> commandSteps(const LineParser& p, std::string_view name, std::string_view rest,
                               const std::vector<std::string_view>& args) {
  if (name == "wait") {
    p.argumentCount(args, 1, "a number of seconds");
    return {wait(p.seconds(args[0]))};
  }
  if (name == "key" || name == "down" || name == "up") {
    p.argumentCount(args, 1, "one key name");
    const KeyChord chord = p.chord(args[0]);
    std::vector<Step> steps;
    if (name != "up") {
      // Modifiers go down in order and up in reverse: A and B with key K give A, B, K down, a
      // wait, then K, B, A up. `down` stops after the presses and leaves the chord held.
      for (PcKey m : chord.modifiers) steps.push_back(keyDown(m));
      steps.push_back(keyDown(chord.key));
    }
    if (name == "key") steps.push_back(wait(kTapTime));
    if (name != "down") {
      steps.push_back(keyUp(chord.key));
      for (auto m = chord.modifiers.rbegin(); m != chord.modifiers.rend(); ++m) steps.push_back(keyUp(*m));
    }
    return steps;
  }
  if (name == "mouse") {
    p.argumentCount(args, 2, "X and Y");
    Step move = step(StepKind::MouseMove);
    move.x = p.coordinate(args[0]);
    move.y = p.coordinate(args[1]);
    return {move};
  }
  if (name == "press" || name == "release" || name == "click") {
    p.argumentCount(args, 1, "left, right or middle");
    const uint8_t b = p.button(args[0]);
    const Step down = mouseButton(b, true);
    const Step up = mouseButton(b, false);
    if (name == "press") return {down};
    if (name == "release") return {up};
    return {down, wait(kTapTime), up};
  }
  if (name == "shot") return {output(StepKind::Shot, p.path(rest, ".png"))};
  if (name == "text") return {output(StepKind::Text, p.path(rest, ".txt"))};
  if (name == "record") return {output(StepKind::Record, p.path(rest, ".wav"))};
  if (name == "wait-input" || name == "wait-exit" || name == "quit") {
    p.argumentCount(args, 0, "nothing after the command");
    const StepKind kind = name == "wait-input" ? StepKind::WaitInput
                          : name == "wait-exit" ? StepKind::WaitExit
                                                : StepKind::Quit;
    return {step(kind)};
  }
  throw ScriptError(0, "");  // not reached: the caller checks the name first
}

// A name added here also needs its branch in commandSteps() or parseScript(), or the throw at the
// end of commandSteps() is reached.
bool isCommand(std::string_view name) {
  static constexpr std::string_view kNames[] = {"wait",  "key",   "down",  "up",   "type",       "mouse",
                                                "press", "release", "click", "shot", "text",     "record",
                                                "wait-input", "wait-exit", "quit", "machine"};
  for (std::string_view n : kNames) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace

// Callers pass 0 for an error that belongs to no single line, such as an unreadable file.
ScriptError::ScriptError(int lineNumber, const std::string& what)
    : std::runtime_error("script line " + std::to_string(lineNumber) + ": " + what), line(lineNumber) {}

Script parseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  // Points into script.commands, whose elements a later push_back could move. That cannot happen:
  // once this is set, the next command throws.
  const Command* ending = nullptr;  // a wait-exit or quit: nothing may follow
  for (const std::string_view raw : splitLines(text)) {
    ++lineNumber;
    const std::string_view line = trimBlanks(raw);
    if (line.empty() || line.front() == '#') continue;

    const size_t space = line.find_first_of(" \t");
    const std::string_view name = line.substr(0, space);
    const LineParser p(lineNumber, name);
    if (!isCommand(name)) throw ScriptError(lineNumber, "unknown command '" + std::string(name) + "'");
    if (ending) {
      throw ScriptError(lineNumber, "nothing can follow '" + ending->name + "' (line " +
                                        std::to_string(ending->line) + ")");
    }

    // `type` takes the rest of the line as it stands, after one blank.
    std::string_view after = space == std::string_view::npos ? std::string_view{} : raw.substr(raw.find(name) + name.size() + 1);
    Command command{lineNumber, std::string(name), {}};
    // `after` is cut from the untrimmed line and keeps its comment, so further blanks and any #
    // are typed as well: `type a #1` types `a #1`.
    if (name == "type") {
      command.steps = p.typed(after);
    } else {
      const std::string_view rest = trimBlanks(stripComment(after));
      if (name == "machine") {
        // The profile is tested too because a `machine` line adds no command, so a second one
        // would otherwise pass.
        if (!script.commands.empty() || script.profile) p.fail("must come before every other command");
        try {
          script.profile = pc::parseProfile(rest);
        } catch (const pc::BadProfile& e) {
          p.fail(e.what());
        }
        continue;
      }
      command.steps = commandSteps(p, name, rest, splitWords(rest));
    }
    script.commands.push_back(std::move(command));
    if (name == "wait-exit" || name == "quit") ending = &script.commands.back();
  }
  return script;
}

}  // namespace kv9::host
