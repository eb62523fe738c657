// Saving: the file is written whole under a temporary name in the target's
// folder and only then takes the target's name, while the old file waits
// under a backup name until the new one is in place; so a failure (a bad
// name, a write-protected folder, a full disk, a rename refused) leaves no
// half file and no lost old one; the reader is told and goes back to the
// form with the votes kept. A device name (CON, NUL …) is written to directly.

#include "reader/charts/charts_save.h"

#include <optional>

#include "platform/rtl/text_file.h"
#include "reader/charts/chart_data.h"
#include "reader/charts/charts_dialogs.h"
#include "reader/charts/file_calls.h"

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

// Writes the votes under `name`. When it cannot be created or written, or
// the reader leaves the voter's name with Esc, a file is not left behind.
enum class Written { Done, Failed, Cancelled };
Written WriteVotes(std::string_view name, bool isFile) {
  rtl::TextFile file;
  file.assign(name);
  file.checks(rtl::IoCheck::Report);
  if (file.rewrite() != 0) return Written::Failed;
  const std::optional<rtl::String> voterName = InputDialog("Name:");
  const uint16_t written = voterName ? WriteCharts(file, *voterName) : 0;
  const uint16_t closed = file.close();
  if (!voterName || written != 0 || closed != 0) {
    if (isFile) EraseFile(name);
    return voterName ? Written::Failed : Written::Cancelled;
  }
  return Written::Done;
}

// `name` in the folder of `fileName`, or `spare` when that is the name the
// reader chose.
rtl::String BesideTarget(std::string_view fileName, std::string_view name, std::string_view spare) {
  const size_t cut = fileName.find_last_of("\\/:");
  const std::string_view folder = cut == std::string_view::npos ? std::string_view() : fileName.substr(0, cut + 1);
  rtl::String result(folder);
  result += SameName(fileName.substr(folder.size()), name) ? spare : name;
  return result;
}

// The complete new file takes the target's name; the old one is kept under
// the backup name until then and given its name back when that fails. A
// read-only old file is not replaced.
bool ReplaceWith(std::string_view temporary, std::string_view target) {
  uint16_t attributes = 0;
  const uint16_t asked = FileAttributes(target, attributes);
  if (asked == kFileNotFound) return RenameFile(temporary, target) == 0;
  if (asked != 0 || (attributes & kReadOnlyAttribute) != 0) return false;
  const rtl::String backup = BackupNameFor(target);
  EraseFile(backup);
  if (RenameFile(target, backup) != 0) return false;
  if (RenameFile(temporary, target) != 0) {
    RenameFile(backup, target);
    return false;
  }
  EraseFile(backup);
  return true;
}

}  // namespace

rtl::String TemporaryNameFor(std::string_view fileName) {
  return BesideTarget(fileName, kTemporaryName, kSpareTemporaryName);
}

rtl::String BackupNameFor(std::string_view fileName) { return BesideTarget(fileName, kBackupName, kSpareBackupName); }

void SaveCharts() {
  const std::optional<rtl::String> fileName = InputDialog("Und 'nen netten Dateinamen:");
  if (!fileName) return;
  if (fileName->empty()) {
    MessageDialog("Kein Dateiname,", "nichts gespeichert.", "");
    return;
  }
  if (IsDevice(*fileName)) {
    if (WriteVotes(*fileName, false) == Written::Failed) SaveFailed();
    return;
  }
  const rtl::String temporary = TemporaryNameFor(*fileName);
  switch (WriteVotes(temporary, true)) {
    case Written::Cancelled: return;
    case Written::Failed: SaveFailed(); return;
    case Written::Done: break;
  }
  if (!ReplaceWith(temporary, *fileName)) {
    EraseFile(temporary);
    SaveFailed();
  }
}

}  // namespace kv9::reader::charts
