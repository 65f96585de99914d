// The projection of a picture onto its moved corners.
#include "engine/display/quadmap.h"

#include <gtest/gtest.h>

using engine::Point;
using engine::QuadMap;

namespace {

void expectNear(Point a, Point b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
}

// Where the lines p0-p1 and q0-q1 cross.
Point crossing(Point p0, Point p1, Point q0, Point q1) {
  const double d = (p1.x - p0.x) * (q1.y - q0.y) - (p1.y - p0.y) * (q1.x - q0.x);
  const double t = ((q0.x - p0.x) * (q1.y - q0.y) - (q0.y - p0.y) * (q1.x - q0.x)) / d;
  return {p0.x + t * (p1.x - p0.x), p0.y + t * (p1.y - p0.y)};
}

TEST(QuadMap, CornersStayPutAndAParallelogramIsFlat) {
  const QuadMap square({0, 0}, {0, 100}, {200, 100}, {200, 0});
  EXPECT_TRUE(square.flat());
  expectNear(square.at(0.25, 0.5), {50, 50});
  const QuadMap sheared({10, 0}, {0, 100}, {200, 100}, {210, 0});
  EXPECT_TRUE(sheared.flat());
  expectNear(sheared.at(0.5, 0.5), {105, 50});
}

TEST(QuadMap, AnOpenedDoorIsSeenAtAnAngle) {
  // The door's number picture as the door item bends it.
  const Point tl{65, -90}, bl{65, 649 + 120}, br{302 - 10, 649 - 20}, tr{302 - 10, 20};
  const QuadMap door(tl, bl, br, tr);
  EXPECT_FALSE(door.flat());
  expectNear(door.at(0, 0), tl);
  expectNear(door.at(0, 1), bl);
  expectNear(door.at(1, 1), br);
  expectNear(door.at(1, 0), tr);
  // A projection keeps lines straight: the picture's centre lies where the diagonals cross,
  // and the middle of an edge moves toward the far (short) side.
  expectNear(door.at(0.5, 0.5), crossing(tl, br, bl, tr));
  EXPECT_GT(door.at(0.5, 0).x, (tl.x + tr.x) / 2);
  // Points along one row of the picture stay on one straight line.
  const Point a = door.at(0.1, 0.3), b = door.at(0.5, 0.3), c = door.at(0.9, 0.3);
  EXPECT_NEAR((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0, 1e-6);
}

TEST(QuadMap, AFoldedQuadBlendsItsCorners) {
  // The top-left corner pushed past the bottom-right one: no projection takes the square
  // there, so the corners are blended and the picture still lands between them.
  const QuadMap folded({250, 150}, {0, 100}, {200, 100}, {200, 0});
  expectNear(folded.at(0.5, 0.5), {162.5, 87.5});
  expectNear(folded.at(0, 0), {250, 150});
}

}  // namespace
