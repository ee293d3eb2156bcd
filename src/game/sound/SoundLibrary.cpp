#include "game/sound/SoundLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/core/PersistentLocalScript.h"

namespace sw {

namespace {

using S = PersistentLocalScript::SOUND_FX_ONESHOT;

// Levels: the big moments (explosion, fanfares, pick-ups) peak at -3 dBFS; the sounds heard
// all the time (clicks, ticks, engine, slide) sit lower so they never tire the ear.
constexpr float LOUD = 0.708f;   // -3 dBFS
constexpr float MEDIUM = 0.56f;  // -5 dBFS
constexpr float QUIET = 0.45f;   // -7 dBFS

// The synthesiser clips at full scale; mixing at a quarter of it leaves room for every recipe.
constexpr float MIX_HEADROOM = 0.25f;

// Length of the slide's loop and of the overlap folded into its start to hide the seam.
constexpr float SLIDE_LOOP_SECONDS = 0.6f;
constexpr float SLIDE_SEAM_SECONDS = 0.08f;

// A short bell: a sine with a quieter, quickly fading partial an octave and a fifth above.
void chime(Recipe& r, float hz, float at, float length, float gain) {
    r.add(Tone::sine(hz).startingAt(at).lasting(length).adsr(0.002f, length, 0.f, 0.05f).volume(gain))
        .add(Tone::sine(hz * 3.0f)
                 .startingAt(at)
                 .lasting(length * 0.4f)
                 .adsr(0.001f, length * 0.4f, 0.f, 0.03f)
                 .volume(gain * 0.25f))
        .add(Tone::triangle(hz * 2.0f)
                 .startingAt(at)
                 .lasting(length * 0.6f)
                 .adsr(0.002f, length * 0.6f, 0.f, 0.04f)
                 .volume(gain * 0.2f));
}

// A quick arpeggio of bright blips, the shape of every fanfare-like pick-up.
void arpeggio(Recipe& r, const char* notes, float bpm, float gain) {
    r.sequence(Tone::square().dutyCycle(0.25f).adsr(0.002f, 0.06f, 0.5f, 0.06f).lowPass(5000).volume(gain),
               bpm, notes)
        .sequence(Tone::sine().adsr(0.002f, 0.1f, 0.4f, 0.1f).volume(gain * 0.8f), bpm, notes);
}

// One engine stroke: the note is short enough to be struck again at the engine's pace (at pitch 1
// every stroke ends before the next is due, so strokes never pile up).
Recipe engineStroke(const std::string& name, float hz, float body, float lowPass, float grit, float length) {
    Recipe r(name);
    const float hold = length * 0.55f, release = length * 0.3f;
    r.add(Tone::saw(hz)
              .sweepTo(hz * 0.85f)
              .lasting(hold)
              .adsr(0.003f, hold * 0.6f, 0.6f, release)
              .lowPass(lowPass)
              .volume(0.5f))
        .add(Tone::square(hz * 0.5f)
                 .dutyCycle(0.35f)
                 .sweepTo(hz * 0.42f)
                 .lasting(hold)
                 .adsr(0.003f, hold, 0.3f, release)
                 .lowPass(lowPass * 0.5f)
                 .volume(body))
        .add(Tone::noise(hz * 6.0f)
                 .lasting(hold * 0.5f)
                 .adsr(0.001f, hold * 0.5f, 0.f, release * 0.5f)
                 .lowPass(lowPass * 1.5f)
                 .volume(grit));
    r.highPassHz = 30.f;
    return r;
}

Recipe rowUp(const std::string& name, const char* notes) {
    Recipe r(name);
    arpeggio(r, notes, 900, 0.35f);
    return r;
}

Recipe fruit(const std::string& name, float hz) {
    Recipe r(name);
    // A grace note a fourth below, then the chime itself: a little "bling".
    r.add(Tone::sine(hz * 0.75f).lasting(0.03f).adsr(0.002f, 0.03f, 0.f, 0.01f).volume(0.3f));
    chime(r, hz, 0.03f, 0.22f, 0.5f);
    return r;
}

Recipe gem(const std::string& name, float hz) {
    Recipe r(name);
    // Three sparkling bells climbing in fifths and octaves, with a shimmer on top.
    chime(r, hz, 0.f, 0.2f, 0.45f);
    chime(r, hz * 1.5f, 0.06f, 0.2f, 0.4f);
    chime(r, hz * 2.f, 0.12f, 0.35f, 0.4f);
    r.add(Tone::sine(hz * 4.f)
              .startingAt(0.12f)
              .lasting(0.3f)
              .vibrato(14.f, 0.3f)
              .adsr(0.01f, 0.3f, 0.f, 0.1f)
              .volume(0.08f));
    return r;
}

Recipe makeRecipe(int id) {
    switch (id) {
        case S::BUTTON_PRESS_02: {
            Recipe r("ButtonPress02");  // a crisp tick of a small switch
            r.add(Tone::square(1800)
                      .sweepTo(1200)
                      .lasting(0.01f)
                      .adsr(0.0005f, 0.01f, 0.2f, 0.015f)
                      .volume(0.4f))
                .add(Tone::noise(9000)
                         .lasting(0.004f)
                         .adsr(0.f, 0.004f, 0.f, 0.004f)
                         .highPass(2500)
                         .volume(0.5f))
                .add(Tone::sine(600).lasting(0.02f).adsr(0.001f, 0.02f, 0.f, 0.01f).volume(0.4f));
            return r;
        }
        case S::BUTTON_PRESS_03: {
            Recipe r("ButtonPress03");  // a two-step confirm, up a fifth
            r.add(Tone::square(880)
                      .dutyCycle(0.3f)
                      .lasting(0.03f)
                      .adsr(0.001f, 0.02f, 0.4f, 0.02f)
                      .lowPass(4000)
                      .volume(0.35f))
                .add(Tone::square(1320)
                         .dutyCycle(0.3f)
                         .startingAt(0.045f)
                         .lasting(0.04f)
                         .adsr(0.001f, 0.03f, 0.4f, 0.03f)
                         .lowPass(4000)
                         .volume(0.35f))
                .add(Tone::noise(8000)
                         .lasting(0.004f)
                         .adsr(0.f, 0.004f, 0.f, 0.004f)
                         .highPass(2500)
                         .volume(0.3f));
            return r;
        }
        case S::ARC_ON: {
            Recipe r("arc_on");  // a mains buzz with crackle: the arc is live
            r.add(Tone::saw(100)
                      .lasting(0.55f)
                      .vibrato(50.f, 0.4f)
                      .adsr(0.005f, 0.05f, 0.8f, 0.1f)
                      .lowPass(3000)
                      .volume(0.4f))
                .add(Tone::square(150)
                         .dutyCycle(0.15f)
                         .lasting(0.55f)
                         .adsr(0.005f, 0.05f, 0.7f, 0.1f)
                         .volume(0.2f))
                .add(Tone::noise(6000)
                         .lasting(0.55f)
                         .vibrato(23.f, 6.f)
                         .adsr(0.001f, 0.1f, 0.5f, 0.1f)
                         .highPass(1500)
                         .volume(0.35f));
            return r;
        }
        case S::ARC_WARN: {
            Recipe r("arc_warning");  // two-tone warning with a buzz under it
            r.sequence(
                 Tone::square().dutyCycle(0.4f).adsr(0.003f, 0.02f, 0.7f, 0.03f).lowPass(3500).volume(0.35f),
                 480, "A5 F5 A5 F5")
                .add(Tone::saw(100)
                         .lasting(0.45f)
                         .vibrato(50.f, 0.3f)
                         .adsr(0.01f, 0.05f, 0.6f, 0.05f)
                         .lowPass(1500)
                         .volume(0.15f));
            return r;
        }
        case S::BATTERY_COLLECTED: {
            Recipe r("batterycollected");  // a charging whine rising to a full ping
            r.add(Tone::saw(220)
                      .sweepTo(1760)
                      .lasting(0.3f)
                      .adsr(0.005f, 0.05f, 0.7f, 0.05f)
                      .lowPass(4000)
                      .volume(0.3f))
                .add(Tone::square(440)
                         .dutyCycle(0.25f)
                         .sweepTo(3520)
                         .lasting(0.3f)
                         .adsr(0.005f, 0.05f, 0.5f, 0.05f)
                         .lowPass(5000)
                         .volume(0.12f));
            chime(r, 1760, 0.3f, 0.25f, 0.4f);
            return r;
        }
        case S::BIKE_EXPLODE: {
            Recipe r("bikeexplode");  // a deep boom: thump, roar and a long rumbling tail
            r.add(Tone::sine(90).sweepTo(28).lasting(0.5f).adsr(0.001f, 0.4f, 0.3f, 0.5f).volume(0.9f))
                .add(Tone::noise(5000)
                         .sweepTo(300)
                         .lasting(0.35f)
                         .adsr(0.001f, 0.25f, 0.3f, 0.6f)
                         .lowPass(2200)
                         .volume(0.7f))
                .add(Tone::noise(1500)
                         .sweepTo(500)
                         .startingAt(0.05f)
                         .lasting(0.9f)
                         .adsr(0.02f, 0.5f, 0.4f, 0.5f)
                         .lowPass(220)
                         .volume(1.2f))
                .add(Tone::noise(11025)
                         .lasting(0.03f)
                         .adsr(0.f, 0.03f, 0.f, 0.02f)
                         .highPass(1500)
                         .volume(0.5f));
            return r;
        }
        case S::BIRD_TURN: {
            Recipe r("birdturns");  // a sharp two-note squawk
            r.add(Tone::square(1400)
                      .dutyCycle(0.3f)
                      .sweepTo(900)
                      .lasting(0.07f)
                      .vibrato(35.f, 1.f)
                      .adsr(0.002f, 0.03f, 0.6f, 0.03f)
                      .lowPass(4500)
                      .volume(0.35f))
                .add(Tone::square(1250)
                         .dutyCycle(0.3f)
                         .sweepTo(800)
                         .startingAt(0.1f)
                         .lasting(0.09f)
                         .vibrato(35.f, 1.f)
                         .adsr(0.002f, 0.03f, 0.6f, 0.04f)
                         .lowPass(4500)
                         .volume(0.35f));
            return r;
        }
        case S::CHERRY_COLLECT: {
            Recipe r("cherrycollected");  // two juicy chimes, one for each cherry
            chime(r, 1318.5f, 0.f, 0.15f, 0.45f);
            chime(r, 1760.f, 0.07f, 0.25f, 0.45f);
            return r;
        }
        case S::CLOCK_COLLECT: {
            Recipe r("clockcollected");  // the alarm clock's bell, twice
            for (float at : {0.f, 0.12f}) {
                r.add(Tone::sine(2093)
                          .startingAt(at)
                          .lasting(0.3f)
                          .vibrato(28.f, 0.2f)
                          .adsr(0.001f, 0.3f, 0.f, 0.08f)
                          .volume(0.35f))
                    .add(Tone::sine(2637)
                             .startingAt(at)
                             .lasting(0.2f)
                             .adsr(0.001f, 0.2f, 0.f, 0.05f)
                             .volume(0.2f))
                    .add(Tone::triangle(1046.5f)
                             .startingAt(at)
                             .lasting(0.25f)
                             .adsr(0.001f, 0.25f, 0.f, 0.05f)
                             .volume(0.25f));
            }
            return r;
        }
        case S::CLOCK_TICK: {
            Recipe r("clocktick");  // a tight mechanical tick
            r.add(Tone::noise(11025)
                      .lasting(0.006f)
                      .adsr(0.f, 0.006f, 0.f, 0.006f)
                      .highPass(3000)
                      .volume(0.6f))
                .add(Tone::sine(3200).lasting(0.012f).adsr(0.0005f, 0.012f, 0.f, 0.008f).volume(0.35f))
                .add(Tone::sine(1600).lasting(0.008f).adsr(0.0005f, 0.008f, 0.f, 0.006f).volume(0.25f));
            return r;
        }
        case S::DOWNGRADE_COLLECT: {
            Recipe r("downgradecollected");  // a sagging "wah-wah": the bike got worse
            r.sequence(Tone::square()
                           .dutyCycle(0.4f)
                           .sweepTo(350)
                           .vibrato(6.f, 0.3f)
                           .adsr(0.005f, 0.05f, 0.7f, 0.06f)
                           .lowPass(2000)
                           .volume(0.35f),
                       300, "E4 D#4 D4:2");
            return r;
        }
        case S::FRUIT_COLLECT_1:
            return fruit("fruitcollected01", 1046.5f);  // C6
        case S::FRUIT_COLLECT_2:
            return fruit("fruitcollected02", 1174.7f);  // D6
        case S::FRUIT_COLLECT_3:
            return fruit("fruitcollected03", 1318.5f);  // E6
        case S::FRUIT_COLLECT_4:
            return fruit("fruitcollected04", 1568.0f);  // G6
        case S::FRUIT_COLLECT_5:
            return fruit("fruitcollected05", 1760.0f);  // A6
        case S::GAMEOVER_LOST: {
            Recipe r("gameover_lost");  // the sad trombone: four falling notes, the last one wobbling
            r.sequence(Tone::saw().adsr(0.02f, 0.1f, 0.7f, 0.15f).lowPass(1400).volume(0.35f), 150,
                       "G3 F#3 F3")
                .add(Tone::saw(164.8f)
                         .startingAt(1.2f)
                         .lasting(0.9f)
                         .vibrato(5.f, 0.4f)
                         .adsr(0.02f, 0.1f, 0.7f, 0.4f)
                         .lowPass(1200)
                         .volume(0.35f))
                .sequence(Tone::triangle().adsr(0.02f, 0.1f, 0.7f, 0.15f).volume(0.3f), 150,
                          "G2 F#2 F2 E2:2.2");
            return r;
        }
        case S::GEM_COLLECT: {
            Recipe r("gemcollected");  // a quick sparkle run (heard as a somersault starts)
            arpeggio(r, "C6:0.5 E6:0.5 G6:0.5 C7:1.5", 600, 0.3f);
            r.add(Tone::sine(4186)
                      .startingAt(0.15f)
                      .lasting(0.2f)
                      .vibrato(16.f, 0.4f)
                      .adsr(0.01f, 0.2f, 0.f, 0.1f)
                      .volume(0.08f));
            return r;
        }
        case S::GEM_COLLECT_1:
            return gem("gemcollected01", 1046.5f);
        case S::GEM_COLLECT_2:
            return gem("gemcollected02", 1318.5f);
        case S::GEM_COLLECT_3:
            return gem("gemcollected03", 1568.0f);
        case S::HIT_GROUND: {
            Recipe r("hitground");  // a dull thud of tyres and frame meeting the ground
            r.add(Tone::sine(140).sweepTo(45).lasting(0.12f).adsr(0.001f, 0.1f, 0.2f, 0.08f).volume(0.8f))
                .add(Tone::noise(3000)
                         .sweepTo(500)
                         .lasting(0.08f)
                         .adsr(0.001f, 0.06f, 0.2f, 0.05f)
                         .lowPass(1200)
                         .volume(0.5f));
            return r;
        }
        case S::LEVEL_COMPLETE: {
            Recipe r("level_completed");  // a bright fanfare ending on a held major chord
            r.sequence(
                 Tone::square().dutyCycle(0.3f).adsr(0.005f, 0.08f, 0.6f, 0.1f).lowPass(4500).volume(0.3f),
                 280, "G4:0.5 C5:0.5 E5:0.5 G5:1 E5:0.5 G5:3")
                .sequence(Tone::triangle().adsr(0.005f, 0.1f, 0.7f, 0.25f).volume(0.3f), 280,
                          "C4:1.5 G3:1 C4:3.5")
                .add(Tone::sine(659.3f)
                         .startingAt(0.64f)
                         .lasting(0.55f)
                         .adsr(0.01f, 0.2f, 0.5f, 0.3f)
                         .volume(0.15f))
                .add(Tone::sine(523.3f)
                         .startingAt(0.64f)
                         .lasting(0.55f)
                         .adsr(0.01f, 0.2f, 0.5f, 0.3f)
                         .volume(0.15f));
            return r;
        }
        case S::LEVEL_SELECT: {
            Recipe r("levelselected");  // a short "ready" up-beat
            arpeggio(r, "G5:0.5 C6:1.5", 500, 0.35f);
            return r;
        }
        case S::PLAYER_JUMP: {
            Recipe r("playerjumps");  // a springy rising boing
            r.add(Tone::square(260)
                      .dutyCycle(0.3f)
                      .sweepTo(780)
                      .lasting(0.14f)
                      .adsr(0.003f, 0.05f, 0.6f, 0.06f)
                      .lowPass(3000)
                      .volume(0.35f))
                .add(Tone::sine(520)
                         .sweepTo(1560)
                         .lasting(0.14f)
                         .adsr(0.003f, 0.05f, 0.6f, 0.06f)
                         .volume(0.3f));
            return r;
        }
        case S::SLIDE_1: {
            Recipe r(
                "slide01");  // tyre skid: band-limited hiss with a gritty flutter, held level so it loops
            r.add(Tone::noise(7000)
                      .lasting(SLIDE_LOOP_SECONDS + SLIDE_SEAM_SECONDS)
                      .adsr(0.f, 0.f, 1.f, 0.f)
                      .lowPass(2600)
                      .volume(0.6f))
                .add(Tone::noise(900)
                         .lasting(SLIDE_LOOP_SECONDS + SLIDE_SEAM_SECONDS)
                         .vibrato(10.f, 3.f)
                         .adsr(0.f, 0.f, 1.f, 0.f)
                         .lowPass(700)
                         .volume(0.4f));
            r.highPassHz = 400.f;
            r.length = SLIDE_LOOP_SECONDS + SLIDE_SEAM_SECONDS;
            return r;
        }
        case S::SPIDER_DROP: {
            Recipe r("spiderdrops");  // a falling whistle down its thread
            r.add(Tone::sine(2200)
                      .sweepTo(350)
                      .lasting(0.32f)
                      .vibrato(18.f, 0.5f)
                      .adsr(0.005f, 0.05f, 0.8f, 0.06f)
                      .volume(0.45f))
                .add(Tone::triangle(1100)
                         .sweepTo(175)
                         .lasting(0.32f)
                         .adsr(0.005f, 0.05f, 0.8f, 0.06f)
                         .volume(0.2f));
            return r;
        }
        case S::START_LIGHT: {
            Recipe r("startlights");  // the start light's beep
            r.add(Tone::square(880)
                      .dutyCycle(0.5f)
                      .lasting(0.16f)
                      .adsr(0.002f, 0.02f, 0.8f, 0.04f)
                      .lowPass(3000)
                      .volume(0.35f))
                .add(Tone::sine(1760).lasting(0.16f).adsr(0.002f, 0.05f, 0.5f, 0.04f).volume(0.2f));
            return r;
        }
        case S::STOP_COLLECT: {
            Recipe r("stopcollected");  // brakes squeal to a halt
            r.add(Tone::square(1300)
                      .dutyCycle(0.2f)
                      .sweepTo(700)
                      .lasting(0.28f)
                      .vibrato(25.f, 0.4f)
                      .adsr(0.005f, 0.05f, 0.8f, 0.08f)
                      .lowPass(4000)
                      .volume(0.3f))
                .add(Tone::noise(4000)
                         .lasting(0.25f)
                         .adsr(0.005f, 0.05f, 0.5f, 0.08f)
                         .highPass(1200)
                         .lowPass(5000)
                         .volume(0.2f))
                .add(Tone::sine(110)
                         .sweepTo(60)
                         .startingAt(0.26f)
                         .lasting(0.06f)
                         .adsr(0.001f, 0.05f, 0.f, 0.04f)
                         .volume(0.5f));
            return r;
        }
        case S::TIME_RUNNING_OUT: {
            Recipe r("timerunningout");  // an urgent double beep
            r.sequence(
                Tone::square().dutyCycle(0.5f).adsr(0.002f, 0.02f, 0.8f, 0.02f).lowPass(3500).volume(0.35f),
                600, "E6 r E6");
            return r;
        }
        case S::UPGRADE_COLLECT: {
            Recipe r("upgradecollected");  // a climbing power-up run
            arpeggio(r, "C5:0.5 E5:0.5 G5:0.5 C6:0.5 E6:0.5 G6:2", 700, 0.3f);
            return r;
        }
        case S::ENGINE_1:
            return engineStroke("Engine1", 70.f, 0.15f, 700.f, 0.10f, 0.090f);
        case S::ENGINE_2:
            return engineStroke("Engine2", 78.f, 0.25f, 1000.f, 0.12f, 0.081f);
        case S::ENGINE_3:
            return engineStroke("Engine3", 86.f, 0.35f, 1400.f, 0.14f, 0.0675f);
        case S::ENGINE_4:
            return engineStroke("Engine4", 95.f, 0.45f, 1900.f, 0.16f, 0.090f);
        case S::BIRD_FLAPS: {
            Recipe r("birdflaps");  // three soft whooshes of wings
            for (float at : {0.f, 0.11f, 0.22f})
                r.add(Tone::noise(2500)
                          .startingAt(at)
                          .lasting(0.05f)
                          .adsr(0.015f, 0.035f, 0.f, 0.03f)
                          .lowPass(1500)
                          .volume(0.7f));
            return r;
        }
        case S::CATERPILLAR_1: {
            Recipe r("caterpillar1");  // a squishy little chirp
            r.add(Tone::triangle(420)
                      .sweepTo(560)
                      .lasting(0.14f)
                      .vibrato(18.f, 1.5f)
                      .adsr(0.01f, 0.05f, 0.7f, 0.05f)
                      .volume(0.5f));
            return r;
        }
        case S::CATERPILLAR_2: {
            Recipe r("caterpillar2");  // its answer: two wobbly squeaks going down
            r.add(Tone::triangle(600)
                      .sweepTo(450)
                      .lasting(0.08f)
                      .vibrato(22.f, 1.2f)
                      .adsr(0.008f, 0.03f, 0.7f, 0.03f)
                      .volume(0.5f))
                .add(Tone::triangle(520)
                         .sweepTo(380)
                         .startingAt(0.12f)
                         .lasting(0.1f)
                         .vibrato(22.f, 1.2f)
                         .adsr(0.008f, 0.03f, 0.7f, 0.04f)
                         .volume(0.5f));
            return r;
        }
        case S::PENGUIN: {
            Recipe r("penguin");  // a honky squawk, twice
            for (float at : {0.f, 0.16f})
                r.add(Tone::square(330)
                          .dutyCycle(0.2f)
                          .sweepTo(280)
                          .startingAt(at)
                          .lasting(0.11f)
                          .vibrato(12.f, 0.6f)
                          .adsr(0.01f, 0.04f, 0.7f, 0.04f)
                          .lowPass(1800)
                          .volume(0.4f))
                    .add(Tone::saw(660)
                             .startingAt(at)
                             .lasting(0.1f)
                             .adsr(0.01f, 0.04f, 0.5f, 0.04f)
                             .lowPass(2500)
                             .volume(0.12f));
            return r;
        }
        // Four jingles climbing with each row the bike rises.
        case S::ROW_UP_1:
            return rowUp("rowup01", "C5:0.5 E5:0.5 G5:1.5");
        case S::ROW_UP_2:
            return rowUp("rowup02", "D5:0.5 F#5:0.5 A5:1.5");
        case S::ROW_UP_3:
            return rowUp("rowup03", "E5:0.5 G#5:0.5 B5:1.5");
        case S::ROW_UP_4:
            return rowUp("rowup04", "G5:0.5 B5:0.5 D6:0.5 G6:1.5");
        default:
            return Recipe("silence");
    }
}

// Scales a clip so its loudest sample reaches the peak.
void levelTo(std::vector<float>& samples, float peak) {
    float loudest = 0.f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.f) return;
    const float k = peak / loudest;
    for (float& s : samples) s *= k;
}

// Folds the clip's last `seam` samples into its start with an equal-power crossfade, so a looping
// clip runs on from its end into its beginning without a jump.
void foldLoopSeam(std::vector<float>& samples, std::size_t seam) {
    if (seam == 0 || samples.size() <= seam * 2) return;
    const std::size_t loop = samples.size() - seam;
    for (std::size_t i = 0; i < seam; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(seam);
        const float in = std::sin(t * 1.5707964f), out = std::cos(t * 1.5707964f);
        samples[i] = samples[i] * in + samples[loop + i] * out;
    }
    samples.resize(loop);
}

}  // namespace

