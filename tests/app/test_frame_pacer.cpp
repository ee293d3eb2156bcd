#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

using namespace sw;

namespace {

// Binary fractions, so the clock's arithmetic is exact: 64 steps a second.
constexpr double kStep = 1.0 / 64;

struct Turns {
    std::vector<FramePacer::Turn> turns;
    int steps() const {
        int n = 0;
        for (const auto& t : turns) n += t.steps;
        return n;
    }
    int draws() const {
        int n = 0;
        for (const auto& t : turns) n += t.draw;
        return n;
    }
};

// One turn at each of the given times.
Turns turnsAt(FramePacer& pacer, const std::vector<double>& times) {
    Turns r;
    for (double t : times) r.turns.push_back(pacer.advance(t));
    return r;
}

std::vector<double> every(double period, int n, double from = 0.0) {
    std::vector<double> t;
    for (int i = 1; i <= n; ++i) t.push_back(from + period * i);
    return t;
}

TEST(FramePacer, StepsFollowTheClockWhateverTheDisplayRate) {
    const struct {
        const char* what;
        double refreshHz;
        double turnPeriod;
        int turns;
        int wantSteps;
        int wantDraws;
    } cases[] = {
        // A display as fast as the step: one step and one picture each turn.
        {"display at the step's rate", 64, 1.0 / 64, 64, 64, 64},
        // Twice as fast: every other turn steps, and every turn still draws (between the steps).
        {"display twice the step's rate", 128, 1.0 / 128, 128, 64, 128},
        // Half as fast: two steps a turn, one picture.
        {"display half the step's rate", 32, 1.0 / 32, 32, 64, 32},
    };
    for (const auto& c : cases) {
        FramePacer pacer(kStep, c.refreshHz, 0.0);
        const Turns r = turnsAt(pacer, every(c.turnPeriod, c.turns));
        EXPECT_EQ(r.steps(), c.wantSteps) << c.what << ": one second of game for one second of clock";
        EXPECT_EQ(r.draws(), c.wantDraws) << c.what;
    }
}

TEST(FramePacer, ADisplayFasterThanTheStepDrawsBetweenSteps) {
    FramePacer pacer(kStep, 128, 0.0);
    const Turns r = turnsAt(pacer, every(1.0 / 128, 8));
    // Turns at 1/128 s: a half step owed, then a step, in turn.
    for (std::size_t i = 0; i < r.turns.size(); ++i) {
        EXPECT_EQ(r.turns[i].steps, i % 2 ? 1 : 0) << i;
        EXPECT_FLOAT_EQ(r.turns[i].blend, i % 2 ? 0.f : 0.5f) << i;
        EXPECT_TRUE(r.turns[i].draw) << i;
    }
}

TEST(FramePacer, ATurnWithNothingNewDoesNotDraw) {
    FramePacer pacer(kStep, 64, 0.0);
    ASSERT_TRUE(pacer.advance(kStep).draw);
    const FramePacer::Turn again = pacer.advance(kStep);  // the loop came round at once
    EXPECT_EQ(again.steps, 0);
    EXPECT_FALSE(again.draw) << "no step and the same blend: the same picture";
    pacer.invalidate();  // the window was exposed
    EXPECT_TRUE(pacer.advance(kStep).draw);
}

TEST(FramePacer, AStallRunsAtMostFourStepsAndDropsTheRest) {
    FramePacer pacer(kStep, 64, 0.0);
    pacer.advance(kStep);
    const FramePacer::Turn stalled = pacer.advance(kStep + 1.0);  // a second lost to the system
    EXPECT_EQ(stalled.steps, FramePacer::kMaxStepsPerTurn);
    EXPECT_EQ(pacer.advance(kStep * 2 + 1.0).steps, 1) << "the rest of the second is not caught up";
}

TEST(FramePacer, NothingStepsWhileAwayAndResumingOwesNothing) {
    FramePacer pacer(kStep, 64, 0.0);
    turnsAt(pacer, every(kStep, 10));
    pacer.pause();
    const Turns away = turnsAt(pacer, every(kStep, 640, 10 * kStep));  // ten seconds away
    EXPECT_EQ(away.steps(), 0) << "the fuse does not burn while the player is away";
    EXPECT_EQ(away.draws(), 0);
    pacer.resume(20.0);
    const FramePacer::Turn first = pacer.advance(20.0 + kStep);
    EXPECT_EQ(first.steps, 1) << "no burst to catch up the time away";
    EXPECT_TRUE(first.draw);
}

TEST(FramePacer, TheNextTurnWaitsForTheDisplaysRefresh) {
    const struct {
        double refreshHz;
        double wantPeriod;
    } cases[] = {{0, 1.0 / 60}, {-5, 1.0 / 60}, {60, 1.0 / 60}, {144, 1.0 / 144}, {50, 1.0 / 50}};
    for (const auto& c : cases) {
        FramePacer pacer(kStep, c.refreshHz, 0.0);
        EXPECT_DOUBLE_EQ(pacer.framePeriod(), c.wantPeriod) << c.refreshHz;
        // A loop whose present returns at once (no vsync) comes round early; the pacer holds it to
        // one turn a refresh.
        double t = 0.0;
        for (int i = 0; i < 5; ++i) {
            pacer.advance(t);
            EXPECT_NEAR(pacer.nextTurnTime() - t, c.wantPeriod, 1e-9) << c.refreshHz << " turn " << i;
            t = pacer.nextTurnTime();
        }
    }
    FramePacer moved(kStep, 60, 0.0);
    moved.setRefreshRate(144);  // the window went to a faster screen
    EXPECT_DOUBLE_EQ(moved.framePeriod(), 1.0 / 144);
}

}  // namespace
