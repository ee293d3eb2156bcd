#pragma once
#include <string>
#include <unordered_map>

namespace sw {

/// The strings of one language from the XML string table: a root element holding one element per
/// language identifier, each holding one element per string with the id in its "name" attribute.
/// A lookup of an id the language lacks reads "Unknown String"; nothing here throws.
class Lang final {
public:
    Lang() = default;
    Lang(const std::string& pathInResources, const std::string& language);

    /// Replaces the table by the strings of `language` from the resource at `pathInResources`.
    /// A missing or unreadable table, or a language it lacks, is logged and leaves the table empty.
    void setLanguage(const std::string& pathInResources, const std::string& language);

    /// Loads the strings of `language` from XML text already in memory (the same rules as
    /// setLanguage; `sourceName` only names the text in log lines).
    void setLanguageFromText(const std::string& xmlText, const std::string& language,
                             const std::string& sourceName);

    /// The string stored under the id, or "Unknown String"; valid until the next load.
    const std::string& getString(const std::string& pElementTag) const;

    static inline const std::string UNKNOWN_STRING = "Unknown String";

    /// id -> text of the loaded language.
    std::unordered_map<std::string, std::string> Strings;
};

}  // namespace sw
