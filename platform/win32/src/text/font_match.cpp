#include "text/font_match.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <tuple>

#include "common/Cp932.h"

namespace vp::impl {
namespace {

struct FaceAlias {
    const char* m_windowsName;  // UTF-8
    const char* m_family;
    bool m_listed;  // the name a Japanese Windows lists its family under
};

// The Japanese Windows faces and the installed fonts drawn in their place.
constexpr FaceAlias kFaceAliases[] = {
    {"ＭＳ Ｐ明朝", "IPAPMincho", true}, {"ＭＳ Ｐゴシック", "IPAPGothic", true},
    {"ＭＳ ゴシック", "IPAGothic", true}, {"ＭＳ 明朝", "IPAMincho", true},
    {"MS PMincho", "IPAPMincho", false}, {"MS PGothic", "IPAPGothic", false},
    {"MS Gothic", "IPAGothic", false},   {"MS Mincho", "IPAMincho", false},
    {"System", "IPAPGothic", false},
};

// A face with no name is the system's proportional gothic, as on a
// Japanese Windows.
constexpr char kDefaultFamily[] = "IPAPGothic";

std::string FamilyFor(std::string_view face) {
    if (face.empty()) {
        return kDefaultFamily;
    }
    std::string utf8 = Cp932ToUtf8(std::string(face));
    for (const FaceAlias& alias : kFaceAliases) {
        if (utf8 == alias.m_windowsName) {
            return alias.m_family;
        }
    }
    return utf8;
}

bool QueryFontconfig(const std::string& family, bool bold, bool italic, FontFile* file) {
    if (!FcInit()) {
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) {
        return false;
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        return false;
    }
    FcChar8* path = nullptr;
    bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (found) {
        file->m_path = reinterpret_cast<const char*>(path);
        int index = 0;
        file->m_index = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
        // fontconfig's synthetic rules report a regular face as bold (with
        // embolden set) or italic (with a shear matrix); those faces are
        // not, and we synthesize the style ourselves.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcBool embolden = FcFalse;
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        file->m_bold = weight >= FC_WEIGHT_DEMIBOLD && !embolden;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        FcMatrix* matrix = nullptr;
        bool sheared = FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix &&
                       matrix->xy != 0;
        file->m_italic = slant != FC_SLANT_ROMAN && !sheared;
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

std::vector<ListedAlias> ListedFaceAliases() {
    std::vector<ListedAlias> aliases;
    for (const FaceAlias& alias : kFaceAliases) {
        std::string name;
        if (alias.m_listed && Utf8ToCp932(alias.m_windowsName, &name)) {
            aliases.push_back({name, alias.m_family});
        }
    }
    return aliases;
}

bool MatchFontFile(std::string_view face, bool bold, bool italic, FontFile* file) {
    // fontconfig's matching is slow next to a map look-up, and the same few
    // faces are asked for again and again.
    using Key = std::tuple<std::string, bool, bool>;
    static std::map<Key, FontFile>* g_matches = new std::map<Key, FontFile>;
    Key key{std::string(face), bold, italic};
    auto it = g_matches->find(key);
    if (it != g_matches->end()) {
        *file = it->second;
        return true;
    }
    FontFile found;
    if (!QueryFontconfig(FamilyFor(face), bold, italic, &found)) {
        return false;
    }
    if (g_matches->size() >= 256) {
        g_matches->clear();
    }
    g_matches->emplace(std::move(key), found);
    *file = found;
    return true;
}

}  // namespace vp::impl
