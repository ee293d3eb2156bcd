#pragma once
#include <functional>
#include <string>

namespace sw {

/// What the game may ask of the application around it: to quit, to open a web address or one of
/// its own pages, to keep the screen awake.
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

    /// Opens an https address in the user's browser through the platform's URL opener (SDL's,
    /// which never goes through a shell). Anything else is refused and logged, so a setting can
    /// never make the game run a local program or open a file. With no browser the failure is
    /// logged and false returned; the game goes on.
    static bool openURL(const std::string& url);
    /// True for the addresses openURL accepts: https, printable, no quotes or spaces.
    static bool isSafeWebAddress(const std::string& url);
    /// Opens one of the game's own pages (an .html file under the asset folder, named relative to
    /// it, e.g. "docs/privacy.html") in the user's browser as a file:// address, through the same
    /// opener. Only such a page is accepted: an absolute name, a ".." step, another kind of file
    /// or a file that is not there is refused and logged, and nothing is opened.
    static bool openAssetPage(const std::string& relativePath);
    /// The file:// address of an absolute path, every byte but the unreserved ones and the
    /// separators percent-encoded ("/a b/\xC3\xA9" is "file:///a%20b/%C3%A9"); empty for a
    /// path that is not absolute.
    static std::string fileURL(const std::string& absolutePath);
    /// The opener behind openURL: returns 0 on success or sets an error text, like SDL_OpenURL
    /// (the default). Null puts SDL's back; tests give one that fails.
    using URLOpener = std::function<int(const char* url, std::string& error)>;
    static void setURLOpener(URLOpener opener);
    /// The last address the game asked to open (tests and headless runs read this).
    static const std::string& lastOpenedURL();
    /// Headless runs record addresses instead of opening a browser.
    static void setOpenURLEnabled(bool enabled);

    static void setKeepScreenAwake(bool awake);
    static bool keepScreenAwake();
};

}  // namespace sw