Recipe SoundLibrary::recipe(int pId) {
    return makeRecipe(pId);
}

float SoundLibrary::peakLevel(int pId) {
    switch (pId) {
        case S::BUTTON_PRESS_02:
        case S::BUTTON_PRESS_03:
        case S::CLOCK_TICK:
        case S::ENGINE_1:
        case S::ENGINE_2:
        case S::ENGINE_3:
        case S::ENGINE_4:
        case S::SLIDE_1:
        case S::BIRD_FLAPS:
            return QUIET;
        case S::CATERPILLAR_1:
        case S::CATERPILLAR_2:
        case S::PENGUIN:
        case S::BIRD_TURN:
        case S::SPIDER_DROP:
        case S::ARC_WARN:
        case S::START_LIGHT:
        case S::TIME_RUNNING_OUT:
        case S::HIT_GROUND:
            return MEDIUM;
        default:
            return LOUD;
    }
}

bool SoundLibrary::loops(int pId) {
    return pId == S::SLIDE_1;
}

float SoundLibrary::volume(int pId) {
    // The engine is struck up to fifteen times a second and the slide holds for as long as the
    // brake: both sit under the one-off sounds.
    switch (pId) {
        case S::ENGINE_1:
        case S::ENGINE_2:
        case S::ENGINE_3:
        case S::ENGINE_4:
            return 0.7f;
        case S::SLIDE_1:
            return 0.8f;
        default:
            return 1.0f;
    }
}

