#pragma once
#include <string>
#include <string_view>

namespace sw {

/// The language the user prefers, as a lower-case ISO 639 code ("pt", "zh", "en"), or an empty
/// string when nothing says. Asks SDL for the preferred locales first, then the environment
/// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). Tests and the command line can fix it.
class SystemLanguage final {
public:
    static std::string code();

    /// Pretends the user's locale is this one ("pt_BR.UTF-8", "de", ...) until cleared.
    static void setOverride(std::string_view locale);
    static void clearOverride();

    /// The language part of a locale name: "pt_BR.UTF-8" and "pt-BR" give "pt"; "C", "POSIX" and
    /// anything that does not start with a language code give "".
    static std::string fromLocaleName(std::string_view locale);
    /// The first language of LANGUAGE (a colon-separated list); else the language of the first
    /// one set of LC_ALL, LC_MESSAGES and LANG ("" when that one is "C" or "POSIX").
    static std::string fromEnvironment();
    /// The first usable language of SDL's preferred locales.
    static std::string fromSdl();
};

}  // namespace sw
