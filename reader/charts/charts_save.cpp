// Saving: the file is written whole under a temporary name in the target's
// folder and only then takes the target's name, so a failure (a bad name, a
// write-protected folder, a full disk) leaves no half file and no lost old
// one; the reader is told and goes back to the form with the votes kept.

#include "reader/charts/charts_save.h"

#include <optional>

#include "platform/rtl/text_file.h"
#include "reader/charts/chart_data.h"
#include "reader/charts/charts_dialogs.h"
#include "reader/charts/dos_names.h"

namespace kv9::reader::charts {
namespace {

constexpr uint16_t kFileNotFound = 2;

void SaveFailed() {
  MessageDialog("Fehler beim Speichern!", "Die Datei lie\xE1 sich nicht schreiben.",
                "Deine Stimmen bleiben erhalten.");
}

uint8_t UpperAscii(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(static_cast<uint8_t>(a[i])) != UpperAscii(static_cast<uint8_t>(b[i]))) return false;
  }
  return true;
}

// Writes the votes under `temporary`. When it cannot be created or written,
// or the reader leaves the voter's name with Esc, nothing is left behind.
enum class Written { Done, Failed, Cancelled };
Written WriteTemporary(std::string_view temporary) {
  rtl::TextFile file;
  file.assign(temporary);
  file.checks(rtl::IoCheck::Report);
  if (file.rewrite() != 0) return Written::Failed;
  const std::optional<rtl::String> voterName = InputDialog("Name:");
  const uint16_t written = voterName ? WriteCharts(file, *voterName) : 0;
  const uint16_t closed = file.close();
  if (!voterName || written != 0 || closed != 0) {
    EraseFile(temporary);
    return voterName ? Written::Failed : Written::Cancelled;
  }
  return Written::Done;
}

}  // namespace

rtl::String TemporaryNameFor(std::string_view fileName) {
  const size_t cut = fileName.find_last_of("\\/:");
  const std::string_view folder = cut == std::string_view::npos ? std::string_view() : fileName.substr(0, cut + 1);
  const std::string_view name = fileName.substr(folder.size());
  rtl::String temporary(folder);
  temporary += SameName(name, kTemporaryName) ? kSpareTemporaryName : kTemporaryName;
  return temporary;
}

void SaveCharts() {
  const std::optional<rtl::String> fileName = InputDialog("Und 'nen netten Dateinamen:");
  if (!fileName) return;
  if (fileName->empty()) {
    MessageDialog("Kein Dateiname,", "nichts gespeichert.", "");
    return;
  }
  const rtl::String temporary = TemporaryNameFor(*fileName);
  switch (WriteTemporary(temporary)) {
    case Written::Cancelled: return;
    case Written::Failed: SaveFailed(); return;
    case Written::Done: break;
  }
  // The complete new file replaces the old one.
  const uint16_t erased = EraseFile(*fileName);
  if ((erased != 0 && erased != kFileNotFound) || RenameFile(temporary, *fileName) != 0) {
    EraseFile(temporary);
    SaveFailed();
  }
}

}  // namespace kv9::reader::charts
