// The open, save and colour dialogs. The person operates their windows
// (interactive); headless, the modal driver answers for the whole dialog: a
// scripted path stands for a name typed and confirmed, overwrite question
// included.
#include <windows.h>

#include <vplatform/modal_driver.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/colour_chooser.h"
#include "dialogs/file_dialog_window.h"
#include "text/encoding.h"

#include "common/Cp932.h"

namespace {

// Checks the caller's structure, describes the dialog in a ModalRequest and lets RecordForPerson
// choose who answers: a real window or the driver. Both routes yield a confirmed flag and a value
// in a local variable, and the result fields are filled in only after confirmation. The error code
// is kept per thread and cleared at the start of each dialog, so after FALSE a
// CommDlgExtendedError of 0 means cancelled and another value means failed.
constexpr int kCustomColourCount = 16;

thread_local DWORD t_dialogError = 0;

BOOL RunFileDialog(OPENFILENAMEA* ofn, bool save) {
    t_dialogError = 0;
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEA)) {
        t_dialogError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    vp::ModalRequest request;
    request.kind = save ? "savefile" : "openfile";
    request.text = ofn->lpstrFile ? ofn->lpstrFile : "";
    request.caption = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    request.flags = ofn->Flags;
    std::string path;
    // A working copy, so a cancelled dialog leaves the caller's index as it was.
    DWORD filterIndex = ofn->nFilterIndex;
    vp::ModalDriver& driver = vp::GetModalDriver();
    bool confirmed = driver.RecordForPerson(request) ? vp::impl::RunFileDialogWindow(*ofn, save, &path, &filterIndex)
                                                     : driver.AnswerFileDialog(request, &path);
    // An empty path counts as a cancel, with the error code still 0.
    if (!confirmed || path.empty()) {
        return FALSE;
    }
    // Byte offset of the name within the path. In code page 932 a backslash byte can be the second
    // half of a character, so a plain search for the last backslash could split a name.
    size_t nameAt = Cp932FileNameStart(path);
    // Searching from the name on ignores dots in folders: with "dat" as default, C:\a.b\save
    // becomes C:\a.b\save.dat, while save.1 stays as typed. This comes before the size test
    // because it lengthens the path.
    if (ofn->lpstrDefExt && *ofn->lpstrDefExt && path.find('.', nameAt) == std::string::npos) {
        path += '.';
        path += ofn->lpstrDefExt;
    }
    // The terminator needs a byte too: a 259-byte path needs nMaxFile of at least 260. On failure
    // the caller's buffer is left untouched.
    if (!ofn->lpstrFile || path.size() + 1 > ofn->nMaxFile) {
        t_dialogError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    // The file type the person chose; a scripted answer leaves it as given.
    if (ofn->lpstrFilter && *ofn->lpstrFilter) {
        ofn->nFilterIndex = filterIndex;
    }
    size_t dot = path.find_last_of('.');
    ofn->nFileOffset = static_cast<WORD>(nameAt);
    // For C:\dir\a.txt the name starts at 7, the dot is at 8 and the extension at 9. With no dot
    // in the name the offset points at the terminator.
    ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= nameAt ? dot + 1 : path.size());
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        // Cut after a whole character when the buffer is too short.
        vp::impl::CopyTextToBuffer(std::string_view(path).substr(nameAt), ofn->lpstrFileTitle,
                                   static_cast<int>(ofn->nMaxFileTitle));
    }
    return TRUE;
}

}  // namespace

BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* ofn) { return RunFileDialog(ofn, false); }

BOOL WINAPI GetSaveFileNameA(OPENFILENAMEA* ofn) { return RunFileDialog(ofn, true); }

DWORD WINAPI CommDlgExtendedError() { return t_dialogError; }

BOOL WINAPI ChooseColorA(CHOOSECOLORA* cc) {
    t_dialogError = 0;
    if (!cc || cc->lStructSize != sizeof(CHOOSECOLORA)) {
        t_dialogError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    // The 16 colours are read below and the chooser writes into this array, so the dialog cannot
    // run without it.
    if (!cc->lpCustColors) {
        t_dialogError = CDERR_INITIALIZATION;
        return FALSE;
    }
    // Without CC_RGBINIT the dialog opens on black, whatever rgbResult holds.
    COLORREF initial = (cc->Flags & CC_RGBINIT) ? cc->rgbResult & 0xFFFFFF : 0;
    vp::ModalRequest request;
    request.kind = "colour";
    char text[16];
    // Written red first, unlike the number itself: COLORREF 0x000000FF gives "FF0000".
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(initial), GetGValue(initial), GetBValue(initial));
    request.text = text;
    request.flags = cc->Flags;
    // The request gets a copy, but the chooser gets the caller's own array, so colours added there
    // remain even after Cancel.
    request.colours.assign(cc->lpCustColors, cc->lpCustColors + kCustomColourCount);
    // Starts as the opening colour, which is what a confirmation that sets no other returns.
    COLORREF colour = initial;
    vp::ModalDriver& driver = vp::GetModalDriver();
    bool confirmed = driver.RecordForPerson(request)
                         ? vp::impl::RunColourChooser(cc->hwndOwner, initial, cc->Flags, cc->lpCustColors, &colour)
                         : driver.AnswerColourDialog(request, &colour);
    if (!confirmed) {
        return FALSE;
    }
    cc->rgbResult = colour & 0xFFFFFF;
    return TRUE;
}
