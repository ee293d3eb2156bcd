#include "engine/platform/SystemLanguage.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <cctype>
#include <cstdlib>
#include <optional>

namespace sw {

namespace {

std::optional<std::string>& overrideCode() {
    static std::optional<std::string> code;
    return code;
}

}  // namespace

std::string SystemLanguage::fromLocaleName(std::string_view locale) {
    std::string lang;
    for (char ch : locale) {
        if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
        if (!std::isalpha(static_cast<unsigned char>(ch))) return {};
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // ISO 639 codes have two or three letters; "C" and "POSIX" name no language.
    if (lang.size() < 2 || lang.size() > 3) return {};
    return lang;
}

std::string SystemLanguage::fromEnvironment() {
    // LANGUAGE is a list of preferences; the first entry that names a language wins.
    if (const char* value = std::getenv("LANGUAGE")) {
        std::string_view list(value);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (std::string code = fromLocaleName(list.substr(0, colon)); !code.empty()) return code;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    // Of the locale variables the first one set decides, as it does for the C library: LC_ALL=C
    // means no language even when LANG names one.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var); value && *value) return fromLocaleName(value);
    return {};
}

std::string SystemLanguage::fromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string code;
    for (const SDL_Locale* l = locales; l->language && code.empty(); ++l) code = fromLocaleName(l->language);
    SDL_free(locales);
    return code;
}

std::string SystemLanguage::code() {
    if (overrideCode()) return *overrideCode();
    if (std::string c = fromSdl(); !c.empty()) return c;
    return fromEnvironment();
}

void SystemLanguage::setOverride(std::string_view locale) {
    overrideCode() = fromLocaleName(locale);
}

void SystemLanguage::clearOverride() {
    overrideCode().reset();
}

}  // namespace sw
