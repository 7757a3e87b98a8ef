// EnumFontFamiliesExA: the families fontconfig lists, under the names text
// output accepts for them, once per character set and, for Japanese
// families, once more in their vertical "@" form.
#include <fontconfig/fontconfig.h>
#include <windows.h>

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Cp932.h"
#include "text/font_match.h"
#include "text/font_object.h"

namespace vp::impl {
namespace {

// The cell height the families are described at, in pixels.
constexpr LONG kListedCellHeight = 16;

// "日本語" and "欧文", the script names a Japanese Windows gives.
constexpr char kJapaneseScript[] = "\x93\xFA\x96\x7B\x8C\xEA";
constexpr char kWesternScript[] = "\x89\xA2\x95\xB6";

// One family as its faces describe it; names and style are UTF-8.
struct FamilyInfo {
    std::string m_family;
    std::string m_fullName;  // of the face nearest to regular
    std::string m_style;     // of that face
    std::string m_format;    // FC_FONTFORMAT of that face: "TrueType", "CFF", "Type 1", "PCF", ...
    bool m_scalable = false;
    bool m_japanese = false;  // some face has kana and kanji (U+3042, U+4E00)
    bool m_latin = false;     // some face has the Latin letters
    bool m_fixedPitch = false;
    int m_distance = INT_MAX;  // how far the chosen face is from a regular one
};

std::string StringOf(FcPattern* font, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch || !value) {
        return "";
    }
    return reinterpret_cast<const char*>(value);
}

int IntegerOf(FcPattern* font, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(font, object, 0, &value);
    return value;
}

bool HasAll(FcCharSet* chars, std::initializer_list<FcChar32> wanted) {
    for (FcChar32 c : wanted) {
        if (!FcCharSetHasChar(chars, c)) {
            return false;
        }
    }
    return true;
}

// How far a face is from the family's regular face: weight, slant, width.
int DistanceFromRegular(FcPattern* font) {
    int weight = IntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
    int slant = IntegerOf(font, FC_SLANT, FC_SLANT_ROMAN);
    int width = IntegerOf(font, FC_WIDTH, FC_WIDTH_NORMAL);
    return std::abs(weight - FC_WEIGHT_REGULAR) + (slant != FC_SLANT_ROMAN ? 1000 : 0) +
           10 * std::abs(width - FC_WIDTH_NORMAL);
}

// Families by fontconfig's first family name.
std::map<std::string, FamilyInfo> InstalledFamilies() {
    std::map<std::string, FamilyInfo> families;
    if (!FcInit()) {
        return families;
    }
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_STYLE, FC_FONTFORMAT, FC_CHARSET, FC_SCALABLE,
                                            FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_SPACING, nullptr);
    FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        std::string name = StringOf(font, FC_FAMILY);
        if (name.empty()) {
            continue;
        }
        FamilyInfo& family = families[name];
        family.m_family = name;
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && chars) {
            family.m_japanese = family.m_japanese || HasAll(chars, {0x3042, 0x4E00});
            family.m_latin = family.m_latin || HasAll(chars, {'A', 'Z', 'a', 'z'});
        }
        int distance = DistanceFromRegular(font);
        if (distance < family.m_distance) {
            family.m_distance = distance;
            family.m_fullName = StringOf(font, FC_FULLNAME);
            family.m_style = StringOf(font, FC_STYLE);
            family.m_format = StringOf(font, FC_FONTFORMAT);
            FcBool scalable = FcFalse;
            FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
            family.m_scalable = scalable != FcFalse;
            family.m_fixedPitch = IntegerOf(font, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
        }
    }
    if (fonts) {
        FcFontSetDestroy(fonts);
    }
    if (objects) {
        FcObjectSetDestroy(objects);
    }
    if (pattern) {
        FcPatternDestroy(pattern);
    }
    return families;
}

// TrueType outlines, in a .ttf or an OpenType file, are what callers know
// as TrueType. PostScript outlines (an OpenType CFF face, Type 1) are
// scalable but not TrueType, as Windows reports its PostScript fonts; a
// bitmap-only family is a raster font.
DWORD FontTypeOf(const FamilyInfo& family) {
    if (!family.m_scalable) {
        return RASTER_FONTTYPE;
    }
    return family.m_format == "TrueType" ? TRUETYPE_FONTTYPE : 0;
}

// A listed name: code page 932, without the "@".
struct Listing {
    std::string m_name;
    std::string m_fullName;
    const FamilyInfo* m_family;
};

std::vector<Listing> Listings(const std::map<std::string, FamilyInfo>& families) {
    std::vector<Listing> listings;
    std::set<std::string> names;
    auto add = [&](const std::string& name, const std::string& fullName, const FamilyInfo& family) {
        // Room for the "@" and the terminating zero.
        if (!name.empty() && name.size() + 2 <= LF_FACESIZE && names.insert(name).second) {
            listings.push_back({name, fullName.size() < LF_FULLFACESIZE ? fullName : name, &family});
        }
    };
    // The Windows names first: they are what a caller will ask for.
    for (const ListedAlias& alias : ListedFaceAliases()) {
        auto found = families.find(alias.m_family);
        if (found != families.end()) {
            add(alias.m_name, alias.m_name, found->second);
        }
    }
    for (const auto& [name, family] : families) {
        std::string cp932;
        std::string fullName;
        if (!Utf8ToCp932(name, &cp932)) {
            continue;  // a name code page 932 cannot hold cannot be asked for
        }
        if (family.m_fullName.empty() || !Utf8ToCp932(family.m_fullName, &fullName)) {
            fullName = cp932;
        }
        add(cp932, fullName, family);
    }
    return listings;
}

