/*
 * Turns a song's text into a Song, stopping with an exception at the first fault. parseSong
 * numbers the lines and hands them one by one to a Reader, which splits a line into tokens and
 * then either obeys its directive or appends its cells to the open track. The open track and the
 * flags for title and loop carry over between lines, so the lines must come in order, with finish
 * after the last. Names are checked for spelling and duplicates, but references between order,
 * patterns and tracks are not resolved here, so a name may be used before it is defined.
 */
#include "content/music/notation.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "content/music/module.h"
#include "content/music/periods.h"
#include "platform/text/text_split.h"

namespace kv9::music {

namespace {

using Tokens = std::vector<std::string>;

// Fills the caller's Song in place and keeps only a view of the source name, so both must outlive
// the reader. line() stores its number before anything can fail, which is how fail() knows the
// place.
class Reader {
 public:
  Reader(std::string_view source, Song& song) : source_(source), song_(song) { song_.source = source; }

  void line(std::string_view text, int lineNo);
  void finish();

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw NotationError(std::string(source_) + ":" + std::to_string(lineNumber_) + ": " + what);
  }
  Tokens split(std::string_view text) const;
  int number(const std::string& token, int low, int high, const char* what) const;
  std::string quoted(const std::string& token, size_t limit, const char* what) const;
  void expectCount(const Tokens& t, size_t count, const char* usage) const;
  void cells(const Tokens& t);
  TrackCell cell(const Tokens& t, size_t& i) const;
  std::vector<TrackRef> channel(const std::string& token) const;