Recipe SoundLibrary::introMusicRecipe() {
    // A bright little tune in C major: an eight-bar verse (C Am F G twice), then an eight-bar
    // answer (F G Em Am, F G C C). Every voice finishes inside the last bar, so the loop's seam
    // falls in a short breath of silence and never clicks.
    const char* melody =
        "E5 G5 C6:1.5 B5:0.5  A5 E5 C5:2  F5 A5 C6 A5  G5:1.5 F5:0.5 E5 D5 "
        "E5 G5 C6:1.5 D6:0.5  E6 C6 A5:2  A5 C6 F5 A5  G5:3 r "
        "C6:1.5 A5:0.5 F5 A5  B5:1.5 G5:0.5 D5 G5  G5 E5 B4 E5  C5 E5 A5:2 "
        "A5 C6 D6 C6  B5 D6 G5 B5  C6:2 G5 E5  C5:3 r";
    // Bass: root, octave bounce, fifth, root again; the chords as above.
    auto bar = [](const char* root, const char* up, const char* fifth) {
        return std::string(root) + ":1 " + up + ":0.5 " + root + ":0.5 " + fifth + ":1 " + up + ":1 ";
    };
    std::string bass;
    for (int half = 0; half < 2; ++half)
        bass += bar("C2", "C3", "G2") + bar("A1", "A2", "E2") + bar("F1", "F2", "C2") + bar("G1", "G2", "D2");
    bass += bar("F1", "F2", "C2") + bar("G1", "G2", "D2") + bar("E1", "E2", "B1") + bar("A1", "A2", "E2");
    bass += bar("F1", "F2", "C2") + bar("G1", "G2", "D2") + bar("C2", "C3", "G2") + "C2:2 G1:1 r:1";
    // A soft broken-chord accompaniment in eighths.
    auto arp = [](const char* a, const char* b, const char* c) {
        std::string s;
        for (int i = 0; i < 2; ++i) s += std::string(a) + ":0.5 " + b + ":0.5 " + c + ":0.5 " + b + ":0.5 ";
        return s;
    };
    std::string chords;
    for (int half = 0; half < 2; ++half)
        chords +=
            arp("C4", "E4", "G4") + arp("A3", "C4", "E4") + arp("F3", "A3", "C4") + arp("G3", "B3", "D4");
    chords += arp("F3", "A3", "C4") + arp("G3", "B3", "D4") + arp("E3", "G3", "B3") + arp("A3", "C4", "E4");
    chords += arp("F3", "A3", "C4") + arp("G3", "B3", "D4") + arp("C4", "E4", "G4") +
              "C4:0.5 E4:0.5 G4:0.5 E4:0.5 r:2";
    // The beat: kick on one and three, snare on two and four, closed hats on the eighths. The
    // last bar drops out after its third beat to let the loop breathe.
    std::string kick, snare, hats;
    for (int b = 0; b < MUSIC_BARS; ++b) {
        const bool last = b == MUSIC_BARS - 1;
        kick += last ? "C2:2 C2:2 " : "C2:2 C2:1.5 C2:0.5 ";
        snare += last ? "r:1 C2:1 r:2 " : "r:1 C2:1 r:1 C2:1 ";
        hats += last ? "C2:0.5 C2:0.5 C2:0.5 C2:0.5 C2:0.5 C2:0.5 r:1 "
                     : "C2:0.5 C2:0.5 C2:0.5 C2:0.5 C2:0.5 C2:0.5 C2:0.5 C2:0.5 ";
    }
    // Drum sounds ignore the note's pitch: their instrument's sweep is what gives them their voice.
    Tone kickTone = Tone::sine(150).sweepTo(45).adsr(0.001f, 0.12f, 0.f, 0.03f).volume(0.55f);
    Tone snareTone = Tone::noise(7000).adsr(0.001f, 0.08f, 0.f, 0.03f).highPass(900).volume(0.22f);
    Tone hatTone = Tone::noise(11025).adsr(0.0005f, 0.025f, 0.f, 0.01f).highPass(6000).volume(0.12f);

    Recipe r("IntroMusic");
    const float bpm = MUSIC_BPM;
    r.sequence(Tone::square().dutyCycle(0.25f).adsr(0.008f, 0.12f, 0.55f, 0.08f).lowPass(4500).volume(0.3f),
               bpm, melody)
        .sequence(Tone::triangle().adsr(0.005f, 0.15f, 0.6f, 0.08f).lowPass(1500).volume(0.45f), bpm, bass)
        .sequence(
            Tone::square().dutyCycle(0.125f).adsr(0.003f, 0.1f, 0.2f, 0.05f).lowPass(2500).volume(0.07f), bpm,
            chords)
        .sequence(kickTone, bpm, kick)
        .sequence(snareTone, bpm, snare)
        .sequence(hatTone, bpm, hats);
    // The drums' sequence gave every hit the note's frequency, and every note the whole of its beat;
    // put the drums' own voices back and keep the short notes short (which also keeps the tune
    // quick to make at start-up).
    for (Tone& t : r.tones) {
        if (t.wave == Wave::Square && t.duty < 0.2f) {
            t.length = 0.1f;  // the accompaniment is plucked: short notes that leave the tune room
        } else if (t.wave == Wave::Triangle) {
            t.length = std::min(t.length, 0.25f);  // the bass bounces rather than drones
        } else if (t.wave == Wave::Sine && t.freqEnd > 0.f) {
            t.freq = kickTone.freq;
            t.freqEnd = kickTone.freqEnd;
            t.length = 0.14f;
        } else if (t.wave == Wave::Noise) {
            const bool snareHit = t.highPassHz == snareTone.highPassHz;
            t.freq = snareHit ? snareTone.freq : hatTone.freq;
            t.length = snareHit ? 0.1f : 0.03f;
        }
    }
    r.length = static_cast<float>(MUSIC_BARS) * 4.f * 60.f / bpm;
    r.highPassHz = 25.f;
    return r;
}

