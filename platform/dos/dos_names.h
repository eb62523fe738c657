#pragma once
// DOS file names: a drive letter, \ or / separators, 8.3 components in
// code page 437, matched without regard to case. Parsing is pure: it knows
// nothing of the host's folder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"

namespace kv9::dos {

// The upper-case form DOS gives a code page 437 character (ASCII letters
// and the accented letters that have capitals in the code page).
uint8_t dosUpper(uint8_t c);
std::string dosUpper(std::string_view text);

// One component normalised as DOS does: upper case, the name cut to 8 and
// the extension to 3 characters ("meinecharts.text" is "MEINECHA.TEX").
// nullopt for a name DOS refuses (empty, two dots, a character not allowed).
std::optional<std::string> normaliseComponent(std::string_view component);

// The character devices DOS finds under their names in every folder, with
// any extension ("CON", "nul.txt").
enum class DeviceName : uint8_t { None, Console, Null };
DeviceName deviceName(std::string_view normalisedName);

struct DosPath {
  DosError error = DosError::None;  // the path cannot be parsed
  bool absolute = false;            // starts at the root of the drive
  std::vector<std::string> folders; // normalised, "." and ".." kept
  std::string name;                 // the last component, normalised ("" for a bare folder)
};

// Parses a path (code page 437 bytes) on drive C:, the only drive. A bad
// folder or drive gives PathNotFound, a bad last component FileNotFound.
DosPath parseDosPath(std::string_view path);

}  // namespace kv9::dos
