#include "starter/choice.h"

#include "platform/crt/crt.h"

namespace kv9::starter {

void ShowChoices() {
  crt::gotoXY(30, 15);
  crt::textColor(crt::kYellow);
  crt::textBackground(crt::kBlack);
  crt::setBorderColor(crt::kBlack);
  crt::writeLn("[1] Intro ansehen");
  crt::gotoXY(30, 17);
  crt::writeLn("[2] Direkt zu KORVANTE");
}

uint8_t WaitForChoice() {
  for (;;) {
    if (!crt::keyPressed()) continue;
    const uint8_t key = crt::readKey();
    // Function and cursor keys come as 0 and a scan code: a two-character
    // code that is neither "1" nor "2" (Alt+N's scan code 31h is no "1").
    if (key == 0) {
      crt::readKey();
      continue;
    }
    if (key == '1') return 1;
    if (key == '2') return 2;
  }
}

}  // namespace kv9::starter