std::vector<float> SoundLibrary::renderSound(int pId) {
    Recipe r = recipe(pId);
    // Mixed well below full scale so no voice pile-up is clipped; the level is set afterwards.
    r.gain *= MIX_HEADROOM;
    std::vector<float> samples = Synth::render(r);
    if (loops(pId))
        foldLoopSeam(samples, static_cast<std::size_t>(
                                  std::lround(SLIDE_SEAM_SECONDS * static_cast<float>(r.sampleRate))));
    levelTo(samples, peakLevel(pId));
    return samples;
}

std::vector<float> SoundLibrary::renderIntroMusic() {
    Recipe r = introMusicRecipe();
    r.gain *= MIX_HEADROOM;
    std::vector<float> samples = Synth::render(r);
    levelTo(samples, INTRO_MUSIC_PEAK);
    return samples;
}

namespace {
bool g_soundless = false;

// Sounded and soundless clips are kept apart, so a soundless run never hands out a silent clip
// to one that is heard.
std::array<std::shared_ptr<AudioClip>, SoundLibrary::SOUND_COUNT>& clips() {
    static std::array<std::shared_ptr<AudioClip>, SoundLibrary::SOUND_COUNT> sounded, soundless;
    return g_soundless ? soundless : sounded;
}

// Exactly as many frames as Synth::render makes for the recipe.
std::shared_ptr<AudioClip> silenceFor(const Recipe& r) {
    const int rate = r.sampleRate > 0 ? r.sampleRate : 22050;
    const long frames = std::lround(static_cast<double>(r.duration()) * rate);
    return AudioClip::silence(static_cast<int>(std::max(0L, frames)), rate, r.name);
}
}  // namespace

