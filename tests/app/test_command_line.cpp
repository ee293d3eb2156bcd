/*
 * Exercises parseCommandLine by passing it argument lists and checking three results: the returned
 * outcome, the fields of Options and the error text. Accepted lists must give Run and refused ones
 * Error, with a message that in several tests must contain or begin with set wording. Each parse
 * gets a fresh Options and error string, so no case depends on an earlier one. One test reads
 * usageText instead and looks for the option names in it.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace sw;

namespace {

// The two spellings are a value in the next argument, as in "--frames 240", and a value joined by
// an equals sign, as in "--seed=7".
TEST(CommandLineParse, AcceptsEveryOptionInBothSpellings) {
    Options o;
    std::string err;
    // ASSERT stops the test here when parsing fails, since the field checks below would then only
    // add noise.
    ASSERT_EQ(parseCommandLine({"--headless",
                                "--frames",
                                "240",
                                "--seed=7",
                                "--scene",
                                "Level01",
                                "--input",
                                "a.txt",
                                "--record=b.txt",
                                "--data-dir",
                                "/tmp/d",
                                "--log",
                                "l.log",
                                "--window",
                                "1920x1080",
                                "--screenshot",
                                "120:shot.png",
                                "--screenshot=5:x:y.png",
                                "--level",
                                "3",
                                "--mute",
                                "--fullscreen",
                                "--draw-every-frame",
                                "--renderer=software",
                                "--verbose"},
                               o, err),
              ParseOutcome::Run)
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 240);
    // value_or lets a missing seed show up as 0 and fail the comparison, instead of reading an
    // empty optional.
    EXPECT_EQ(o.seed.value_or(0), 7u);
    EXPECT_EQ(o.scene, "Level01");
    EXPECT_EQ(o.recordFile, "b.txt");
    EXPECT_EQ(o.windowWidth, 1920);
    EXPECT_EQ(o.windowHeight, 1080);
    // Has to be an ASSERT: the next lines index element 1, which must exist.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].first, 5);
    // Only the first colon separates frame from path, so "5:x:y.png" gives frame 5 and a path that
    // keeps its own colon.
    EXPECT_EQ(o.screenshots[1].second, "x:y.png");
    EXPECT_EQ(o.level, 3);
    EXPECT_TRUE(o.mute && o.fullscreen && o.verbose);
    EXPECT_TRUE(o.drawEveryFrame);
    EXPECT_EQ(o.renderer, RendererChoice::Software);
    EXPECT_FALSE(o.printGlRenderer);
}

TEST(CommandLineParse, RendererNamesTheWindowsDrawing) {
    const struct {
        const char* value;
        RendererChoice want;
    } cases[] = {{"auto", RendererChoice::Auto},
                 {"opengl", RendererChoice::OpenGL},
                 {"software", RendererChoice::Software}};
    for (const auto& c : cases) {
        Options o;
        // Starts from a value other than the expected one, so the check passes only if the parser
        // really wrote the field. For "auto" that means starting at Software, as Auto is already
        // the default.
        o.renderer = c.want == RendererChoice::Auto ? RendererChoice::Software : RendererChoice::Auto;
        std::string err;
        ASSERT_EQ(parseCommandLine({"--renderer", c.value}, o, err), ParseOutcome::Run) << err;
        EXPECT_EQ(o.renderer, c.want) << c.value;
    }
    // Left unparsed at first, so this reads the default that Options itself sets.
    Options o;
    EXPECT_EQ(o.renderer, RendererChoice::Auto) << "the default";
    std::string err;
    ASSERT_EQ(parseCommandLine({"--print-gl-renderer"}, o, err), ParseOutcome::Run) << err;
    EXPECT_TRUE(o.printGlRenderer);
}

TEST(CommandLineParse, RejectsUnknownAndMalformedOptionsWithAReason) {
    // Each entry breaks one rule: a missing or empty value, a negative or non-numeric number,
    // trailing characters as in "12x", a number out of range, or a value given to a plain switch.
    // Renderer names are case-sensitive, so "OpenGL" is refused although "opengl" is accepted.
    // Every list needs at least one argument, because args[0] labels the failures.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--seed", "abc"},
        {"--window", "100"},
        {"--window", "8x8"},
        {"--screenshot", "0:a.png"},
        {"--screenshot", "5"},
        {"--level", "17"},
        {"--headless=yes"},
        {"--scene", ""},
        {"--draw-every-frame=1"},
        {"--renderer", "vulkan"},
        {"--renderer", "OpenGL"},
        {"--renderer"},
        {"--print-gl-renderer=1"},
        // An empty path would mean the default one (the player's own saves, the usual log).
        {"--input", ""},
        {"--record", ""},
        {"--replay", ""},
        {"--data-dir", ""},
        {"--log", ""},
        {"--assets="},
    };
    for (const auto& args : bad) {
        Options o;
        std::string err;
        EXPECT_EQ(parseCommandLine(args, o, err), ParseOutcome::Error) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
}

// The renderer draws canvases up to 8192 pixels a side; a larger one is refused, saying so.
TEST(CommandLineParse, WindowSizesStopAtWhatTheRendererDraws) {
    struct Case {
        const char* size;
        bool accepted;
    };
    // Sits on both edges of the range: 16 and 8192 pass, while 15 and 8193 fail. Width and height
    // are pushed over the upper limit separately, so a check on only one side would be caught.
    for (const Case c : {Case{"8192x8192", true}, Case{"16x16", true}, Case{"8193x600", false},
                         Case{"800x8193", false}, Case{"16384x8192", false}, Case{"15x600", false}}) {
        // Adds the size to any failure message inside this pass of the loop.
        SCOPED_TRACE(c.size);
        Options o;
        std::string err;
        EXPECT_EQ(parseCommandLine({"--window", c.size}, o, err),
                  c.accepted ? ParseOutcome::Run : ParseOutcome::Error);
        // The refusal has to quote the permitted range, so changing the limits or the wording
        // means updating this text.
        if (!c.accepted) {
            EXPECT_NE(err.find("16..8192 each"), std::string::npos) << err;
        }
    }
}

// The names are written out by hand, so an option is checked here only once it has been added to
// the list. A match anywhere in the usage text is enough.
TEST(CommandLineParse, HelpListsEveryOption) {
    for (const char* opt :
         {"--headless", "--frames", "--scene", "--seed", "--input", "--record", "--data-dir", "--log",
          "--window", "--screenshot", "--level", "--mute", "--fullscreen", "--help", "--version",
          "--draw-every-frame", "--verbose", "--renderer", "--print-gl-renderer"})
        EXPECT_NE(usageText().find(opt), std::string::npos) << opt;
}

TEST(CommandLineParse, AReplayRefusesWhatItWouldOverride) {
    for (const char* other : {"--input", "--level", "--scene", "--seed", "--window"}) {
        // Window, level and seed get values in a form the parser accepts elsewhere, so that the
        // error comes from the clash with --replay and not from a malformed value.
        const std::string value = std::string(other) == "--window"  ? "640x360"
                                  : std::string(other) == "--level" ? "3"
                                  : std::string(other) == "--seed"  ? "7"
                                                                    : "x";
        // Both orders are tried because a check made while reading one option could miss a
        // conflicting option that comes later.
        for (const bool replayFirst : {true, false}) {
            const std::vector<std::string> args =
                replayFirst ? std::vector<std::string>{"--replay", "ride.txt", other, value}
                            : std::vector<std::string>{other, value, "--replay", "ride.txt"};
            Options o;
            std::string err;
            EXPECT_EQ(parseCommandLine(args, o, err), ParseOutcome::Error) << other;
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            // The message must open with the other option's name in either order.
            EXPECT_EQ(err.rfind(std::string(other) + " cannot go with --replay", 0), 0u) << err;
        }
    }
    // Options outside the conflicting set still go with a replay: running headless, choosing a log
    // and taking a screenshot.
    Options o;
    std::string err;
    EXPECT_EQ(
        parseCommandLine({"--replay", "ride.txt", "--headless", "--log", "l.txt", "--screenshot", "5:a.png"},
                         o, err),
        ParseOutcome::Run)
        << err;
}

}  // namespace

namespace {

// --level starts the level scene: with it, --scene may name only that scene.
TEST(CommandLineParse, ALevelGoesOnlyWithTheLevelScene) {
    // Covers --level alone, with its own scene, and with a foreign scene in both orders and both
    // spellings. The last case shows that another scene is fine once --level is absent.
    const struct {
        std::vector<std::string> args;
        bool accepted;
    } cases[] = {
        {{"--level", "3"}, true},
        {{"--scene", "Level01", "--level", "3"}, true},
        {{"--level", "3", "--scene", "BikeSandbox"}, false},
        {{"--scene=IntroScreen", "--level=0"}, false},
        {{"--scene", "IntroScreen"}, true},
    };
    for (const auto& c : cases) {
        Options o;
        std::string err;
        // The second argument labels a failure, so every case needs at least two.
        EXPECT_EQ(parseCommandLine(c.args, o, err), c.accepted ? ParseOutcome::Run : ParseOutcome::Error)
            << c.args[1];
        if (!c.accepted) {
            // Checks the start of the message, so a refusal for some other reason, such as a bad
            // level number, would not pass.
            EXPECT_EQ(err.rfind("--level starts the level scene", 0), 0u) << err;
        }
    }
}

}  // namespace
