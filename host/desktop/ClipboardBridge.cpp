/*
 * Carries text between the platform's clipboard and SDL's, converting code page and line breaks on
 * the way. Publish goes outward and Fetch inward, and Fetch runs Publish first. Both share the
 * last sequence number seen and the last common text, which keep a text from bouncing back to the
 * side it came from.
 */
#include "ClipboardBridge.h"

#include <cstring>

#include "common/Cp932.h"

namespace {

constexpr char BRIDGE_CLASS[] = "AlveronClipboardBridge";

// Text of a CF_TEXT block: up to its terminator, never past its size.
bool PlatformText(std::string* text) {
    // Once the clipboard is open, every path must reach CloseClipboard, or other windows could not
    // open it.
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr)) return false;
    bool found = false;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(memory))) {
            *text = std::string(bytes, strnlen(bytes, GlobalSize(memory)));
            GlobalUnlock(memory);
            found = true;
        }
    }
    CloseClipboard();
    return found;
}

}  // namespace

std::string DesktopTextFromClipboard(const std::string& cp932) {
    std::string utf8 = Cp932ToUtf8(cp932);
    std::string lines;
    lines.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size(); ++at) {
        // Only the "\r" of a pair is dropped: "a\r\nb\rc" becomes "a\nb\rc".
        if (utf8[at] == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n') continue;
        lines += utf8[at];
    }
    return lines;
}

std::string ClipboardTextFromDesktop(const std::string& utf8) {
    std::string lines;
    lines.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size(); ++at) {
        char c = utf8[at];
        if (c == '\n' || c == '\r') {
            // "\r\n", "\n" and a lone "\r" are each one line break.
            if (c == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n') ++at;
            lines += "\r\n";
            continue;
        }
        lines += c;
    }
    std::string cp932;
    Utf8ToCp932Replacing(lines, &cp932);
    return cp932;
}

bool KeyPastes(const SDL_Keysym& key) {
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

ClipboardBridge::~ClipboardBridge() {
    if (m_owner && IsWindow(m_owner)) DestroyWindow(m_owner);
}

// Made on first need and again if the window has gone; the class is registered only when it is not
// there yet. Null when the window cannot be made.
HWND ClipboardBridge::Owner() {
    if (m_owner && IsWindow(m_owner)) return m_owner;
    WNDCLASSA existing;
    if (!GetClassInfoA(nullptr, BRIDGE_CLASS, &existing)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = BRIDGE_CLASS;
        RegisterClassA(&wc);
    }
    // Never shown: it only owns what came from the desktop.
    m_owner = CreateWindowExA(0, BRIDGE_CLASS, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return m_owner;
}

void ClipboardBridge::Publish() {
    DWORD sequence = GetClipboardSequenceNumber();
    if (sequence == m_seen) return;
    m_seen = sequence;
    HWND owner = GetClipboardOwner();
    std::string text;
    // Text owned by the bridge's own window came from the desktop and is not sent back. The null
    // test matters: before the first Fetch m_owner is null too, and would match a clipboard
    // without an owner.
    if ((owner && owner == m_owner) || !PlatformText(&text)) return;
    std::string utf8 = DesktopTextFromClipboard(text);
    if (SDL_SetClipboardText(utf8.c_str()) == 0) m_desktopText = utf8;
}

void ClipboardBridge::Fetch() {
    // Whatever the platform copied goes out first, so it is not overwritten.
    Publish();
    if (!SDL_HasClipboardText()) return;
    char* desktop = SDL_GetClipboardText();
    if (!desktop) return;
    std::string utf8 = desktop;
    SDL_free(desktop);
    // Equal text alone is not enough: if the platform's clipboard no longer offers text, it must
    // be put there again.
    if (utf8 == m_desktopText && IsClipboardFormatAvailable(CF_TEXT)) return;
    std::string text = ClipboardTextFromDesktop(utf8);
    HWND owner = Owner();
    if (!owner) return;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory) return;
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return;
    }
    // Emptying makes the bridge's window the clipboard's owner, which Publish checks for.
    EmptyClipboard();
    bool put = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    // After a successful SetClipboardData the system owns the memory; only on failure is it still
    // ours to free.
    if (!put) {
        GlobalFree(memory);
        return;
    }
    m_desktopText = utf8;
    // Read after our own change, so the next Publish does not take it for a new copy.
    m_seen = GetClipboardSequenceNumber();
}
