#pragma once
// The tests' temporary folders are the platform's own (kv9-<label>-XXXXXX,
// removed when the object goes unless keep() was called).

#include "platform/files/temp_folder.h"

namespace kv9::tests {

using TempFolder = files::TempFolder;

}  // namespace kv9::tests
