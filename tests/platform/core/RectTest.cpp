// The rectangle helpers every hit test and clip goes through: a rectangle
// holds its left and top edges, not its right and bottom ones.
#include "platform/core/Rect.h"

#include <gtest/gtest.h>

namespace {

TEST(RectTest, APointIsInsideUpToButNotOnTheFarEdges) {
    const RECT rc{10, 20, 30, 50};
    struct Case {
        const char* where;
        POINT p;
        bool inside;
    } cases[] = {
        {"top left corner", {10, 20}, true},
        {"last pixel", {29, 49}, true},
        {"middle", {15, 30}, true},
        {"left of it", {9, 30}, false},
        {"above it", {15, 19}, false},
        {"on the right edge", {30, 30}, false},
        {"on the bottom edge", {15, 50}, false},
        {"bottom right corner", {30, 50}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatPtInRect(rc, c.p), c.inside) << c.where;
}

TEST(RectTest, AnEmptyOrInvertedRectangleHoldsNoPoint) {
    const RECT rects[] = {{10, 20, 10, 50}, {10, 20, 30, 20}, {30, 50, 10, 20}};
    for (const RECT& rc : rects) {
        EXPECT_FALSE(PlatPtInRect(rc, POINT{rc.left, rc.top}));
        EXPECT_FALSE(PlatPtInRect(rc, POINT{rc.right, rc.bottom}));
        EXPECT_FALSE(PlatPtInRect(rc, POINT{20, 30}));
    }
}

} // namespace
