// The shooter's rules on prepared scene states: targeting and aimed fire,
// shots outside the columns, hits and explosions, the sounds that may and
// may not cut each other off, and the end phase with its fade.

#include <gtest/gtest.h>

#include <set>

#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_state.h"
#include "intro/scenes/tests/shooter_fixture.h"
#include "intro/sound/blaster_state.h"
#include "intro/sound/sample_playback.h"
#include "intro/video/dac.h"
#include "intro/video/modes.h"
#include "platform/rtl/random.h"

namespace kv9::intro::scenes::testing {
namespace {

using ShooterRules = ShooterFixture;

// No line anywhere near the screen, no shots, the ship at its start.
void EmptyScene() {
  for (CreditLine& line : Lines) {
    line = CreditLine{};
    line.y = -1000;
  }
  ShotColumns = {};
  ShipX = 100;
  ShipY = 120;
  video::DrawPage = 0;
  ScrollOffset = 0;
  FadeLevel = 63;
}

// Line `index` (0-based) alive at (x, y) with a one-colour sprite `width` wide.
CreditLine& PutLine(size_t index, int16_t x, int16_t y, uint16_t width, int16_t state = -1) {
  CreditLine& line = Lines[index];
  line.sprite.width = width;
  line.sprite.height = 8;
  line.sprite.pixels.assign(size_t{width} * 8, 14);
  line.x = x;
  line.y = y;
  line.state = state;
  return line;
}

TEST_F(ShooterRules, TheTargetIsTheFirstLiveNonEmptyLineBetweenY10AndTheShip) {
  struct Case {
    const char* what;
    int16_t y;
    uint16_t width;
    int16_t state;
    bool targeted;
  };
  const Case cases[] = {
      {"alive above the ship", 60, 81, -1, true},
      {"hit five times", 60, 81, -6, true},
      {"empty (1 pixel wide)", 60, 1, -1, false},
      {"exploding", 60, 81, 3, false},
      {"gone", 60, 81, 0, false},
      {"at y 10", 10, 81, -1, false},
      {"level with the ship", 120, 81, -1, false},
  };
  WriteShooterFiles();
  RunLoaded([&] {
    for (const Case& c : cases) {
      EmptyScene();
      PutLine(3, 100, c.y, c.width, c.state);
      PutLine(7, 100, 40, 81);  // a later line, also above the ship
      EXPECT_EQ(ShipTarget(), c.targeted ? &Lines[3] : &Lines[7]) << c.what;
    }
    EmptyScene();
    EXPECT_EQ(ShipTarget(), nullptr);
  });
}

TEST_F(ShooterRules, TheShipSteersItsAimPointAtTheTargetsCentreAndTheStarsShiftWithIt) {
  struct Case {
    int16_t lineX;
    int shipMove;    // Round(d / 10)
    uint16_t scroll;  // ScrollOffset after: 1000 − Round(d / 80)
  };
  // d = lineX + 40 − 100 − 70 with a line 81 pixels wide.
  const Case cases[] = {{155, 3, 1000}, {85, -5, 1001}, {130, 0, 1000}, {170, 4, 999}, {330, 20, 997}, {-10, -14, 1002}};
  WriteShooterFiles();
  RunLoaded([&] {
    for (const Case& c : cases) {
      EmptyScene();
      ScrollOffset = 1000;
      PutLine(0, c.lineX, 60, 81);
      SteerShip();
      // The ship's random drift adds at most one pixel.
      EXPECT_NEAR(ShipX, 100 + c.shipMove, 1) << c.lineX;
      EXPECT_EQ(ScrollOffset, c.scroll) << c.lineX;
    }
  });
}

TEST_F(ShooterRules, AimedFireComesAtMostEveryOtherFrameFromBothGuns) {
  WriteShooterFiles();
  RunLoaded([&] {
    EmptyScene();
    rtl::randSeed() = 12345;
    int fired = 0;
    bool firedBefore = false;
    for (int frame = 0; frame < 60; ++frame) {
      // Level at y 30 the ship's own random fire is off; the target sits
      // straight ahead (d = 0).
      ShipX = 100;
      ShipY = 30;
      PutLine(0, 130, 20, 81);
      MoveShots();
      SteerShip();
      const bool firedNow = ShotAt(Gun1, 5) != 0;
      if (firedNow) {
        ++fired;
        EXPECT_EQ(ShotAt(Gun1, 5), 140);
        EXPECT_EQ(ShotAt(Gun2, 5), 177);
        EXPECT_FALSE(firedBefore) << "frame " << frame;
      }
      firedBefore = firedNow;
    }
    EXPECT_GE(fired, 22);  // 90 % of every other frame
    EXPECT_LE(fired, 30);
  });
}

TEST_F(ShooterRules, ShotRowsOutsideTheColumnsAreAbsent) {
  struct Case {
    int16_t shipY;
    int row;  // n + 2, where FireGuns puts the shots
  };
  const Case cases[] = {{175, 19}, {185, 20}, {199, 21}, {-50, -3}, {-9, 2}};
  WriteShooterFiles();
  RunLoaded([&] {
    for (const Case& c : cases) {
      EmptyScene();
      ShipY = c.shipY;
      FireGuns();
      const bool stored = c.row >= 0 && c.row < kShotRows;
      EXPECT_EQ(ShotAt(Gun1, c.row), stored ? 140 : 0) << c.shipY;
      int shots = 0;
      for (const ShotColumn& column : ShotColumns) {
        for (const int16_t x : column) shots += x != 0 ? 1 : 0;
      }
      EXPECT_EQ(shots, stored ? 2 : 0) << c.shipY;
    }
  });
}

TEST_F(ShooterRules, ALineExplodesAtItsNinthHitAndEveryHitFlashes) {
  WriteShooterFiles();
  RunLoaded([&] {
    EmptyScene();
    CreditLine& line = PutLine(0, 100, 50, 81);
    for (int hit = 1; hit <= 9; ++hit) {
      SetShot(Gun1, 6, 120);  // row 6 is drawn at y 50
      video::DrawPage = static_cast<uint16_t>(hit & 1);
      CheckShotHits();
      EXPECT_EQ(ShotAt(Gun1, 6), 0) << "hit " << hit;
      if (hit < 9) {
        EXPECT_EQ(line.state, -1 - hit);
      }
    }
    EXPECT_EQ(line.state, kExplodingFrames);
    for (const Fragment& f : line.fragments) {
      EXPECT_GE(f.x, 95);
      EXPECT_LE(f.x, 100 + 81 + 4);
      EXPECT_GE(f.y, 45);
      EXPECT_LE(f.y, 50 + 12);
    }
    // The explosion sound: its first 12 000 − 9000 bytes.
    EXPECT_EQ(sound::Blaster.buffer, Samples[1].data);
    EXPECT_EQ(sound::Blaster.total, 3000);

    // An exploding line is hit no more (the shot goes to the live line at the
    // same place); a shot beside a line stays.
    SetShot(Gun2, 6, 120);
    SetShot(Gun1, 6, 99);
    PutLine(1, 100, 50, 81);
    CheckShotHits();
    EXPECT_EQ(Lines[0].state, kExplodingFrames);
    EXPECT_EQ(Lines[1].state, -2);
    EXPECT_EQ(ShotAt(Gun1, 6), 99);
  });
}

TEST_F(ShooterRules, TheHitFlashIsExplosionSprite1OnThePageBeingDrawn) {
  WriteShooterFiles();
  std::set<int> flashes;
  RunLoaded([&] {
    EmptyScene();
    PutLine(0, 100, 50, 81);
    video::DrawPage = 1;
    SetShot(Gun1, 6, 120);
    CheckShotHits();
  });
  // Explosion sprite 1 (colour 41, 4×4) at x 120 + Random(20) − 15, y 55.
  for (int x = 100; x < 130; ++x) {
    if (PixelX(1, x, 55) == 41 && PixelX(1, x, 58) == 41) flashes.insert(x);
    EXPECT_NE(PixelX(0, x, 55), 41);
  }
  EXPECT_EQ(flashes.size(), 4u);
}

TEST_F(ShooterRules, AnEmptyLineIsNeverHit) {
  WriteShooterFiles();
  RunLoaded([&] {
    EmptyScene();
    CreditLine& line = PutLine(0, 100, 50, 1);
    for (const int16_t x : {100, 101}) {
      SetShot(Gun1, 6, x);
      CheckShotHits();
      EXPECT_EQ(line.state, -1);
      EXPECT_EQ(ShotAt(Gun1, 6), x);
    }
  });
}

TEST_F(ShooterRules, AnExplosionShowsSprites4433221) {
  WriteShooterFiles();
  std::vector<int> shown;
  RunLoaded([&] {
    EmptyScene();
    ShipY = 300;  // off the screen
    CreditLine& line = PutLine(0, 100, 50, 81, kExplodingFrames);
    for (Fragment& f : line.fragments) f = Fragment{60, 70};
    for (int frame = 0; frame < 8; ++frame) {
      DrawShooterFrame();
      // Sprite k has colour 40 + k.
      shown.push_back(PixelX(0, 61, 71) - 40);
    }
    EXPECT_EQ(line.state, 0);
  });
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 7), (std::vector<int>{4, 4, 3, 3, 2, 2, 1}));
  EXPECT_LT(shown[7], 1);  // gone: no explosion sprite in the eighth frame
}

