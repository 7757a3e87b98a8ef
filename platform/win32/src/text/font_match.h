// Finding the font file behind a face name, with fontconfig.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vp::impl {

struct FontFile {
    std::string m_path;
    int m_index = 0;        // face index inside a collection
    bool m_bold = false;    // the file's own face is bold
    bool m_italic = false;  // the file's own face is italic or oblique
};

// face is code page 932 bytes without the vertical "@". The Windows names
// the system uses map to the IPA fonts; any other name takes fontconfig's
// best match. False when fontconfig knows no file at all.
bool MatchFontFile(std::string_view face, bool bold, bool italic, FontFile* file);

// A Windows face name (code page 932) that font lists show for an
// installed family (fontconfig's name, UTF-8).
struct ListedAlias {
    std::string m_name;
    std::string m_family;
};
std::vector<ListedAlias> ListedFaceAliases();

}  // namespace vp::impl