bool SameFace(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

void CopyName(BYTE* to, size_t room, const std::string& name) {
    size_t length = std::min(name.size(), room - 1);
    std::memcpy(to, name.data(), length);
    to[length] = 0;
}

// The family's metrics as text output realizes it at the listed size.
bool DescribeFace(const std::string& face, LOGFONTA* log, NEWTEXTMETRICEXA* metrics) {
    LOGFONTA wanted{};
    wanted.lfHeight = kListedCellHeight;
    wanted.lfWeight = FW_NORMAL;
    CopyName(reinterpret_cast<BYTE*>(wanted.lfFaceName), LF_FACESIZE, face);
    HFONT font = CreateFontIndirectA(&wanted);
    if (!font) {
        return false;
    }
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA tm{};
    bool measured = GetTextMetricsA(dc, &tm) != FALSE;
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    const Font* realized = RealizeFont(font);
    NEWTEXTMETRICA& ntm = metrics->ntmTm;
    ntm.tmHeight = tm.tmHeight;
    ntm.tmAscent = tm.tmAscent;
    ntm.tmDescent = tm.tmDescent;
    ntm.tmInternalLeading = tm.tmInternalLeading;
    ntm.tmExternalLeading = tm.tmExternalLeading;
    ntm.tmAveCharWidth = tm.tmAveCharWidth;
    ntm.tmMaxCharWidth = tm.tmMaxCharWidth;
    ntm.tmWeight = tm.tmWeight;
    ntm.tmDigitizedAspectX = tm.tmDigitizedAspectX;
    ntm.tmDigitizedAspectY = tm.tmDigitizedAspectY;
    ntm.tmFirstChar = tm.tmFirstChar;
    ntm.tmLastChar = tm.tmLastChar;
    ntm.tmDefaultChar = tm.tmDefaultChar;
    ntm.tmBreakChar = tm.tmBreakChar;
    ntm.tmPitchAndFamily = tm.tmPitchAndFamily;
    if (realized) {
        const FaceDesign& design = realized->Design();
        ntm.ntmSizeEM = static_cast<UINT>(design.m_unitsPerEm);
        ntm.ntmCellHeight = static_cast<UINT>(design.m_ascent + design.m_descent);
        ntm.ntmAvgWidth = static_cast<UINT>(design.m_averageWidth);
    }
    DeleteObject(font);
    *log = wanted;
    log->lfHeight = tm.tmHeight;
    log->lfWidth = tm.tmAveCharWidth;
    log->lfWeight = tm.tmWeight;
    return measured;
}

}  // namespace
}  // namespace vp::impl

using namespace vp::impl;

int WINAPI EnumFontFamiliesExA(HDC, LOGFONTA* font, FONTENUMPROCA proc, LPARAM param, DWORD flags) {
    if (!font || !proc || flags != 0) {
        return 0;
    }
    BYTE wantedSet = font->lfCharSet;
    char wantedFace[LF_FACESIZE] = {};
    std::memcpy(wantedFace, font->lfFaceName, LF_FACESIZE - 1);
    std::map<std::string, FamilyInfo> families = InstalledFamilies();
    int result = 1;
    for (const Listing& listing : Listings(families)) {
        const FamilyInfo& family = *listing.m_family;
        std::vector<std::pair<BYTE, const char*>> sets;
        if (family.m_japanese) {
            sets.emplace_back(static_cast<BYTE>(SHIFTJIS_CHARSET), kJapaneseScript);
        }
        if (family.m_latin) {
            sets.emplace_back(static_cast<BYTE>(ANSI_CHARSET), kWesternScript);
        }
        // The vertical form only where there are glyphs to stand upright.
        std::vector<std::string> forms{listing.m_name};
        if (family.m_japanese) {
            forms.push_back("@" + listing.m_name);
        }
        bool described = false;
        ENUMLOGFONTEXA log{};
        NEWTEXTMETRICEXA metrics{};
        for (const std::string& form : forms) {
            if (wantedFace[0] && !SameFace(form, wantedFace)) {
                continue;
            }
            if (!described && !DescribeFace(listing.m_name, &log.elfLogFont, &metrics)) {
                break;
            }
            described = true;
            for (const auto& [charset, script] : sets) {
                if (wantedSet != DEFAULT_CHARSET && wantedSet != charset) {
                    continue;
                }
                ENUMLOGFONTEXA entry = log;
                NEWTEXTMETRICEXA entryMetrics = metrics;
                CopyName(reinterpret_cast<BYTE*>(entry.elfLogFont.lfFaceName), LF_FACESIZE, form);
                entry.elfLogFont.lfCharSet = charset;
                entry.elfLogFont.lfPitchAndFamily = family.m_fixedPitch ? FIXED_PITCH : VARIABLE_PITCH;
                std::string fullName = form[0] == '@' ? "@" + listing.m_fullName : listing.m_fullName;
                CopyName(entry.elfFullName, LF_FULLFACESIZE, fullName);
                std::string style;
                if (!Utf8ToCp932(family.m_style, &style)) {
                    style.clear();
                }
                CopyName(entry.elfStyle, LF_FACESIZE, style);
                CopyName(entry.elfScript, LF_FACESIZE, script);
                entryMetrics.ntmTm.tmCharSet = charset;
                entryMetrics.ntmTm.ntmFlags = NTM_REGULAR | (family.m_format == "CFF" ? NTM_PS_OPENTYPE : 0);
                result = proc(&entry.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&entryMetrics),
                              FontTypeOf(family), param);
                if (result == 0) {
                    return 0;
                }
            }
        }
    }
    return result;
}
