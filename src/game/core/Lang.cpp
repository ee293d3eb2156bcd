#include "game/core/Lang.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace sw {

namespace {

// The whole text under an element, nested elements included, as a reader would see it. The walk
// follows parent links instead of recursing, so no nesting depth can exhaust the stack.
void appendText(const pugi::xml_node& node, std::string& out) {
    pugi::xml_node cur = node.first_child();
    while (cur) {
        if (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata) out += cur.value();
        if (cur.type() == pugi::node_element && cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur != node && !cur.next_sibling()) cur = cur.parent();
        if (cur == node) break;
        cur = cur.next_sibling();
    }
}

}  // namespace

Lang::Lang(const std::string& pathInResources, const std::string& language) {
    setLanguage(pathInResources, language);
}

void Lang::setLanguage(const std::string& pathInResources, const std::string& language) {
    const auto text = Resources::loadText(pathInResources);
    if (!text) {
        // A missing table must not take the game down: every box then reads "Unknown String".
        Strings.clear();
        Log::error("The string table \"" + pathInResources + "\" could not be found under " + Resources::root());
        return;
    }
    setLanguageFromText(*text, language, pathInResources);
}

void Lang::setLanguageFromText(const std::string& xmlText, const std::string& language,
                               const std::string& sourceName) {
    Strings.clear();

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed) {
        // A half-read table would mix good and missing strings without a trace; take none of it.
        Log::error("The string table \"" + sourceName + "\" is not valid XML (" + parsed.description() +
                   " at byte " + std::to_string(parsed.offset) + ")");
        return;
    }

    pugi::xml_node languageNode;
    for (pugi::xml_node node : doc.document_element().children()) {
        if (node.type() == pugi::node_element && language == node.name()) {
            languageNode = node;
            break;
        }
    }
    if (!languageNode) {
        Log::error("The specified language does not exist: " + language);
        return;
    }

    for (pugi::xml_node entry : languageNode.children()) {
        if (entry.type() != pugi::node_element) continue;
        const pugi::xml_attribute nameAttr = entry.attribute("name");
        if (!nameAttr || *nameAttr.value() == '\0') {
            Log::warn("String table \"" + sourceName + "\", language " + language + ": an entry <" +
                      entry.name() + "> has no \"name\" attribute and is skipped");
            continue;
        }
        std::string value;
        appendText(entry, value);
        // The first definition of an id wins, so a stray copy further down cannot replace it.
        const auto [it, inserted] = Strings.emplace(nameAttr.value(), std::move(value));
        if (!inserted)
            Log::warn("String table \"" + sourceName + "\", language " + language + ": the id \"" + it->first +
                      "\" occurs more than once; the first one is kept");
    }
}

const std::string& Lang::getString(const std::string& pElementTag) const {
    const auto it = Strings.find(pElementTag);
    return it == Strings.end() ? UNKNOWN_STRING : it->second;
}

}  // namespace sw
