// The message box a person answers: a caption strip, the box's icon, its
// text (several lines, broken at words) and a row of buttons, the box sized
// to the text and centred on its owner. TAB moves between the buttons,
// RETURN presses the default one, ESCAPE the one that dismisses, and a
// button's mnemonic letter presses it.
#include "dialogs/message_box_window.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <vplatform/modal_driver.h>

#include "dialogs/dialog.h"
#include "window/modal_loop.h"
#include "window/window.h"

namespace vp::impl {
namespace {

// Runs a message box as a modal dialog and returns the id of the pressed button.
// RunMessageBoxWindow fills a Box on its own stack and hands its address to the dialog, where
// WM_INITDIALOG stores it and LayOut works out the rectangles that PaintBox later draws into.
// Clicks, ESCAPE and mnemonic letters meet as WM_COMMAND in MessageBoxProc, which ends the dialog
// with a button id. The modal loop then stops, and the result is read before the window is
// destroyed. The Box has to outlive the window, since the dialog holds a bare pointer to it.
constexpr char kFontFace[] = "\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ Ｐゴシック
constexpr int kFontPoints = 9;
// These sizes are pixels, not dialog units: LayOut passes them on without MapDialogRect.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
// A floor for the wrapping width, not for the box itself. It takes over from three fifths of the
// screen on screens narrower than 200 pixels (200 * 3 / 5 = 120).
constexpr int kMinimumTextWidth = 120;

// Code page 932: キャンセル, はい(&Y), いいえ(&N), 再試行(&R), 中止(&A), 無視(&I).
constexpr char kCancelText[] = "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B";
constexpr char kYesText[] = "\x82\xCD\x82\xA2(&Y)";
constexpr char kNoText[] = "\x82\xA2\x82\xA2\x82\xA6(&N)";
constexpr char kRetryText[] = "\x8D\xC4\x8E\x8E\x8D\x73(&R)";
constexpr char kAbortText[] = "\x92\x86\x8E\x7E(&A)";
constexpr char kIgnoreText[] = "\x96\xB3\x8E\x8B(&I)";

// The id serves as control id, WM_COMMAND id and return value of the box. The text points to a
// constant string and is not owned.
struct BoxButton {
    int m_id;
    const char* m_text;
};

// The order matters twice: it is the left to right order on the screen, and the index that the
// MB_DEFBUTTON bits pick from. The set must contain what MessageBoxDismissal gives for the same
// type, or ESCAPE would find no button to press.
std::vector<BoxButton> ButtonsOf(UINT flags) {
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, "OK"}, {IDCANCEL, kCancelText}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, kAbortText}, {IDRETRY, kRetryText}, {IDIGNORE, kIgnoreText}};
        case MB_YESNOCANCEL:
            return {{IDYES, kYesText}, {IDNO, kNoText}, {IDCANCEL, kCancelText}};
        case MB_YESNO:
            return {{IDYES, kYesText}, {IDNO, kNoText}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, kRetryText}, {IDCANCEL, kCancelText}};
        default:
            return {{IDOK, "OK"}};
    }
}

// What one running box needs. LayOut writes the two rectangles in client coordinates and PaintBox
// reads them, so text and icon land where the size was computed for.
struct Box {
    std::string m_text;
    std::string m_caption;
    UINT m_flags = 0;
    std::vector<BoxButton> m_buttons;
    RECT m_textRect{};
    RECT m_iconRect{};
};

// Null until WM_INITDIALOG has stored the pointer; MessageBoxProc leaves messages that come
// earlier to the default handling.
Box* BoxOf(HWND dialog) { return reinterpret_cast<Box*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// The letter after "&" in a button's text, lower case; 0 for none.
char MnemonicOf(const char* text) {
    // Going byte by byte works on code page 932 text because "&" (0x26) cannot be the second byte
    // of a double-byte character. The Yes text gives 'y', and "OK" gives 0.
    for (const char* at = text; *at && at[1]; ++at) {
        if (*at == '&' && at[1] != '&') {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(at[1])));
        }
    }
    return 0;
}

