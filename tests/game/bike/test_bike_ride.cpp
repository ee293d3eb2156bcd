#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "game/bike/BikeRideFixture.h"

namespace {

class BikeRide : public BikeRideFixture {};

TEST_F(BikeRide, ProbeFigures) {
    for (Parts parts : {Parts{1, 1, 0, 0}, Parts{3, 3, 3, 3}, Parts{0, 0, 0, 0}}) {
        build(parts);
        steps(60);  // settle
        std::printf("settled: frame y %.3f wheel y %.3f/%.3f rot %.2f air %d\n", frame->getYp(),
                    WheelFront::Instance->getYp(), WheelRear::Instance->getYp(), frame->LastKnownRotation, frame->isInAir);
        step({key(SDL_SCANCODE_RIGHT, true)});
        float dist = 0, maxv = 0;
        int t95 = -1, t24 = -1;
        std::vector<float> v;
        for (int i = 0; i < 600; ++i) {
            step();
            v.push_back(vx());
            dist += vx() * Time::kFixedStep;
            if (t24 < 0 && dist >= 24.f) t24 = i;
            maxv = std::max(maxv, vx());
        }
        for (int i = 0; i < 600; ++i)
            if (t95 < 0 && v[static_cast<size_t>(i)] >= 0.95f * v.back()) t95 = i;
        std::printf("parts %d%d%d%d: v final %.2f max %.2f t95 %.2fs t24 %.2fs  motor %.0f exploded %d rot %.1f y %.2f\n",
                    parts.frame, parts.wheel, parts.shock, parts.spring, v.back(), maxv, t95 / 60.0, t24 / 60.0,
                    frame->motorRear.motorSpeed, frame->HasExploded, frame->LastKnownRotation, frame->getYp());
        world.reset();
        scene.reset();
    }
}

}  // namespace
namespace {
TEST_F(BikeRide, ProbeJumpWheelie) {
    build();
    steps(60);
    const float y0 = frame->getYp();
    step({key(SDL_SCANCODE_SPACE, true)});
    step({key(SDL_SCANCODE_SPACE, false)});
    float maxY = y0;
    int air = 0;
    for (int i = 0; i < 200; ++i) {
        step();
        maxY = std::max(maxY, frame->getYp());
        if (frame->isInAir) ++air;
    }
    std::printf("jump: rise %.2f air %.2fs inAir %d exploded %d rot %.1f\n", maxY - y0, air / 60.0, frame->isInAir,
                frame->HasExploded, frame->LastKnownRotation);
    // wheelie while riding
    step({key(SDL_SCANCODE_RIGHT, true)});
    steps(120);
    step({key(SDL_SCANCODE_UP, true)});
    float maxRot = 0;
    for (int i = 0; i < 120; ++i) {
        step();
        maxRot = std::max(maxRot, frame->LastKnownRotation);
    }
    std::printf("wheelie: max %.1f now %.1f exploded %d front %d rear %d\n", maxRot, frame->LastKnownRotation,
                frame->HasExploded, WheelFront::Instance->isTouchingGround(), WheelRear::Instance->isTouchingGround());
    step({key(SDL_SCANCODE_UP, false)});
    for (int i = 0; i < 40; ++i) {
        step();
        if (i % 5 == 0) std::printf(" %.1f", frame->LastKnownRotation);
    }
    std::printf("\nafter release exploded %d\n", frame->HasExploded);
    // somersault
    step({key(SDL_SCANCODE_SPACE, true)});
    step({key(SDL_SCANCODE_SPACE, false)});
    steps(8);
    step({key(SDL_SCANCODE_SPACE, true)});
    std::printf("aerial %d ", frame->performingAerial);
    step({key(SDL_SCANCODE_SPACE, false)});
    for (int i = 0; i < 150; ++i) {
        step();
        if (i > 40 && i < 60) std::printf(" %.1f/%d/%d/%.3f/%.1f", frame->LastKnownRotation, frame->isInAir, frame->performingAerial, frame->aerialTimeElapsed, frame->aerialRotationCompleted);
    }
    std::printf("\naerials %d exploded %d rot %.1f\n", frame->totalAerialsCompleted, frame->HasExploded,
                frame->LastKnownRotation);
}
}  // namespace
