#pragma once
#include <string>

namespace sw {

/// What the game may ask of the application around it: to quit, to open a web address, to keep
/// the screen awake.
class Application final {
public:
    /// Asks the run to end after the current frame.
    static void quit();
    static bool quitRequested();
    static void clearQuitRequest();

    /// Ends the run because an asset it needs is missing or unreadable: keeps the message (which
    /// names the file; the caller has logged it) and asks the run to end, which then exits with
    /// status 1 and repeats the message.
    static void quitWithAssetError(const std::string& message);
    /// The message of the first asset error of this run, empty when there was none.
    static const std::string& assetError();

    /// Opens an http(s) address in the user's browser. Anything else is refused and logged, so a
    /// setting can never make the game run a local program or open a file.
    static bool openURL(const std::string& url);
    /// The last address the game asked to open (tests and headless runs read this).
    static const std::string& lastOpenedURL();
    /// Headless runs record addresses instead of opening a browser.
    static void setOpenURLEnabled(bool enabled);

    static void setKeepScreenAwake(bool awake);
    static bool keepScreenAwake();
};

}  // namespace sw
