#pragma once
// The magazine's pictures, each painted as the screen shows it.

#include "content/pictures/canvas.h"

namespace kv9::pictures {

Canvas paintMenu();       // KV9Menu.PCX: the menu background, 640×480×16
Canvas paintForeword();   // art.pcx: the foreword picture, 320×200×256
Canvas paintImprint();    // kv9impr.pcx: the imprint, 640×480×16
Canvas paintMetal();      // metall4.pcx: chrome artwork, 320×200×256
Canvas paintMailboxAd();  // kvwerb2.pcx: the mailbox advertisement, 640×480×16

// The application icon, square, kIconCanvasSize pixels (a multiple of every
// icon size), 16 colours.
inline constexpr int kIconCanvasSize = 768;
Canvas paintIcon();

// The menu as the reader shows it with a few titles and the highlight bar,
// for judging the colours of the title list.
Canvas simulateMenu(const Canvas& menuScreen);

}  // namespace kv9::pictures
