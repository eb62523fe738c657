/*
 * Runs the start sequence once, top to bottom; a failing step ends the program through StopWith,
 * so the later steps need no checks.
 */
#include "starter/starter.h"

#include "platform/crt/crt.h"
#include "starter/child_program.h"
#include "starter/choice.h"
#include "starter/title_screen.h"
#include "starter/vectors.h"

namespace kv9::starter {

void StarterMain() {
  SaveVectors();  // before the text-screen library hooks its own
  crt::init();

  crt::gotoXY(1, 1);
  ShowTitleScreen();
  ShowChoices();
  const uint8_t choice = WaitForChoice();
  if (choice == 1) RunChildProgram("kv9demo.exe");
  RunChildProgram("kv9run.exe");
}

}  // namespace kv9::starter
