/*
 * Turns path text from a program into upper-case 8.3 components and tells device names from file
 * names, working on the text alone. parseDosPath takes off the drive, splits the rest at
 * separators and passes each ordinary component through normaliseComponent, which relies on
 * dosUpper. Failures come back in the result's error, so callers check it before using the folders
 * or name.
 */
#include "platform/dos/dos_names.h"

#include <array>

namespace kv9::dos {
namespace {

constexpr size_t kMaxPath = 127;

bool allowedInName(uint8_t c) {
  if (c >= 0x80) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  constexpr std::string_view kPunctuation = "!#$%&'()-@^_`{}~";
  return kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

uint8_t dosUpper(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  struct Pair {
    uint8_t lower, upper;
  };
  constexpr std::array<Pair, 8> kPairs{{{0x81, 0x9A}, {0x84, 0x8E}, {0x94, 0x99}, {0x86, 0x8F},
                                        {0x82, 0x90}, {0x91, 0x92}, {0xA4, 0xA5}, {0x87, 0x80}}};
  for (const Pair& p : kPairs) {
    if (p.lower == c) return p.upper;
  }
  return c;
}

std::string dosUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(dosUpper(static_cast<uint8_t>(c)));
  return out;
}

// Cuts the base to 8 characters and the extension to 3, so "longfilename.text" becomes
// "LONGFILE.TEX" and names alike up to the cut coincide. The characters cut off must still be
// valid ones. A lone trailing dot is dropped; an empty base or second dot gives nullopt.
std::optional<std::string> normaliseComponent(std::string_view component) {
  const size_t dot = component.find('.');
  std::string_view base = component.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : component.substr(dot + 1);
  if (base.empty() || ext.find('.') != std::string_view::npos) return std::nullopt;
  for (std::string_view part : {base, ext}) {
    for (char c : part) {
      if (!allowedInName(dosUpper(static_cast<uint8_t>(c)))) return std::nullopt;
    }
  }
  std::string out = dosUpper(base.substr(0, 8));
  if (!ext.empty()) out += "." + dosUpper(ext.substr(0, 3));
  return out;
}

// Compares only the part before the dot, so "CON.TXT" is still the console. The match is
// case-sensitive and needs a name already in upper case.
DeviceName deviceName(std::string_view normalisedName) {
  const std::string_view base = normalisedName.substr(0, normalisedName.find('.'));
  if (base == "CON") return DeviceName::Console;
  constexpr std::string_view kNull[] = {"NUL", "PRN", "AUX", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"};
  for (std::string_view n : kNull) {
    if (base == n) return DeviceName::Null;
  }
  return DeviceName::None;
}

// For example, "c:\data\a.txt" gives absolute, folders {"DATA"} and name "A.TXT".
DosPath parseDosPath(std::string_view path) {
  DosPath result;
  if (path.empty() || path.size() > kMaxPath) {
    result.error = path.empty() ? DosError::FileNotFound : DosError::PathNotFound;
    return result;
  }
  if (path.size() >= 2 && path[1] == ':') {
    if (dosUpper(static_cast<uint8_t>(path[0])) != 'C') {
      result.error = DosError::PathNotFound;
      return result;
    }
    path.remove_prefix(2);
  }
  auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  if (!path.empty() && isSeparator(path.front())) {
    result.absolute = true;
    path.remove_prefix(1);
  }
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end so the last component is stored too; "C:" alone yields a single
  // empty part, which ends as no name and no error.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || isSeparator(path[i])) {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    const std::string_view part = parts[i];
    // Kept as steps for the caller to resolve, and tested first because normaliseComponent refuses
    // both for their empty base.
    if (part == "." || part == "..") {
      result.folders.emplace_back(part);
      continue;
    }
    if (part.empty()) {
      // A trailing separator names a folder without a file ("C:\", "DIR\");
      // an empty component inside the path is refused.
      if (!last) {
        result.error = DosError::PathNotFound;
        return result;
      }
      continue;
    }
    const auto normalised = normaliseComponent(part);
    if (!normalised) {
      // The error tells a bad file name from a bad folder; the create and rename services turn the
      // former into PathNotFound.
      result.error = last ? DosError::FileNotFound : DosError::PathNotFound;
      return result;
    }
    if (last) {
      result.name = *normalised;
    } else {
      result.folders.push_back(*normalised);
    }
  }
  return result;
}

}  // namespace kv9::dos
