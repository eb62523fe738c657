// Small text-screen helpers of the viewer.
#include "platform/crt/crt.h"
#include "reader/viewer/viewer_steps.h"

namespace kv9::reader::viewer {

void CenterText(int row, std::string_view text) {
  crt::gotoXY(40 - static_cast<int>(text.size() / 2), row);
  crt::write(text);
}

void SetTextColours(uint8_t foreground, uint8_t background) {
  crt::setTextAttr(static_cast<uint8_t>(background * 16 + foreground));
}

}  // namespace kv9::reader::viewer
