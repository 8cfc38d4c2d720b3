/*
 * Checks how the pacer spreads queued input over time: changes keep their order and spacing,
 * presses are held, and the pointer travels at a limited speed. The tests queue everything up
 * front, then advance the pacer frame by frame while a callback records each event with the
 * simulated time. The assertions compare those recorded times, so no real time passes.
 */
#include "autoplay/player/AutoplayPacer.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using engine::InputEvent;
using Kind = engine::InputEvent::Kind;

constexpr float kFrame_s = 1.0f / 60.0f;

/// The pacer with a log of what it handed over and when.
struct Paced {
    struct Sent {
        double at_s;
        InputEvent event;
    };
    std::vector<Sent> sent;
    double now_s = 0.0;
    // The callback captures this, so a Paced must stay where it was constructed; the pacer in a
    // copy would still log into the original.
    content::AutoplayPacer pacer{[this](const InputEvent& event) { sent.push_back({now_s, event}); }};

    void Run(double seconds) {
        // Only whole frames are run, so the clock can end up to one frame past the requested time.
        for (double end = now_s + seconds; now_s < end;) {
            now_s += kFrame_s;
            pacer.Advance(kFrame_s);
        }
    }
    std::vector<double> ChangeTimes() const {
        std::vector<double> times;
        for (const Sent& s : sent) {
            // Movement is skipped, since the spacing being measured is the one between changes.
            if (s.event.kind != Kind::MouseMove && s.event.kind != Kind::TouchMoved) {
                times.push_back(s.at_s);
            }
        }
        return times;
    }
};

TEST(AutoplayPacer, SpacesChangesToTheLimitAndLosesNone) {
    Paced paced;
    // Fifteen presses and releases make thirty changes. The 29 gaps of at least 0.1 s take 2.9 s,
    // so the queue is still busy after 1 s and has to be empty after 4 s.
    for (int i = 0; i < 15; ++i) {
        paced.pacer.Change(InputEvent::KeyDown(engine::KeyCode::W));
        paced.pacer.Change(InputEvent::KeyUp(engine::KeyCode::W));
    }
    paced.Run(1.0);
    EXPECT_FALSE(paced.pacer.idle()) << "thirty changes take more than a second";
    paced.Run(3.0);
    ASSERT_TRUE(paced.pacer.idle());

    const std::vector<double> times = paced.ChangeTimes();
    ASSERT_EQ(times.size(), 30u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.1) << "change " << i;
    }
    for (std::size_t i = 0; i < paced.sent.size(); ++i) {
        EXPECT_EQ(paced.sent[i].event.kind, i % 2 == 0 ? Kind::KeyDown : Kind::KeyUp) << "in their order";
    }
}

TEST(AutoplayPacer, GlidesThePointerAndClicksOnlyOnceItArrived) {
    Paced paced;
    const engine::Vector2 button{1000.0f, 600.0f};
    paced.pacer.MouseTo(button);
    paced.pacer.Change(InputEvent::MouseButtonDown(0));
    paced.pacer.Change(InputEvent::MouseButtonUp(0));
    paced.Run(2.0);
    ASSERT_TRUE(paced.pacer.idle());

    engine::Vector2 at{0.0f, 0.0f};
    // Negative until the press is seen; recorded times are positive, so the sign tells whether the
    // click has begun.
    double downAt = -1.0;
    // Moves are summed by their time because one frame may hand over several. The limit applies to
    // the sum: 2000 px/s allows about 33 px in a frame of 1/60 s.
    std::map<double, float> movedPerFrame;
    for (const Paced::Sent& s : paced.sent) {
        if (s.event.kind == Kind::MouseMove) {
            EXPECT_LT(downAt, 0.0) << "no motion after the click began";
            movedPerFrame[s.at_s] += glm::length(s.event.delta);
            at = s.event.position;
        } else if (s.event.kind == Kind::MouseButtonDown) {
            EXPECT_LT(glm::length(at - button), 0.01f) << "down on the button";
            downAt = s.at_s;
        } else {
            EXPECT_GE(s.at_s - downAt, 0.08) << "held long enough";
        }
    }
    ASSERT_GT(movedPerFrame.size(), 1u) << "a glide, not a jump";
    for (const auto& [time, moved] : movedPerFrame) {
        EXPECT_LE(moved / kFrame_s, 2000.0f) << "at " << time;
    }
}

TEST(AutoplayPacer, HoldsAReleaseUntilThePressWasHeldLongEnough) {
    // With room for many changes a second, the hold is what keeps the release back.
    Paced paced;
    // Logs into the record of paced, whose own pacer has nothing queued. That is why the loop
    // below moves the clock itself instead of calling Run.
    content::AutoplayPacer quick(
        [&paced](const InputEvent& event) {
            paced.sent.push_back({paced.now_s, event});
        },
        {.pointerSpeed_px_s = 2000.0f, .minHold_s = 0.2f, .changesPerSecond = 60});
    quick.Change(InputEvent::TouchBegan(3, {10.0f, 10.0f}));
    quick.Change(InputEvent::TouchEnded(3, {10.0f, 10.0f}));
    for (int i = 0; i < 30; ++i) {
        paced.now_s += kFrame_s;
        quick.Advance(kFrame_s);
    }
    ASSERT_EQ(paced.sent.size(), 2u);
    EXPECT_GE(paced.sent[1].at_s - paced.sent[0].at_s, 0.2);
    // The upper bound leaves less than three frames beyond the 0.2 s hold, so a release delayed by
    // anything more than the hold shows up.
    EXPECT_LT(paced.sent[1].at_s - paced.sent[0].at_s, 0.25);
}

TEST(AutoplayPacer, MovesBothAxesOfAStickTogetherAsOneChange) {
    Paced paced;
    // Both axes go into one call so that they count as one change. Two calls would be spaced apart
    // and leave the stick at (0.6, 0) for a while instead of (0.6, 0.8).
    paced.pacer.Change(InputEvent::GamepadAxisMoved(engine::GamepadAxis::LeftX, 0.6f),
                       InputEvent::GamepadAxisMoved(engine::GamepadAxis::LeftY, 0.8f));
    paced.pacer.Change(InputEvent::GamepadButtonDown(engine::GamepadButton::A));
    paced.pacer.Change(InputEvent::GamepadButtonUp(engine::GamepadButton::A));
    paced.Run(1.0);

    ASSERT_EQ(paced.sent.size(), 4u);
    EXPECT_EQ(paced.sent[0].event.gamepadAxis, engine::GamepadAxis::LeftX);
    EXPECT_EQ(paced.sent[1].event.gamepadAxis, engine::GamepadAxis::LeftY);
    EXPECT_EQ(paced.sent[1].at_s, paced.sent[0].at_s) << "the stick's axes in the same frame";
    EXPECT_GE(paced.sent[2].at_s - paced.sent[1].at_s, 0.1) << "the press is the next change";
    EXPECT_GE(paced.sent[3].at_s - paced.sent[2].at_s, 0.08) << "and held";
}

} // namespace
