/*
 * Feeds Lang small XML tables and checks what its lookups and the log say afterwards. All but the
 * last test pass the text straight to setLanguageFromText; the last goes through Resources and
 * real files. A load replaces the table as a whole, so a failed one leaves it empty and lookups
 * answer "Unknown String". The log is shared between tests, so the fixture clears it before each
 * one, and loops that count messages clear it again for each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/Lang.h"

using namespace sw;

namespace {

// Each English entry covers one way of writing text, such as outer spaces, entities, inner markup,
// CDATA or nothing at all. The root's name plays no part in the lookup: other tables here call it
// "t".
const char* const kSmallTable = R"(<?xml version="1.0" encoding="utf-8"?>
<anything>
  <English>
    <s name="getready">Get ready!</s>
    <s name="yesnoyes">Yes</s>
    <s name="padded"> keeps its spaces </s>
    <s name="escaped">Fish &amp; chips &lt;3</s>
    <s name="nested">Press <b>Space</b> to jump</s>
    <s name="cdata"><![CDATA[a < b]]></s>
    <s name="empty"></s>
  </English>
  <French>
    <s name="getready">Préparez-vous !</s>
  </French>
  <French>
    <s name="getready">a second French element is never read</s>
  </French>
</anything>
)";

class LangTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }
};

TEST_F(LangTest, LooksUpTheLoadedLanguageAndKeepsTextAsWritten) {
    Lang lang;
    lang.setLanguageFromText(kSmallTable, "English", "test");
    struct Case {
        const char* id;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"getready", "Get ready!"},
        {"yesnoyes", "Yes"},
        {"padded", " keeps its spaces "},
        {"escaped", "Fish & chips <3"},
        {"nested", "Press Space to jump"},
        {"cdata", "a < b"},
        {"empty", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(lang.getString(c.id), c.text) << c.id;
    // Seven entries and no more. The empty string is stored like the others, which is what sets it
    // apart from a missing id.
    EXPECT_EQ(lang.Strings.size(), cases.size());
    EXPECT_EQ(Log::count("ERROR"), 0);
    EXPECT_EQ(Log::count("WARNING"), 0);
}

TEST_F(LangTest, MissingIdsReadUnknownStringIncludingTheEmptyIdAndCaseVariants) {
    Lang lang;
    lang.setLanguageFromText(kSmallTable, "English", "test");
    // Ids must match exactly: a capital letter or a trailing space is enough to miss.
    for (const char* id : {"nosuchid", "", "GetReady", "getready ", "yesnono"})
        EXPECT_EQ(lang.getString(id), "Unknown String") << '"' << id << '"';
}

TEST_F(LangTest, SwitchingLanguageReplacesTheWholeTableAndTakesTheFirstMatchingElement) {
    Lang lang;
    lang.setLanguageFromText(kSmallTable, "English", "test");
    lang.setLanguageFromText(kSmallTable, "French", "test");
    EXPECT_EQ(lang.getString("getready"), "Préparez-vous !");
    // Nothing of the English table may linger behind a language that lacks the id.
    EXPECT_EQ(lang.getString("yesnoyes"), "Unknown String");
    EXPECT_EQ(lang.Strings.size(), 1u);
}

TEST_F(LangTest, AnUnknownLanguageIsLoggedOnceAndEmptiesTheTable) {
    Lang lang;
    lang.setLanguageFromText(kSmallTable, "English", "test");
    // "english" fails because element names are matched with their case. Only the first round
    // starts from a filled table; the other two start from the one it emptied.
    for (const char* language : {"Klingon", "english", ""}) {
        Log::clear();
        lang.setLanguageFromText(kSmallTable, language, "test");
        EXPECT_EQ(Log::count(std::string("The specified language does not exist: ") + language), 1) << language;
        EXPECT_TRUE(lang.Strings.empty());
        EXPECT_EQ(lang.getString("getready"), "Unknown String");
    }
}

TEST_F(LangTest, AByteOrderMarkAndWindowsLineEndsFromATranslatorsEditorAreFine) {
    Lang lang;
    // EF BB BF is the UTF-8 byte order mark, and D0 94 D0 B0 spell "Да". A C++ hex escape takes in
    // every hex digit that follows it, so text right behind one must not begin with 0-9 or a-f.
    lang.setLanguageFromText("\xEF\xBB\xBF<t>\r\n<Russian>\r\n<s name=\"yesnoyes\">\xD0\x94\xD0\xB0</s>\r\n</Russian></t>\r\n",
                             "Russian", "test");
    EXPECT_EQ(lang.getString("yesnoyes"), "\xD0\x94\xD0\xB0");
    EXPECT_EQ(Log::count("ERROR"), 0);
}

TEST_F(LangTest, DuplicateIdsKeepTheFirstAndWarn) {
    Lang lang;
    lang.setLanguageFromText(R"(<t><English><s name="a">first</s><s name="b">B</s><s name="a">second</s></English></t>)",
                             "English", "test");
    EXPECT_EQ(lang.getString("a"), "first");
    EXPECT_EQ(lang.getString("b"), "B");
    EXPECT_EQ(Log::count("the id \"a\" occurs more than once"), 1);
}

TEST_F(LangTest, EntriesWithoutANameAreSkippedAndOtherNodesIgnored) {
    Lang lang;
    lang.setLanguageFromText(R"(<t><English>loose text<!-- note --><s>no name</s><s name="">empty name</s><s name="ok">fine</s><?pi x?></English></t>)",
                             "English", "test");
    EXPECT_EQ(lang.Strings.size(), 1u);
    EXPECT_EQ(lang.getString("ok"), "fine");
    EXPECT_EQ(lang.getString(""), "Unknown String");
    // Both the entry with no attribute and the one with an empty name are counted; the loose text,
    // the comment and the processing instruction are not.
    EXPECT_EQ(Log::count("has no \"name\" attribute"), 2);
}

// A string's text runs through any markup inside it, at any depth: a table nested far deeper
// than any translator would write still reads, without running out of stack.
TEST_F(LangTest, TextInsideNestedElementsIsReadAtAnyDepth) {
    std::string deep;
    // A reader that called itself once per element would need 200000 nested calls here. The nested
    // string is about 1.4 million characters long.
    const int depth = 200000;
    for (int i = 0; i < depth; ++i) deep += "<b>";
    deep += "core";
    for (int i = 0; i < depth; ++i) deep += "</b>";
    struct Case {
        std::string inside;
        std::string text;
    };
    // In the first case the pieces a, b, c, d, e and f join in document order, the comment adds
    // nothing, and the CDATA section gives "<g>" literally. The brackets in the last case show
    // that text on both sides of the deep nest is kept.
    const Case cases[] = {
        {"a<b>b<i>c</i>d</b>e<!-- note -->f<![CDATA[<g>]]>",
         "abcde"
         "f<g>"},
        {"<b></b><i/>x", "x"},
        {"[" + deep + "]", "[core]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Lang lang;
        lang.setLanguageFromText(
            "<t><English><s name=\"n\">" + c.inside + "</s><s name=\"after\">z</s></English></t>", "English",
            "test");
        EXPECT_EQ(lang.getString("n"), c.text);
        // The entry behind the nested one must still be found, so reading the text may not lose
        // the place among the siblings.
        EXPECT_EQ(lang.getString("after"), "z");
    }
}

TEST_F(LangTest, BrokenXmlIsLoggedAndGivesAnEmptyTableWithoutThrowing) {
    const std::vector<std::string> broken = {
        "",
        "not xml at all",
        "<t><English><s name=\"getready\">Get ready!</s>",  // cut short: the good part must not be used
        "<t><English><s name=\"getready\">Get ready!</English></t>",
        "<t><English><s name=getready>x</s></English></t>",
    };
    for (const std::string& text : broken) {
        Log::clear();
        Lang lang;
        // A new Lang is already empty, so without this entry the emptiness check below would prove
        // nothing.
        lang.Strings["stale"] = "left over";
        EXPECT_NO_THROW(lang.setLanguageFromText(text, "English", "Strings/broken"));
        EXPECT_TRUE(lang.Strings.empty()) << text;
        EXPECT_EQ(lang.getString("getready"), "Unknown String") << text;
        // The third argument of setLanguageFromText is the name that the log message quotes.
        EXPECT_EQ(Log::count("ERROR: The string table \"Strings/broken\" is not valid XML"), 1) << text;
    }
}

TEST_F(LangTest, ResourcesAreReadFromTheAssetFolderAndAMissingTableIsNotFatal) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "sparkwheel_lang_test";
    fs::create_directories(dir / "strings");
    // The file is "strings/mini.xml" but is asked for as "Strings/mini", so Resources has to
    // bridge the letter case and the extension. The stream is a temporary, closed at the end of
    // this statement, so the text is on disk before it is read.
    std::ofstream(dir / "strings" / "mini.xml") << "<t><German><s name=\"yesnoyes\">Ja</s></German></t>";

    // The root is shared by the whole process and must be put back. The checks below are EXPECTs,
    // which carry on after a failure; an ASSERT would return early and leave later tests reading
    // from the temporary folder.
    const std::string savedRoot = Resources::root();
    Resources::setRoot(dir.string());
    Lang fromFile("Strings/mini", "German");
    EXPECT_EQ(fromFile.getString("yesnoyes"), "Ja");

    Lang missing;
    missing.Strings["stale"] = "left over";
    EXPECT_NO_THROW(missing.setLanguage("Strings/nosuchtable", "German"));
    EXPECT_TRUE(missing.Strings.empty());
    EXPECT_TRUE(Log::contains("ERROR: The string table \"Strings/nosuchtable\" could not be found"));
    Resources::setRoot(savedRoot);
    fs::remove_all(dir);
}

}  // namespace
