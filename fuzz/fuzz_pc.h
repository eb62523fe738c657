#pragma once
// What every loader target shares: a DOS root folder of its own for this
// process (removed at exit), the fuzz input written into it as a data file,
// and a headless PC that runs a program with the run-time library on that
// folder: one machine for the process, reset to power-on before each input. The script presses Enter twice and switches the
// machine off, so that a loader waiting for a key ends quickly.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/machine/profile.h"

namespace kv9::fuzz {

inline constexpr std::string_view kShortScript = "wait 2\nkey Enter\nkey Enter\nquit\n";

// The process's DOS root folder, made on first use.
const std::filesystem::path& DosFolder();

// Writes `bytes` as the file `name` in the DOS root folder.
void WriteDataFile(const std::string& name, std::span<const uint8_t> bytes);

// Runs `program` with the run-time library on the process's headless PC,
// reset to power-on, with DOS on DosFolder(); run-time error stops, halts and the machine switched off
// all end it normally. A `machine` line in the script is not applied: the
// profile is the machine's.
void RunOnPc(const pc::MachineProfile& profile, const std::function<void()>& program,
             std::string_view script = kShortScript);

}  // namespace kv9::fuzz
