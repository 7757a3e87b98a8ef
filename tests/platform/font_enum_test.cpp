// EnumFontFamiliesExA over the installed fonts. The list depends on the
// machine, so the tests hold it to rules, checked against fontconfig's own
// view of the same fonts: one call per face and character set, a vertical
// "@" twin exactly for the faces with Japanese glyphs, the TrueType flag as
// the files' format says, the Windows names listed, and stopping.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One callback call, copied into owned strings and numbers so that it can be examined after the
// enumeration ends. The character set is kept twice, from the font description and from the
// metrics, so that a test can compare them.
struct Listed {
    std::string face;
    std::string fullName;
    std::string script;
    int charset;
    int metricsCharset;
    DWORD fontType;
    DWORD ntmFlags;
    LONG height, ascent, descent;
};

// The callback's parameter types name only the start of larger structures; the casts reach the
// full name, script and ntmFlags behind them. param carries the address of the caller's vector.
int CALLBACK Collect(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM param) {
    const auto* log = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    const auto* ntm = reinterpret_cast<const NEWTEXTMETRICEXA*>(metrics);
    reinterpret_cast<std::vector<Listed>*>(param)->push_back(
        {log->elfLogFont.lfFaceName, reinterpret_cast<const char*>(log->elfFullName),
         reinterpret_cast<const char*>(log->elfScript), log->elfLogFont.lfCharSet, ntm->ntmTm.tmCharSet, type,
         ntm->ntmTm.ntmFlags, ntm->ntmTm.tmHeight, ntm->ntmTm.tmAscent, ntm->ntmTm.tmDescent});
    // Nonzero asks for the next font, and it is also the result that Enumerate expects back.
    return 1;
}

// An empty face asks for every face, and DEFAULT_CHARSET for every character set. The expected
// result is 1 even when nothing matches and Collect never runs.
std::vector<Listed> Enumerate(BYTE charset, const char* face) {
    LOGFONTA wanted{};
    wanted.lfCharSet = charset;
    // Copying one byte less than the field holds leaves the last zero of the cleared structure as
    // terminator.
    strncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    std::vector<Listed> listed;
    HDC dc = GetDC(nullptr);
    EXPECT_EQ(EnumFontFamiliesExA(dc, &wanted, Collect, reinterpret_cast<LPARAM>(&listed), 0), 1);
    ReleaseDC(nullptr, dc);
    return listed;
}

// fontconfig's view of a family: its faces' formats and whether any of
// them has kana and kanji.
struct FamilyFacts {
    // Stays false when fontconfig lists no font for the family, which lets callers tell an absent
    // family from one without Japanese glyphs.
    bool found = false;
    bool japanese = false;
    std::set<std::string> formats;
};

FamilyFacts FactsOf(const std::string& family) {
    FamilyFacts facts;
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Only the properties named here are filled in the listed patterns, so a further fact to read
    // has to be added to this null-terminated list.
    FcObjectSet* objects = FcObjectSetBuild(FC_CHARSET, FC_FONTFORMAT, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        facts.found = true;
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch) {
            // U+3042 (あ) and U+4E00 (一) stand for kana and kanji. One face must have both; a
            // family with kana in one face and kanji in another does not count.
            facts.japanese = facts.japanese || (FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x4E00));
        }
        FcChar8* format = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch) {
            // The string belongs to the pattern, so it is copied into the set before the font set
            // is destroyed.
            facts.formats.insert(reinterpret_cast<const char*>(format));
        }
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return facts;
}

// Used to pick out the names that can be looked up in fontconfig as they are; the full-width keys
// of kWindowsNames fail it. The cast matters where char is signed: byte 0x82 would be negative
// there and pass for ASCII.
bool IsAscii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The Windows names and the families they stand for.
const std::map<std::string, std::string> kWindowsNames = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
};

TEST(FontFamilies, EachFaceAndCharsetOnceWithMetricsOfThatCharset) {
    std::vector<Listed> listed = Enumerate(DEFAULT_CHARSET, "");
    ASSERT_FALSE(listed.empty());
    std::set<std::pair<std::string, int>> seen;
    for (const Listed& entry : listed) {
        // insert answers false in second for a pair already present, so a repeated face and
        // character set fails here.
        EXPECT_TRUE(seen.insert({entry.face, entry.charset}).second) << entry.face << " " << entry.charset;
        EXPECT_TRUE(entry.charset == SHIFTJIS_CHARSET || entry.charset == ANSI_CHARSET) << entry.face;
        EXPECT_EQ(entry.metricsCharset, entry.charset);
        EXPECT_GT(entry.height, 0);
        EXPECT_EQ(entry.height, entry.ascent + entry.descent) << entry.face;
        // Both names carry the "@" or neither does.
        EXPECT_EQ(entry.fullName[0] == '@', entry.face[0] == '@') << entry.face;
        EXPECT_FALSE(entry.script.empty());
    }
}