TEST_F(ShooterRules, AShotSoundNeverCutsOffAnotherSampleButExplosionAndClosingSoundsDo) {
  WriteShooterFiles();
  RunLoaded([&] {
    EmptyScene();
    ASSERT_TRUE(sound::BlasterFound);
    ASSERT_TRUE(sound::SampleIdle);
    FireGuns();  // idle: the shot plays
    EXPECT_EQ(sound::Blaster.buffer, Samples[0].data);
    EXPECT_EQ(sound::Blaster.total, 600);
    EXPECT_FALSE(sound::SampleIdle);

    CreditLine& line = PutLine(0, 100, 50, 81, -9);
    SetShot(Gun1, 6, 120);
    CheckShotHits();  // the ninth hit cuts the shot off
    EXPECT_EQ(line.state, kExplodingFrames);
    EXPECT_EQ(sound::Blaster.buffer, Samples[1].data);

    FireGuns();  // the explosion plays on; the guns still fire
    EXPECT_EQ(sound::Blaster.buffer, Samples[1].data);
    EXPECT_NE(ShotAt(Gun1, 14), 0);

    Lines[kCreditLineCount - 1].y = 255;
    UpdateSceneEnd();  // the closing sound cuts the explosion off
    EXPECT_EQ(sound::Blaster.buffer, Samples[2].data);
    EXPECT_EQ(sound::Blaster.total, 3000);
  });
}

