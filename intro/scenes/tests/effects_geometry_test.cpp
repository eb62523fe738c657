// The effects' arithmetic: the curtain's band edges, the starfield's
// projection and window, the run-up's speed schedule, the box's turn and
// projection, and the line routine's points.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include "intro/scenes/curtain_table.h"
#include "intro/scenes/starfield.h"
#include "intro/scenes/starfield_stars.h"
#include "intro/scenes/vector_box.h"

namespace kv9::intro::scenes {
namespace {

TEST(CurtainTableTest, BandEdgesSwingDownToTheBottomRow) {
  const CurtainTableValues t = CurtainTable();
  // The entry is that 84 plus 100.
  EXPECT_EQ(t[0], 184) << "Round(100·sin 1) = 84";
  EXPECT_EQ(t[7], 200);
  // The lower bound rises with the index, so a late entry cannot swing back up past its own
  // number.
  for (int i = 0; i < static_cast<int>(t.size()); ++i) {
    EXPECT_GE(t[i], i) << i;
    EXPECT_LE(t[i], 201) << i;
  }
}

// The rows follow the same rule: in the first case 9960 / 480 = 20.75 gives 20, and 75 - 20 = 55.
// Depths 500 and 499 meet at one point because -2 / -1 and 2 / 1 are both 2.
TEST(StarProjectionTest, TruncatesTowardsZeroAndNeverDividesByZero) {
  struct Case {
    Star3D star;
    ScreenPoint expected;
  };
  for (const Case& c : {
           Case{{0, 20, 20}, {160, 55}},      // -40/480 truncates to 0
           Case{{-40, -30, -10}, {121, 104}}, // -19980/510 = -39.2 gives -39, not -40
           Case{{2, 2, 500}, {162, 73}},      // at the viewer's depth: taken as z = 501
           Case{{2, 2, 499}, {162, 73}},
           Case{{0, 0, -89}, {160, 75}},
       }) {
    EXPECT_EQ(ProjectStar(c.star), c.expected) << c.star.x << "," << c.star.y << "," << c.star.z;
  }
}

// Rows 19 and 101 are the telling cases: outside the window but still on the screen, where
// DrawStar places the star anew and yet may draw its old projection.
TEST(StarProjectionTest, TheStarWindowIncludesItsBounds) {
  struct Case {
    ScreenPoint p;
    bool inWindow;
    bool onScreen;
  };
  for (const Case& c : {Case{{0, 20}, true, true}, Case{{319, 100}, true, true}, Case{{160, 60}, true, true},
                        Case{{-1, 50}, false, false}, Case{{320, 50}, false, false}, Case{{100, 19}, false, true},
                        Case{{100, 101}, false, true}, Case{{100, 199}, false, true}, Case{{100, 200}, false, false},
                        Case{{5, -1}, false, false}}) {
    EXPECT_EQ(InStarWindow(c.p), c.inWindow) << c.p.x << "," << c.p.y;
    EXPECT_EQ(OnScreen13(c.p), c.onScreen) << c.p.x << "," << c.p.y;
  }
}

TEST(RunUpScheduleTest, SpeedRisesAfter18FramesThenEvery20AndHoldsAt20) {
  StartRunUpCounters();
  // The leading 0 fills index 0, so the vector can be read by frame number counted from 1.
  std::vector<int> speedAtFrame{0};
  for (int frame = 1; frame <= 1000; ++frame) {
    CountRunUpFrame();
    speedAtFrame.push_back(StarSpeed);
  }
  struct Case {
    int frame, speed;
  };
  // Speed k, from 2 to 20, is first reached at frame 18 + 20·(k - 2), for example 38 for speed 3
  // and 378 for speed 20. The pairs of cases sit on both sides of such steps.
  for (const Case& c : {Case{1, 1}, Case{17, 1}, Case{18, 2}, Case{37, 2}, Case{38, 3}, Case{337, 17},
                        Case{338, 18}, Case{357, 18}, Case{358, 19}, Case{377, 19}, Case{378, 20},
                        Case{1000, 20}}) {
    EXPECT_EQ(speedAtFrame[c.frame], c.speed) << "frame " << c.frame;
  }
  // The frame count goes on after the speed has stopped rising, since it is what ends the run-up.
  EXPECT_EQ(FrameCounter, 1000);
}

TEST(VectorBoxTest, ProjectionRoundsHalvesToEven) {
  struct Case {
    BoxVertex v;
    ScreenPoint expected;
  };
  for (const Case& c : {
           Case{{-20, 10, -20}, {143, 86}},  // (-10000 + 1600) / 520 = -16.15; (5000 + 2400) / 520 = 14.2
           Case{{2.5, 2.5, 0}, {161, 98}},
           Case{{3.5, -3.5, 0}, {163, 104}},
           Case{{-2.5, 0, 0}, {157, 100}},
       }) {
    EXPECT_EQ(ProjectVertex(c.v), c.expected) << c.v.x << "," << c.v.y << "," << c.v.z;
  }
}

// The turns keep the box rigid: every edge stays 40 long (the diagonals
// 40·√3) however many frames the rotation has added up.
TEST(VectorBoxTest, TurningKeepsTheBoxRigidAndMovesIt) {
  VectorBox box = BuildVectorBox();
  const VectorBox start = box;
  auto length = [](const BoxVertex& a, const BoxVertex& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
  };
  for (int frame = 1; frame <= 1000; ++frame) {
    RotateBox(box);
    // Frame 1 shows an error in a single turn, frame 1000 the rounding error that has built up
    // over all of them.
    if (frame == 1 || frame == 1000) {
      for (int e = 0; e < 16; ++e) {
        const auto [a, b] = BoxEdges[e];
        // The first 12 entries of BoxEdges are the box's sides, the last 4 its space diagonals.
        EXPECT_NEAR(length(box.vertices[a], box.vertices[b]), e < 12 ? 40.0 : 40.0 * std::sqrt(3.0), 1e-9)
            << "edge " << e << " frame " << frame;
      }
    }
  }
  // A rotation that did nothing would also keep every length, so the box must have moved as well.
  EXPECT_GT(length(box.vertices[0], start.vertices[0]), 1.0);
  // The first vertex turns about the origin, 3° in the x-z plane first.
  VectorBox once = BuildVectorBox();
  RotateBox(once);
  const double c = std::cos(std::numbers::pi / 60), s = std::sin(std::numbers::pi / 60);
  // 3° is pi / 60, so x goes from -20 to about -18.93. The turns after the first must leave x
  // alone for this to hold.
  EXPECT_NEAR(once.vertices[0].x, -20 * c + 20 * s, 1e-12);
}

// Keeps the points in plotting order and keeps repeats, so the tests can check the count and each
// single step.
std::vector<std::pair<int, int>> LinePoints(int x1, int y1, int x2, int y2) {
  std::vector<std::pair<int, int>> points;
  ForEachLinePoint(x1, y1, x2, y2, [&](int x, int y) { points.emplace_back(x, y); });
  return points;
}

TEST(LineTest, ShortLinesPlotTheirPixelsOnce) {
  using Points = std::vector<std::pair<int, int>>;
  EXPECT_EQ(LinePoints(5, 5, 6, 5), (Points{{5, 5}, {6, 5}}));
  EXPECT_EQ(LinePoints(5, 5, 5, 9), (Points{{5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}}));
  // A line of no length still plots its one point.
  EXPECT_EQ(LinePoints(7, 3, 7, 3), (Points{{7, 3}}));
  // The exact heights are 0, 0.5, 1, 1.5 and 2; here the halves go on to the next row, so x = 1 is
  // on row 1 and x = 3 on row 2.
  EXPECT_EQ(LinePoints(0, 0, 4, 2), (Points{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
}

// In every direction the line steps one pixel at a time, never back, and
// ends on its end point after max(|dx|, |dy|) steps.
TEST(LineTest, EveryDirectionReachesItsEndPointStepByStep) {
  for (int dx = -40; dx <= 40; ++dx) {
    for (int dy = -40; dy <= 40; ++dy) {
      const auto points = LinePoints(100, 100, 100 + dx, 100 + dy);
      // Stops the test on a wrong count, so the back() below has at least one point to read, even
      // for dx = dy = 0.
      ASSERT_EQ(points.size(), static_cast<size_t>(std::max(std::abs(dx), std::abs(dy)) + 1)) << dx << "," << dy;
      EXPECT_EQ(points.back(), std::make_pair(100 + dx, 100 + dy));
      for (size_t i = 1; i < points.size(); ++i) {
        const int sx = points[i].first - points[i - 1].first, sy = points[i].second - points[i - 1].second;
        // A diagonal step counts as one step; standing still is refused, as it would plot a pixel
        // twice.
        ASSERT_TRUE(std::abs(sx) <= 1 && std::abs(sy) <= 1 && (sx != 0 || sy != 0)) << dx << "," << dy;
        // A product below zero means a step against the line's direction on that axis.
        ASSERT_TRUE(sx * dx >= 0 && sy * dy >= 0) << dx << "," << dy;
      }
    }
  }
}

}  // namespace
}  // namespace kv9::intro::scenes
