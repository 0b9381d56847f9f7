/*
 * Drives the HUD joystick with simulated fingers and checks where its base and knob land, how
 * opaque they are, and which state and offset the knob reports. Presses, moves and lifts act on
 * position, alpha and downType within the event call, while the steering offset is copied in a
 * frame's update, so a test runs a frame before reading a new Horizontal or Vertical. Offsets are
 * in screen pixels, measured from the base's home or, for a press elsewhere in the touch area,
 * from the press point.
 */
#include "tests/game/player/PlayerFixture.h"

#include <gtest/gtest.h>

namespace {

struct JoystickTest : ::testing::Test {
    // Built without a hero, which would otherwise turn Up back into Default and hide the state a
    // lift leaves.
    PlayerFixture f{{.hero = false}};
    JoystickTest() { f.Frame(); }  // first frame: the knob measures its base

    // World position with z dropped; it compares directly with pointer coordinates and the
    // fixture's home, which use the same pixel units.
    Vector2 KnobAt() const {
        const Vector3 p = f.knob->transform()->position();
        return {p.x, p.y};
    }
    Vector2 BaseAt() const {
        const Vector3 p = f.base->position();
        return {p.x, p.y};
    }
    float KnobAlpha() const { return f.knob->GetComponent<Image>()->color.a; }
    float BaseAlpha() const { return f.base->GetComponent<Image>()->color.a; }
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

TEST_F(JoystickTest, TheKnobMeasuresItsBaseOnTheFirstFrame) {
    EXPECT_FLOAT_EQ(f.knob->maxRadius, f.baseWidth / 2);
    ExpectNear(f.knob->moveBackPos, f.home, "home");
    EXPECT_EQ(f.knob->downType, ConfigEnum::Default);
}

TEST_F(JoystickTest, DraggingTheKnobFollowsTheFingerInsideTheRimAndSticksToItBeyond) {
    const Vector2 home = f.home;
    f.events().PointerDown(home);
    EXPECT_EQ(f.knob->downType, ConfigEnum::Down);
    EXPECT_FLOAT_EQ(KnobAlpha(), 0.7f);
    EXPECT_FLOAT_EQ(BaseAlpha(), 0.7f);

    // The 60-80-100 triangle makes the length exact; the case needs a rim radius of at least 100
    // to count as inside.
    f.events().PointerMove(home + Vector2(60, 80));     // inside: length 100
    EXPECT_EQ(f.knob->downType, ConfigEnum::Move);
    ExpectNear(KnobAt(), home + Vector2(60, 80), "inside the rim");
    f.Frame();
    EXPECT_FLOAT_EQ(f.knob->Horizontal(), 60);
    EXPECT_FLOAT_EQ(f.knob->Vertical(), 80);

    // The next finger position is 1000 away, so the knob sits at the offset divided by its length,
    // (0.6, 0.8), times this radius.
    const float rim = f.baseWidth / 2;
    f.events().PointerMove(home + Vector2(600, 800));   // beyond: length 1000, same direction
    ExpectNear(KnobAt(), home + Vector2(0.6f, 0.8f) * rim, "on the rim, towards the finger");
    f.events().PointerMove(home + Vector2(-500, 0));
    ExpectNear(KnobAt(), home + Vector2(-rim, 0), "on the rim, the other way");
    // No direction can be normalised here; dividing by the zero length would give NaN, which fails
    // the comparison.
    f.events().PointerMove(home);                       // back to the centre: a zero-length offset
    ExpectNear(KnobAt(), home, "zero-length drag");
    f.events().PointerMove(home + Vector2(0, -40));
    f.Frame();
    EXPECT_FLOAT_EQ(f.knob->Vertical(), -40);

    // Release: pointer up, then end of drag; the knob goes home to the centre, invisible.
    f.events().PointerUp(home + Vector2(0, -40));
    EXPECT_EQ(f.knob->downType, ConfigEnum::Up);
    ExpectNear(KnobAt(), home, "released");
    EXPECT_EQ(f.knob->transform()->localPosition(), Vector3(0));
    EXPECT_FLOAT_EQ(KnobAlpha(), 0);
    EXPECT_FLOAT_EQ(BaseAlpha(), 0);
    EXPECT_FLOAT_EQ(f.knob->Vertical(), -40) << "copied at the next frame";
    f.Frame();
    EXPECT_FLOAT_EQ(f.knob->Horizontal(), 0);
    EXPECT_FLOAT_EQ(f.knob->Vertical(), 0);

    // Only the hero turns Up into Default: without one it stays.
    f.Run(1);
    EXPECT_EQ(f.knob->downType, ConfigEnum::Up);
}

TEST_F(JoystickTest, APressOnTheKnobMeasuresFromTheBaseHomeNotTheTouchPoint) {
    const Vector2 home = f.home;
    f.Drag(home + Vector2(30, 0), home + Vector2(90, 0));
    ExpectNear(KnobAt(), home + Vector2(90, 0), "from home, not 60 from the touch point");
    EXPECT_EQ(BaseAt(), home) << "a press on the knob leaves the base where it is";
    f.events().PointerUp(home + Vector2(90, 0));
}

TEST_F(JoystickTest, ATapInTheTouchAreaMovesTheBaseThereAndLeavesItVisibleAtHome) {
    // A point off the knob but within the touch area, so that the press moves the base.
    const Vector2 touch{800, 700};
    f.events().PointerDown(touch);
    EXPECT_EQ(f.knob->downType, ConfigEnum::Down);
    ExpectNear(BaseAt(), touch, "the base jumps to the finger");
    ExpectNear(KnobAt(), touch, "the knob comes along at the centre");
    EXPECT_FLOAT_EQ(BaseAlpha(), 0.7f);

    // A lift without any move is a tap: no drag began, so no end of drag runs and both alphas keep
    // their pressed value.
    f.events().PointerUp(touch);
    EXPECT_EQ(f.knob->downType, ConfigEnum::Up);
    ExpectNear(BaseAt(), f.home, "home again");
    EXPECT_FLOAT_EQ(BaseAlpha(), 0.7f) << "only the end of a drag hides the joystick";
    EXPECT_FLOAT_EQ(KnobAlpha(), 0.7f);
}

TEST_F(JoystickTest, ADragInTheTouchAreaSteersFromThePressPoint) {
    const Vector2 press{800, 700};
    f.Drag(press, press + Vector2(30, 40));
    EXPECT_EQ(f.knob->downType, ConfigEnum::Move);
    ExpectNear(KnobAt(), press + Vector2(30, 40), "inside");
    f.Frame();
    EXPECT_FLOAT_EQ(f.knob->Horizontal(), 30);
    EXPECT_FLOAT_EQ(f.knob->Vertical(), 40);
    // The offset (0, 700) is past the rim and points straight up, so the clamp leaves x at 800 and
    // puts y at 700 plus the rim radius.
    f.events().PointerMove(press + Vector2(0, 700));
    ExpectNear(KnobAt(), press + Vector2(0, f.baseWidth / 2), "on the rim around the press point");

    f.events().PointerUp(press + Vector2(0, 700));
    EXPECT_EQ(f.knob->downType, ConfigEnum::Up);
    ExpectNear(BaseAt(), f.home, "the base goes home");
    EXPECT_EQ(f.knob->transform()->localPosition(), Vector3(0)) << "the knob at the centre of the base";
    EXPECT_FLOAT_EQ(BaseAlpha(), 0);
    EXPECT_FLOAT_EQ(KnobAlpha(), 0);
    f.Frame();
    EXPECT_FLOAT_EQ(f.knob->Horizontal(), 0);
    EXPECT_FLOAT_EQ(f.knob->Vertical(), 0);
    EXPECT_EQ(f.knob->downType, ConfigEnum::Up);
}

// The finger that pressed the joystick keeps it: another finger pressing, dragging and lifting
// in the touch area or on the knob itself moves neither base nor knob, and lets nothing go.
TEST_F(JoystickTest, ASecondFingerPassesTheHeldJoystickBy) {
    constexpr int first = 1, second = 2;
    const Vector2 home = f.home;
    const Vector2 held = home + Vector2(60, 0);
    // The second finger tries a free spot of the touch area first, then the very point where the
    // held knob lies. The first finger's lift at the end of a round frees the joystick for the
    // next one.
    for (const Vector2 press : {Vector2(800, 700), held}) {
        f.events().PointerDown(home, first);
        f.events().PointerMove(held, first);
        f.events().PointerDown(press, second);
        f.events().PointerMove(press + Vector2(-50, 90), second);
        EXPECT_EQ(f.knob->downType, ConfigEnum::Move);
        ExpectNear(BaseAt(), home, "the base stays home");
        ExpectNear(KnobAt(), held, "the knob stays under the first finger");
        f.events().PointerUp(press + Vector2(-50, 90), second);
        EXPECT_EQ(f.knob->downType, ConfigEnum::Move) << "the second finger's lift lets nothing go";
        EXPECT_FLOAT_EQ(KnobAlpha(), 0.7f);
        // The first finger's moves still count from home, so the second press has not shifted the
        // reference point.
        f.events().PointerMove(home + Vector2(0, 40), first);
        ExpectNear(KnobAt(), home + Vector2(0, 40), "the first finger still steers");
        f.events().PointerUp(home + Vector2(0, 40), first);
        EXPECT_EQ(f.knob->downType, ConfigEnum::Up);
        ExpectNear(KnobAt(), home, "released by its own finger");
    }
    // Once its finger has lifted, another finger may take it.
    f.events().PointerDown(Vector2(800, 700), second);
    ExpectNear(BaseAt(), Vector2(800, 700), "taken by the next press");
}