void SoundLibrary::setSoundless(bool pSoundless) {
    g_soundless = pSoundless;
}
bool SoundLibrary::isSoundless() {
    return g_soundless;
}

const std::shared_ptr<AudioClip>& SoundLibrary::clip(int pId) {
    static const std::shared_ptr<AudioClip> none;
    if (pId < 0 || pId >= SOUND_COUNT) return none;
    std::shared_ptr<AudioClip>& c = clips()[static_cast<std::size_t>(pId)];
    if (!c) {
        const Recipe r = recipe(pId);
        c = g_soundless ? silenceFor(r) : AudioClip::fromFloat(renderSound(pId), r.sampleRate, r.name);
    }
    return c;
}

const std::shared_ptr<AudioClip>& SoundLibrary::introMusic() {
    static std::shared_ptr<AudioClip> sounded, soundless;
    std::shared_ptr<AudioClip>& music = g_soundless ? soundless : sounded;
    if (!music)
        music = g_soundless
                    ? silenceFor(introMusicRecipe())
                    : AudioClip::fromFloat(renderIntroMusic(), introMusicRecipe().sampleRate, "IntroMusic");
    return music;
}

void SoundLibrary::makeAll() {
    for (int id = 0; id < SOUND_COUNT; ++id) clip(id);
    introMusic();
}

}  // namespace sw