// ESCAPE and closing press the button that dismisses, when the box has one
// that means so (Cancel, No; OK on a box with only OK).
int EscapeButton(UINT flags) {
    // Abort, retry and ignore have no neutral choice, so 0 makes ESCAPE do nothing there, although
    // MessageBoxDismissal answers IDABORT for the same flags.
    switch (flags & MB_TYPEMASK) {
        case MB_ABORTRETRYIGNORE:
            return 0;
        default:
            return MessageBoxDismissal(flags);
    }
}

// DT_CALCRECT makes DrawTextA adjust the rectangle instead of drawing. With DT_WORDBREAK the text
// wraps at maxWidth and the height grows; with DT_SINGLELINE the width follows the text. The flags
// and the fallback font must match those used for painting, or the text would not fit its
// rectangle.
SIZE MeasureText(HWND dialog, HFONT font, const std::string& text, int maxWidth, UINT format) {
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    RECT rect{0, 0, maxWidth, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Sizes the box to its text, centres it on its owner (on the screen) and
// puts the buttons in a centred row at the bottom.
void LayOut(HWND dialog, Box& box) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    int maxText = std::max(kMinimumTextWidth, GetSystemMetrics(SM_CXSCREEN) * 3 / 5);
    SIZE text = MeasureText(dialog, font, box.m_text, maxText, DT_WORDBREAK | DT_NOPREFIX);
    text.cx = std::max<LONG>(text.cx, 1);
    SIZE caption = MeasureText(dialog, font, box.m_caption, 10000, DT_SINGLELINE | DT_NOPREFIX);
    bool hasIcon = (box.m_flags & MB_ICONMASK) != 0;
    int iconSpace = hasIcon ? kIconSize + kMargin : 0;
    int count = static_cast<int>(box.m_buttons.size());
    int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    int contentHeight = std::max<int>(hasIcon ? kIconSize : 0, text.cy);
    int width = std::max({static_cast<int>(iconSpace + text.cx), rowWidth, static_cast<int>(caption.cx)}) + 2 * kMargin;
    int height = kMargin + contentHeight + kMargin + kButtonHeight + kMargin;
    int contentTop = kMargin;
    box.m_iconRect = RECT{kMargin, contentTop, kMargin + kIconSize, contentTop + kIconSize};
    int textTop = contentTop + (contentHeight - text.cy) / 2;
    box.m_textRect = RECT{kMargin + iconSpace, textTop, kMargin + iconSpace + text.cx, textTop + text.cy};

    HWND owner = GetWindow(dialog, GW_OWNER);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner) {
        GetWindowRect(owner, &area);
    }
    // The box's frame and caption go round that client area.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
    POINT at = CentredOnScreen(area, frame.right - frame.left, frame.bottom - frame.top);
    SetWindowPos(dialog, nullptr, at.x, at.y, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    int defaultIndex = static_cast<int>((box.m_flags & MB_DEFMASK) >> 8);
    if (defaultIndex >= count) {
        defaultIndex = 0;
    }
    int x = (width - rowWidth) / 2;
    int y = height - kMargin - kButtonHeight;
    for (int i = 0; i < count; ++i) {
        const BoxButton& button = box.m_buttons[static_cast<size_t>(i)];
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND control = CreateWindowExA(0, "Button", button.m_text, style, x, y, kButtonWidth, kButtonHeight, dialog,
                                       reinterpret_cast<HMENU>(static_cast<intptr_t>(button.m_id)), nullptr, nullptr);
        if (control && font) {
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        x += kButtonWidth + kButtonGap;
    }
}

// For an ellipse, points holds two opposite corners of its bounding box and count is not used; for
// a polygon they are the vertices. The old pen and brush go back in before the deletes, as GDI
// objects must not be deleted while selected.
void FillShape(HDC dc, COLORREF fill, COLORREF outline, bool ellipse, const POINT* points, int count) {
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, outline);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    if (ellipse) {
        Ellipse(dc, points[0].x, points[0].y, points[1].x, points[1].y);
    } else {
        Polygon(dc, points, count);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// FillRect leaves out the right and bottom edges, so mid - 2 to mid + 2 is a bar 4 pixels wide.
void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT rect{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// A large bold character centred in the icon's square.
void IconGlyph(HDC dc, const RECT& icon, const char* glyph, COLORREF colour) {
    LOGFONTA logFont{};
    logFont.lfHeight = -24;
    logFont.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirectA(&logFont);
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, colour);
    RECT rect = icon;
    DrawTextA(dc, glyph, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    DeleteObject(font);
}

// The four icons, drawn: a red disc with a white cross (error), a blue disc
// with "?" (question), a yellow triangle with "!" (warning) and a blue disc
// with "i" (information).
void PaintIcon(HDC dc, const RECT& icon, UINT flags) {
    const int l = icon.left, t = icon.top, r = icon.right, b = icon.bottom;
    const POINT disc[] = {{l, t}, {r, b}};
    switch (flags & MB_ICONMASK) {
        case MB_ICONHAND: {
            FillShape(dc, RGB(204, 0, 0), RGB(128, 0, 0), true, disc, 2);
            // The cross is two thick lines, kept 10 pixels away from the edges of the square so
            // that they stay within the disc.
            HPEN pen = CreatePen(PS_SOLID, 4, RGB(255, 255, 255));
            HGDIOBJ old = SelectObject(dc, pen);
            MoveToEx(dc, l + 10, t + 10, nullptr);
            LineTo(dc, r - 10, b - 10);
            MoveToEx(dc, r - 10, t + 10, nullptr);
            LineTo(dc, l + 10, b - 10);
            SelectObject(dc, old);
            DeleteObject(pen);
            break;
        }
        case MB_ICONQUESTION:
            FillShape(dc, RGB(0, 84, 200), RGB(0, 40, 120), true, disc, 2);
            IconGlyph(dc, icon, "?", RGB(255, 255, 255));
            break;
        case MB_ICONEXCLAMATION: {
            const POINT triangle[] = {{(l + r) / 2, t + 1}, {r - 1, b - 2}, {l, b - 2}};
            FillShape(dc, RGB(255, 208, 0), RGB(96, 72, 0), false, triangle, 3);
            int mid = (l + r) / 2;
            // In the 32 pixel square the bar is 10 pixels high and the dot below it 4, with a gap
            // of 3 between them.
            FillBox(dc, mid - 2, t + 10, mid + 2, b - 12, RGB(0, 0, 0));
            FillBox(dc, mid - 2, b - 9, mid + 2, b - 5, RGB(0, 0, 0));
            break;
        }
        case MB_ICONINFORMATION: {
            FillShape(dc, RGB(0, 84, 200), RGB(0, 40, 120), true, disc, 2);
            int mid = (l + r) / 2;
            FillBox(dc, mid - 2, t + 7, mid + 2, t + 11, RGB(255, 255, 255));
            FillBox(dc, mid - 2, t + 13, mid + 2, b - 7, RGB(255, 255, 255));
            break;
        }
        // Other icon bits draw nothing, though LayOut keeps the square free for them.
        default:
            break;
    }
}

void PaintBox(HWND dialog, const Box& box) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(dialog, &paint);
    RECT client{};
    GetClientRect(dialog, &client);
    auto font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    PaintIcon(dc, box.m_iconRect, box.m_flags);
    SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT text = box.m_textRect;
    DrawTextA(dc, box.m_text.c_str(), static_cast<int>(box.m_text.size()), &text, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    EndPaint(dialog, &paint);
}

bool HasButton(const Box& box, int id) {
    return std::any_of(box.m_buttons.begin(), box.m_buttons.end(),
                       [id](const BoxButton& button) { return button.m_id == id; });
}

INT_PTR CALLBACK MessageBoxProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_INITDIALOG) {
        // Stored before LayOut, because moving the window and creating buttons can send messages
        // back to this procedure.
        SetWindowLongPtrA(dialog, DWLP_USER, lparam);
        LayOut(dialog, *reinterpret_cast<Box*>(lparam));
        return FALSE;  // the focus goes to the default button once shown
    }
    Box* box = BoxOf(dialog);
    if (!box) {
        return FALSE;
    }
    switch (msg) {
        case WM_PAINT:
            PaintBox(dialog, *box);
            return TRUE;
        case WM_COMMAND: {
            int id = LOWORD(wparam);
            // The dialog manager sends IDCANCEL for ESCAPE even when the box has no such button.
            // It becomes IDOK on an OK box, IDNO on a yes/no box, and 0, which is ignored, on
            // abort/retry/ignore.
            if (id == IDCANCEL && !HasButton(*box, IDCANCEL)) {
                id = EscapeButton(box->m_flags);
            }
            if (id != 0 && HasButton(*box, id)) {
                EndDialog(dialog, id);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

// A typed letter that is a button's mnemonic presses that button.
bool PressMnemonic(HWND dialog, const Box& box, const MSG& msg) {
    // Letters count whether the dialog or one of its buttons has the focus. Values above 0x7F are
    // left out, since they can be halves of double-byte characters and the mnemonics are ASCII.
    if (msg.message != WM_CHAR || (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd)) || msg.wParam > 0x7F) {
        return false;
    }
    char typed = static_cast<char>(std::tolower(static_cast<int>(msg.wParam)));
    for (const BoxButton& button : box.m_buttons) {
        char mnemonic = MnemonicOf(button.m_text);
        if (mnemonic != 0 && mnemonic == typed) {
            // The same command a click sends, so MessageBoxProc stays the one place that ends the
            // box.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button.m_id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, button.m_id)));
            return true;
        }
    }
    return false;
}

}  // namespace

int RunMessageBoxWindow(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    Box box;
    box.m_text = text;
    box.m_caption = caption;
    box.m_flags = flags;
    box.m_buttons = ButtonsOf(flags);
    vp::DialogTemplate tmpl{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                            0,
                            0,
                            0,
                            0,
                            0,
                            caption.c_str(),
                            kFontFace,
                            kFontPoints,
                            nullptr,
                            0};
    // The owner passed in may be a child control; the box is owned by the top-level window around
    // it.
    HWND top = owner && IsWindow(owner) ? TopLevelOf(owner) : nullptr;
    HWND dialog = CreateDialogFromTemplate(nullptr, tmpl, top, MessageBoxProc, reinterpret_cast<LPARAM>(&box));
    if (!dialog) {
        return MessageBoxDismissal(flags);
    }
    ShowWindow(dialog, SW_SHOW);
    // WM_INITDIALOG declined the focus, so it is given here, once the window is visible, to the
    // button LayOut marked as default.
    LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    if (HWND button = GetDlgItem(dialog, LOWORD(defId))) {
        SetFocus(button);
    }
    // Stands as the answer if the loop stops without EndDialog having been called.
    INT_PTR result = MessageBoxDismissal(flags);
    // PressMnemonic goes first, so a letter that presses a button is used up before the dialog
    // manager sees it.
    RunModalLoop(
        dialog, [dialog] { return vp::DialogEnded(dialog, nullptr); },
        [dialog, &box](MSG* msg) { return PressMnemonic(dialog, box, *msg) || IsDialogMessageA(dialog, msg); });
    // Read while the dialog still exists, before DestroyWindow below.
    vp::DialogEnded(dialog, &result);
    if (IsWindow(dialog)) {
        DestroyWindow(dialog);
    }
    return static_cast<int>(result);
}

}  // namespace vp::impl
