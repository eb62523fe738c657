// The run-time library's text files: any file read line by line to its end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "platform/rtl/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  fuzz::WriteDataFile("LINES.TXT", std::span<const uint8_t>(data, size));
  fuzz::RunOnPc(pc::MachineProfile{}, [size] {
    rtl::TextFile file;
    file.assign("LINES.TXT");
    file.reset();
    // Every line but one at the end takes at least one byte of the file.
    size_t lines = 0;
    while (!file.eof()) {
      (void)file.readLine();
      if (++lines > size + 1) std::abort();
    }
    file.close();
  });
  return 0;
}
