#pragma once
// The intro's five scenes, in the order RunIntro calls them. Each loads its
// own picture and palette and leaves the screen to the next.

namespace kv9::intro::scenes {

// Scene 1 (mode 13h): star layers drifting behind kv9demo.000, 2999 frames
// or until a key.
void StarLayerScene();
// Scene 2: the credits shooter; sets its own unchained mode, ends in BIOS mode 3.
void ShooterScene();
// Scene 3 (mode 13h): the starfield, the block picture and the vector box.
void StarfieldScene();
// Scene 4 (mode 13h): the greetings scroller and the curtain drop.
void GreetingsScene();
// Scene 5: the orbiting glyph particles; sets its own unchained mode, ends in BIOS mode 3.
void ParticleScene();

}  // namespace kv9::intro::scenes
