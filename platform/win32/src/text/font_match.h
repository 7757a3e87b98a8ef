// Finding the font file behind a face name, with fontconfig.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace vp::impl
