#pragma once
// Inside the picture loader: its state (one picture at a time) and its steps.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/formats/pcx_header.h"
#include "platform/machine/types.h"
#include "platform/rtl/byte_file.h"
#include "platform/rtl/short_string.h"

namespace kv9::reader::pcx_screen {

inline constexpr int kHeaderSize = static_cast<int>(formats::kPcxHeaderSize);
inline constexpr uint16_t kReadBufferSize = 4096;
inline constexpr uint16_t kLineBufferSize = 4096;
// A run reaches at most 62 bytes past the end of a line.
inline constexpr uint32_t kRunOvershoot = 62;

using formats::PcxHeader;

// --- state of the current picture ------------------------------------------
extern PcxHeader Header;
extern uint16_t Width, Height, LineLength;
extern bool Is256Colour;
extern std::array<uint8_t, 768> Palette256;
extern uint16_t ScreenLineLimit;
// Bytes of one screen row in the mode the picture is drawn in (40 in mode 0Dh).
extern uint16_t ScreenRowBytes;
// The picture file, a fresh file variable for each opening.
extern std::optional<rtl::ByteFile> PictureFile;
// Makes the file variable for the current name, checked by the caller.
void AssignPictureFile();
extern uint32_t PictureFileSize;
extern std::array<uint8_t, kReadBufferSize> ReadBuffer;
extern uint16_t ReadIndex;
extern uint32_t BytesTaken;
extern pc::FarPtr LineBuffer;
extern uint16_t LineFill, LinesDone;
extern std::array<uint8_t, 48> SavedDac;
extern rtl::String PictureName;

// --- steps -------------------------------------------------------------------
void ReadPcxHeaderInfo();
void LoadPcxPalette();
void SetBiosMode(uint8_t mode);
uint8_t NextScreenByte();
void SaveAndBlankDac();
void RestoreDac();

// The three read failures: message after a cleared screen, exit code 1.
[[noreturn]] void FailFirstOpen();
[[noreturn]] void FailSecondOpen();
[[noreturn]] void FailDataRead();
// A picture whose line does not fit the line buffer, or without planes.
[[noreturn]] void FailLineLayout();

}  // namespace kv9::reader::pcx_screen