TEST(FontFamilies, AVerticalTwinExactlyForTheFacesWithJapaneseGlyphs) {
    std::vector<Listed> listed = Enumerate(DEFAULT_CHARSET, "");
    std::set<std::string> faces;
    std::set<std::string> japanese;
    // Both sets are filled before any check, because a face and its twin may be listed in either
    // order.
    for (const Listed& entry : listed) {
        faces.insert(entry.face);
        if (entry.charset == SHIFTJIS_CHARSET) japanese.insert(entry.face);
    }
    for (const std::string& face : faces) {
        if (face[0] == '@') {
            EXPECT_TRUE(japanese.count(face.substr(1))) << face << " twins a Japanese face";
            continue;
        }
        // Comparing the two answers checks both directions: a Japanese face without a twin fails,
        // and so does a twin for a face without Japanese glyphs.
        EXPECT_EQ(faces.count("@" + face) == 1, japanese.count(face) == 1) << face;
        // fontconfig's own families: Japanese exactly when their faces have kana and kanji.
        if (IsAscii(face)) {
            FamilyFacts facts = FactsOf(face);
            ASSERT_TRUE(facts.found) << face;
            EXPECT_EQ(japanese.count(face) == 1, facts.japanese) << face;
        }
    }
}

TEST(FontFamilies, TheTrueTypeFlagFollowsTheFilesFormat) {
    for (const Listed& entry : Enumerate(DEFAULT_CHARSET, "")) {
        // Twins are skipped because the "@" is not part of the family name that fontconfig knows.
        if (!IsAscii(entry.face) || entry.face[0] == '@') continue;
        FamilyFacts facts = FactsOf(entry.face);
        bool trueType = (entry.fontType & TRUETYPE_FONTTYPE) != 0;
        // The whole set is compared, so a family that mixes formats, say TrueType and CFF, matches
        // neither branch and is not judged.
        if (facts.formats == std::set<std::string>{"TrueType"}) {
            EXPECT_TRUE(trueType) << entry.face;
            EXPECT_FALSE(entry.ntmFlags & NTM_PS_OPENTYPE) << entry.face;
        } else if (facts.formats == std::set<std::string>{"CFF"}) {
            EXPECT_FALSE(trueType) << entry.face << ": PostScript outlines";
            EXPECT_TRUE(entry.ntmFlags & NTM_PS_OPENTYPE) << entry.face;
        }
    }
}

TEST(FontFamilies, TheWindowsNamesAreListedForTheirInstalledFamilies) {
    std::vector<Listed> listed = Enumerate(DEFAULT_CHARSET, "");
    std::map<std::string, DWORD> types;
    std::set<std::pair<std::string, int>> entries;
    for (const Listed& entry : listed) {
        // A face listed under several character sets keeps the type of its last entry.
        types[entry.face] = entry.fontType;
        entries.insert({entry.face, entry.charset});
    }
    int installed = 0;
    for (const auto& [name, family] : kWindowsNames) {
        // A machine may lack some of these families, and their names are then not required. The
        // count checked after the loop keeps the test from passing with none installed.
        if (!FactsOf(family).found) continue;
        ++installed;
        EXPECT_TRUE(entries.count({name, SHIFTJIS_CHARSET})) << family;
        EXPECT_TRUE(entries.count({"@" + name, SHIFTJIS_CHARSET})) << family;
        EXPECT_TRUE(entries.count({family, SHIFTJIS_CHARSET})) << family << " under its own name too";
        // operator[] would give 0 for a missing face, and two missing faces would compare equal;
        // the entry checks above are what prove that both are listed.
        EXPECT_EQ(types[name], types[family]) << "the same font, the same type";
    }
    EXPECT_GT(installed, 0) << "the project installs the IPA fonts";
}

TEST(FontFamilies, TheCharsetAndTheFaceNameNarrowTheList) {
    for (const Listed& entry : Enumerate(SHIFTJIS_CHARSET, "")) EXPECT_EQ(entry.charset, SHIFTJIS_CHARSET);
    std::vector<Listed> one = Enumerate(DEFAULT_CHARSET, "ＭＳ Ｐゴシック");
    ASSERT_FALSE(one.empty());
    for (const Listed& entry : one) EXPECT_EQ(entry.face, "ＭＳ Ｐゴシック");
    std::vector<Listed> vertical = Enumerate(SHIFTJIS_CHARSET, "@ＭＳ Ｐゴシック");
    // With the face and the character set both fixed, a single entry can remain, since no pair is
    // listed twice.
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_EQ(vertical[0].face, "@ＭＳ Ｐゴシック");
    EXPECT_TRUE(Enumerate(DEFAULT_CHARSET, "No Such Family Here").empty());
}

// Counts before it answers: calls 1 and 2 return 1, call 3 returns 0.
int CALLBACK StopAfterThree(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM param) {
    int& calls = *reinterpret_cast<int*>(param);
    return ++calls < 3 ? 1 : 0;
}

TEST(FontFamilies, ACallbackAnsweringZeroStopsTheEnumeration) {
    // With three fonts or fewer, the count below would be no proof that the callback had stopped
    // anything.
    ASSERT_GT(Enumerate(DEFAULT_CHARSET, "").size(), 3u);
    LOGFONTA all{};
    all.lfCharSet = DEFAULT_CHARSET;
    int calls = 0;
    // The enumeration passes on the callback's last answer, so stopping shows as 0 where a full
    // run gives 1.
    EXPECT_EQ(EnumFontFamiliesExA(nullptr, &all, StopAfterThree, reinterpret_cast<LPARAM>(&calls), 0), 0);
    EXPECT_EQ(calls, 3);
}

}  // namespace
