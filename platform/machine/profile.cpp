/*
 * Turns a comma-separated settings string into a MachineProfile, and a profile back into the same
 * syntax. Parsing starts from the default machine and applies the items left to right, so a
 * setting left out keeps its default and a repeated one takes its last value. The first item that
 * cannot be accepted throws BadProfile, so a caller never gets a half-applied profile. The text
 * written back carries the video, mouse and base port settings, but not the IRQ or DMA channel.
 */
#include "platform/machine/profile.h"

#include <charconv>

namespace kv9::pc {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

MachineProfile parseProfile(std::string_view text) {
  MachineProfile profile;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = trim(text.substr(0, comma));
    // The last item has no comma after it; emptying the text then ends the loop.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    // Blank items are skipped, so "video=ega," and an empty string both parse.
    if (item.empty()) continue;
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos) throw BadProfile("machine setting without '=': " + std::string(item));
    const std::string_view key = trim(item.substr(0, eq));
    const std::string_view value = trim(item.substr(eq + 1));
    if (key == "video") {
      if (value == "vga") profile.video = VideoAdapter::Vga;
      else if (value == "ega") profile.video = VideoAdapter::Ega;
      else if (value == "hercules") profile.video = VideoAdapter::Hercules;
      else throw BadProfile("unknown video adapter '" + std::string(value) + "' (vga, ega or hercules)");
    } else if (key == "mouse") {
      if (value == "yes" || value == "on") profile.mouseDriver = true;
      else if (value == "none" || value == "no" || value == "off") profile.mouseDriver = false;
      else throw BadProfile("mouse=" + std::string(value) + ": use mouse=yes or mouse=none");
    } else if (key == "sb") {
      if (value == "none" || value == "no" || value == "off") {
        profile.blasterBase = 0;
      } else {
        unsigned port = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port, 16);
        // from_chars stops without an error at the first character that is no hex digit, so the
        // end check is what refuses "220h". The mask keeps multiples of 10h: 220 passes, 225 does
        // not.
        if (ec != std::errc{} || end != value.data() + value.size() || port < 0x200 || port > 0x2F0 ||
            (port & 0xF) != 0) {
          throw BadProfile("sb=" + std::string(value) + ": use a base port such as 220 or 240, or sb=none");
        }
        profile.blasterBase = static_cast<uint16_t>(port);
      }
    } else {
      throw BadProfile("unknown machine setting '" + std::string(key) + "' (video, mouse, sb)");
    }
  }
  return profile;
}

std::string describeProfile(const MachineProfile& p) {
  std::string s = "video=";
  s += p.video == VideoAdapter::Vga ? "vga" : p.video == VideoAdapter::Ega ? "ega" : "hercules";
  s += p.mouseDriver ? ",mouse=yes" : ",mouse=none";
  if (p.blasterBase == 0) {
    s += ",sb=none";
  } else {
    char buf[8];
    // to_chars writes no terminator, so the string is cut at the returned end.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, p.blasterBase, 16);
    s += ",sb=" + std::string(buf, end);
  }
  return s;
}

}  // namespace kv9::pc
