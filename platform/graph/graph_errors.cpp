// The messages for the graphics library's error codes.
#include "platform/graph/graph.h"

namespace kv9::graph {

// A code that no case names, such as a positive one, gets the default text. The views point at
// string literals and stay valid for the whole run. The stored error is not touched here;
// graphResult clears it on reading, so keep its value if you need both the code and the text.
std::string_view graphErrorText(int code) {
  switch (code) {
    case kOk: return "No error";
    case kNoInitGraph: return "Graphics not started (call initGraph first)";
    case kNotDetected: return "No suitable graphics adapter found";
    case kFileNotFound: return "Graphics driver file not found";
    case kInvalidDriver: return "Graphics driver not valid";
    case kNoLoadMem: return "Not enough memory to load the driver";
    case kNoScanMem: return "Not enough memory for a scan fill";
    case kNoFloodMem: return "Not enough memory for a flood fill";
    case kFontNotFound: return "Font file not found";
    case kNoFontMem: return "Not enough memory to load the font";
    case kInvalidMode: return "Graphics mode not available with this driver";
    case kError: return "Graphics operation failed";
    case kIoError: return "Graphics input/output error";
    case kInvalidFont: return "Font file not valid";
    case kInvalidFontNum: return "Font number not valid";
    default: return "Unknown graphics error";
  }
}

}  // namespace kv9::graph