TEST_F(ShooterRules, AnExplosionSampleOf9000BytesOrLessPlaysNothing) {
  ShooterFiles files;
  files.samples[1].assign(9000, 5);
  WriteShooterFiles(files);
  RunLoaded([&] {
    EmptyScene();
    FireGuns();
    PutLine(0, 100, 50, 81, -9);
    SetShot(Gun1, 6, 120);
    CheckShotHits();
    EXPECT_EQ(Lines[0].state, kExplodingFrames);
    EXPECT_EQ(sound::Blaster.buffer, Samples[0].data);  // the shot plays on
  });
}

TEST_F(ShooterRules, TheEndPhaseStopsHitsPlaysTheClosingSoundAndTheShipClimbs) {
  struct Case {
    int16_t last;  // y of line 25
    bool hitsTested;
    bool closingSound;
    int16_t shipY;  // after, from 120
  };
  const Case cases[] = {
      {249, true, false, 120}, {250, false, true, 120}, {251, false, true, 117}, {260, false, true, 117},
      {261, false, false, 117}, {400, false, false, 117},
  };
  WriteShooterFiles();
  RunLoaded([&] {
    for (const Case& c : cases) {
      EmptyScene();
      sound::HaltSample();
      sound::Blaster.buffer = pc::FarPtr{};
      Lines[kCreditLineCount - 1].y = c.last;
      PutLine(0, 100, 50, 81);
      SetShot(Gun1, 6, 120);
      UpdateSceneEnd();
      EXPECT_EQ(Lines[0].state, c.hitsTested ? -2 : -1) << c.last;
      EXPECT_EQ(sound::Blaster.buffer == Samples[2].data, c.closingSound) << c.last;
      EXPECT_EQ(ShipY, c.shipY) << c.last;
      EXPECT_EQ(FadeLevel, 63) << c.last;
    }
  });
}

TEST_F(ShooterRules, AboveY82TheShipFadesThePaletteIn63Steps) {
  WriteShooterFiles();
  RunLoaded([&] {
    EmptyScene();
    Lines[kCreditLineCount - 1].y = 300;
    ShipY = -79;
    UpdateSceneEnd();  // to −82: not yet above
    EXPECT_EQ(FadeLevel, 63);
    EXPECT_EQ(video::ReadDac(200), (video::DacColour{PaletteValue(200, 0), PaletteValue(200, 1), PaletteValue(200, 2)}));
    for (int level = 63; level >= 1; --level) {
      UpdateSceneEnd();
      EXPECT_EQ(FadeLevel, level - 1);
      for (const int c : {7, 63, 200}) {
        const video::DacColour expected{static_cast<uint8_t>(PaletteValue(c, 0) * level >> 6),
                                        static_cast<uint8_t>(PaletteValue(c, 1) * level >> 6),
                                        static_cast<uint8_t>(PaletteValue(c, 2) * level >> 6)};
        ASSERT_EQ(video::ReadDac(static_cast<uint8_t>(c)), expected) << "level " << level << " colour " << c;
      }
    }
  });
}

}  // namespace
}  // namespace kv9::intro::scenes::testing
