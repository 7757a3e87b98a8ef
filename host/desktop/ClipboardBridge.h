// The platform's clipboard and the desktop's as one, for text: what a
// window of the platform copies goes to the desktop as UTF-8, and the
// desktop's text is put on the platform's clipboard as CF_TEXT when the
// person is about to paste, so a name copied in another program pastes
// into a field and back.
#pragma once

#include <SDL.h>
#include <windows.h>

#include <string>

// Code page 932 with "\r\n" line breaks (CF_TEXT) as the desktop's UTF-8
// with "\n"; bytes that are no code page 932 become U+FFFD.
std::string DesktopTextFromClipboard(const std::string& cp932);
// The desktop's UTF-8 as CF_TEXT: every line break "\r\n", a character
// code page 932 does not have (or a byte that is no UTF-8) "?".
std::string ClipboardTextFromDesktop(const std::string& utf8);

// Whether a key press pastes in an edit: Ctrl+V or Shift+Insert.
bool KeyPastes(const SDL_Keysym& key);

class ClipboardBridge {
public:
    ClipboardBridge() = default;
    ~ClipboardBridge();
    ClipboardBridge(const ClipboardBridge&) = delete;
    ClipboardBridge& operator=(const ClipboardBridge&) = delete;

    // Gives the desktop what the platform's clipboard holds when a window
    // of the platform has put text there since the last call.
    void Publish();
    // Puts the desktop's text on the platform's clipboard, owned by a
    // hidden window of the bridge, unless the platform has it already.
    void Fetch();

private:
    HWND Owner();

    HWND m_owner = nullptr;
    DWORD m_seen = 0;           // the platform clipboard's sequence number last looked at
    std::string m_desktopText;  // UTF-8 the two clipboards last had in common
};