  std::string_view source_;
  Song& song_;
  int lineNumber_ = 0;
  std::optional<size_t> track_;  // index of the track being filled
  // The flags are needed because the Song cannot show the difference: `loop 0` equals the default
  // position, and `title ""` equals no title.
  bool haveTitle_ = false;
  bool haveLoop_ = false;
};

// Plain ASCII ranges, whatever the locale. Leaving out `+`, `-`, `*` and `,` matters: channel()
// uses them to take a token apart.
bool isName(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// `.12`: twelve empty cells.
bool isRest(const std::string& token) {
  // `.0` passes here and is refused by the range check in cells(); `.100` is too long and is read
  // as an ordinary cell, which fails.
  return token.size() >= 2 && token.size() <= 3 && token[0] == '.' &&
         std::all_of(token.begin() + 1, token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Asked only while no track is open, to choose between the messages for a misplaced cell and for
// an unknown word.
bool isCellStart(const std::string& token) {
  return token == "." || token == "|" || token == "---" || isRest(token) || parseNoteName(token).has_value();
}

// Quoted tokens keep their quotes, so that quoted() can tell `"bass"` from a bare word.
Tokens Reader::split(std::string_view text) const {
  Tokens tokens;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
      ++i;
      continue;
    }
    // Tested only where a token begins: the sharp in `C#2` stays in the note, and a `#` inside
    // quotes is text.
    if (text[i] == '#') break;
    size_t end = i;
    if (text[i] == '"') {
      end = text.find('"', i + 1);
      if (end == std::string_view::npos) fail("unterminated string");
      ++end;
    } else {
      while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r') ++end;
    }
    tokens.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return tokens;
}

int Reader::number(const std::string& token, int low, int high, const char* what) const {
  int value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  // from_chars stops at the first character it cannot use, hence the comparison with the token's
  // end: `12x` is refused, as are an empty token, a leading `+` and a value too large for int.
  if (ec != std::errc() || end != token.data() + token.size() || value < low || value > high)
    fail(std::string(what) + " must be a number from " + std::to_string(low) + " to " + std::to_string(high) +
         ", not '" + token + "'");
  return value;
}

std::string Reader::quoted(const std::string& token, size_t limit, const char* what) const {
  if (token.size() < 2 || token.front() != '"' || token.back() != '"')
    fail(std::string(what) + " must be in double quotes");
  std::string text = token.substr(1, token.size() - 2);
  if (text.size() > limit) fail(std::string(what) + " is longer than " + std::to_string(limit) + " characters");
  // Bytes above 127 fail whether char is signed or not: they are either negative, so below 32, or
  // above 126.
  for (char c : text)
    if (c < 32 || c > 126) fail(std::string(what) + " must be printable ASCII");
  return text;
}

// The count includes the directive word itself.
void Reader::expectCount(const Tokens& t, size_t count, const char* usage) const {
  if (t.size() != count) fail(std::string("expected: ") + usage);
}

// Reads the cell at t[i] and moves i past it, by one token for `.` and three otherwise. The caller
// guarantees i < t.size(), so the subtraction below cannot wrap.
TrackCell Reader::cell(const Tokens& t, size_t& i) const {
  TrackCell c;
  c.line = lineNumber_;
  if (t[i] == ".") {
    ++i;
    return c;
  }
  if (t.size() - i < 3) fail("a cell needs a note, a sample and an effect, as in 'C-2 01 ...'");
  const std::string& note = t[i];
  const std::string& sample = t[i + 1];
  const std::string& effect = t[i + 2];
  i += 3;

  if (note != "---") {
    const auto n = parseNoteName(note);
    if (!n) fail("unknown note '" + note + "' (notes run from C-1 to B-3)");
    c.note = *n;
  }
  if (sample != "..") {
    // One digit is not enough: slot 1 is written `01`. `00` fails the range check, as 0 in the
    // cell stands for no sample.
    if (sample.size() != 2) fail("sample numbers are two digits, not '" + sample + "'");
    c.sample = number(sample, 1, kSampleSlots, "a sample number");
  }
  if (effect != "...") {
    // The length is tested before any index. A wrong length leaves all three empty and ends in the
    // same message as a bad digit. `C20` gives effect 12 and parameter 2 << 4 | 0 = 32.
    const auto e = effect.size() == 3 ? hexDigit(effect[0]) : std::nullopt;
    const auto hi = effect.size() == 3 ? hexDigit(effect[1]) : std::nullopt;
    const auto lo = effect.size() == 3 ? hexDigit(effect[2]) : std::nullopt;
    if (!e || !hi || !lo) fail("an effect is a hex digit and a hex parameter, not '" + effect + "'");
    c.effect = static_cast<uint8_t>(*e);
    c.param = static_cast<uint8_t>(*hi << 4 | *lo);
    switch (static_cast<Effect>(c.effect)) {
      case Effect::None:
        if (c.param != 0) fail("effect '" + effect + "': the player has no arpeggio");
        break;
      case Effect::SetVolume:
        if (c.param > 64) fail("effect '" + effect + "': volumes run from 00 to 40 (hex)");
        break;
      case Effect::Speed:
        if (c.param == 0) fail("effect 'F00': speeds run from 01 to FF");
        break;
      case Effect::SlideUp:
      case Effect::SlideDown:
      case Effect::VolumeSlide:
      case Effect::Jump:
      case Effect::Break: break;
      default: fail("effect '" + effect + "' is not one the player knows (0, 1, 2, A, B, C, D, F)");
    }
  }
  return c;
}

void Reader::cells(const Tokens& t) {
  if (!track_) fail("cells outside a track: '" + t[0] + "'");
  std::vector<TrackCell>& out = song_.tracks[*track_].cells;
  for (size_t i = 0; i < t.size();) {
    if (t[i] == "|") {
      ++i;
    } else if (isRest(t[i])) {
      const int count = number(t[i].substr(1), 1, kRows, "a run of empty cells");
      out.insert(out.end(), static_cast<size_t>(count), TrackCell{-1, 0, 0, 0, lineNumber_});
      ++i;
    } else {
      out.push_back(cell(t, i));
    }
    // Counted over all the track's lines so far and after each token, so `.60` on one line and
    // `.5` on the next fail at 65 rows.
    if (out.size() > kRows) fail("a track has at most 64 rows");
  }
}

std::vector<TrackRef> Reader::channel(const std::string& token) const {
  std::vector<TrackRef> refs;
  if (token == "-") return refs;
  size_t from = 0;
  // The `<=` catches a trailing comma: `a,` leaves from equal to the size, and the empty part then
  // fails as a name. Without one, from ends one past the size.
  while (from <= token.size()) {
    const size_t comma = std::min(token.find(',', from), token.size());
    const std::string part = token.substr(from, comma - from);
    // A missing mark counts as standing at the part's end, so the substr lengths below need no
    // special case. In `a-12*2` the sign is at 1 and the star at 4: name `a`, transposition 12
    // made negative, played twice.
    const size_t star = std::min(part.find('*'), part.size());
    const size_t sign = std::min(part.find_first_of("+-"), part.size());
    TrackRef ref;
    ref.track = part.substr(0, std::min(sign, star));
    // The repeat has to come last: in `a*2+5` the sign follows the star, which is refused.
    if (!isName(ref.track) || (sign > star && sign < part.size()))
      fail("'" + part + "' is not a track name, a transposed one (name+5), a repeated one (name*2) or '-'");
    if (sign < star) {
      ref.transpose = number(part.substr(sign + 1, star - sign - 1), 0, 35, "a transposition");
      if (part[sign] == '-') ref.transpose = -ref.transpose;
    }
    if (star < part.size()) ref.times = number(part.substr(star + 1), 1, kRows, "a repeat count");
    refs.push_back(ref);
    from = comma + 1;
  }
  return refs;
}

void Reader::line(std::string_view text, int lineNo) {
  lineNumber_ = lineNo;
  const Tokens t = split(text);
  if (t.empty()) return;
  const std::string& word = t[0];
  static constexpr std::string_view kDirectives[] = {"title", "speed", "sample", "track", "pattern", "order", "loop"};
  if (std::find(std::begin(kDirectives), std::end(kDirectives), word) == std::end(kDirectives)) {
    // With a track open, an unknown word goes on to cells(), whose messages are more exact. With
    // none open, only something that looks like a cell does, to be refused there as outside a
    // track.
    if (!track_ && !isCellStart(word))
      fail("expected a directive (title, speed, sample, track, pattern, order, loop) or cells, found '" + word + "'");
    cells(t);
    return;
  }
  // Any directive closes the open track, so cells after a `speed` line, for example, need a new
  // `track` first.
  track_.reset();
  if (word == "title") {
    expectCount(t, 2, "title \"song name\"");
    if (haveTitle_) fail("a second title");
    song_.title = quoted(t[1], kTitleLength, "the song name");
    haveTitle_ = true;
  } else if (word == "speed") {
    expectCount(t, 2, "speed TICKS");
    song_.speed = number(t[1], 1, 255, "the speed");
  } else if (word == "sample") {
    SampleDef s;
    s.line = lineNo;
    // The name-only form needs both four tokens and the dash; anything else must fit the
    // five-token form. It leaves the instrument empty and the volume 0.
    if (t.size() == 4 && t[2] == "-") {
      s.slot = number(t[1], 1, kSampleSlots, "a sample slot");
      s.name = quoted(t[3], kNameLength, "a sample name");
    } else {
      expectCount(t, 5, "sample SLOT INSTRUMENT VOLUME \"name\" or sample SLOT - \"name\"");
      s.slot = number(t[1], 1, kSampleSlots, "a sample slot");
      if (!isName(t[2])) fail("'" + t[2] + "' is not an instrument name");
      s.instrument = t[2];
      s.volume = number(t[3], 0, 64, "a sample volume");
      s.name = quoted(t[4], kNameLength, "a sample name");
    }
    for (const SampleDef& other : song_.samples)
      if (other.slot == s.slot) fail("sample slot " + std::to_string(s.slot) + " is defined twice");
    song_.samples.push_back(s);
  } else if (word == "track") {
    expectCount(t, 2, "track NAME");
    if (!isName(t[1])) fail("'" + t[1] + "' is not a track name (letters, digits and '_')");
    for (const Track& other : song_.tracks)
      if (other.name == t[1]) fail("track '" + t[1] + "' is defined twice");
    song_.tracks.push_back({t[1], {}, lineNo});
    track_ = song_.tracks.size() - 1;
  } else if (word == "pattern") {
    expectCount(t, 2 + kChannels, "pattern NAME TRACK TRACK TRACK TRACK");
    if (!isName(t[1])) fail("'" + t[1] + "' is not a pattern name");
    for (const PatternDef& other : song_.patterns)
      if (other.name == t[1]) fail("pattern '" + t[1] + "' is defined twice");
    PatternDef p;
    p.name = t[1];
    p.line = lineNo;
    for (int ch = 0; ch < kChannels; ++ch) p.channels[static_cast<size_t>(ch)] = channel(t[static_cast<size_t>(2 + ch)]);
    song_.patterns.push_back(p);
  } else if (word == "order") {
    if (t.size() < 2) fail("expected: order PATTERN …");
    // Appends, so several `order` lines join into one list.
    for (size_t i = 1; i < t.size(); ++i) {
      if (!isName(t[i])) fail("'" + t[i] + "' is not a pattern name");
      song_.order.push_back(t[i]);
    }
  } else if (word == "loop") {
    expectCount(t, 2, "loop POSITION");
    if (haveLoop_) fail("a second loop");
    song_.loopPosition = number(t[1], 0, 127, "the loop position");
    song_.loopLine = lineNo;
    haveLoop_ = true;
  }
}

void Reader::finish() {
  if (!haveTitle_) fail("the song has no title");
  if (song_.order.empty()) fail("the song has no order list");
  if (!haveLoop_) fail("the song has no loop position");
}

}  // namespace

Song parseSong(std::string_view text, std::string_view source) {
  Song song;
  Reader reader(source, song);
  const std::vector<std::string_view> lines = text::splitLines(text);
  int number = 0;
  for (const std::string_view line : lines) reader.line(line, ++number);
  // After a final line break the end of the text is a line of its own:
  // faults of the whole song are reported there.
  if (text.empty() || text.back() == '\n') reader.line("", ++number);
  // Directives may come in any order, so nothing can be called missing before the last line is
  // read.
  reader.finish();
  return song;
}

}  // namespace kv9::music
