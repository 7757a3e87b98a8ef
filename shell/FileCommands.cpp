#include "shell/FileCommands.h"

#include "model/Document.h"
#include "model/DrawingFile.h"
#include "render/ActiveView.h"
#include "shell/FigureFileDialog.h"
#include "shell/PluginState.h"
#include "ui/FeatureBar.h"

#include <utility>

namespace {

const char kOpenTitle[] = "Velmora 図形データを開く";
const char kAddTitle[] = "Velmora 図形データから追加";
const char kSaveTitle[] = "Velmora 図形データを保存する";
const char kPathTooLong[] = "ファイルのパスが259バイトを超えているため,ファイルを指定できませんでした.";

// Runs a file dialog on the current "DataFile"; false when cancelled. A
// path longer than the dialog's buffer ends the dialog as a cancel would;
// the user is told, since nothing else shows that the name was refused.
bool AskPath(BOOL open, LPCSTR title, CString* path) {
    CFigureFileDialog dialog(open, FIGURE_FILE_EXTENSION, DataFile(), FIGURE_FILE_FLAGS, FIGURE_FILE_FILTER,
                             HPI_GetMainWnd());
    dialog.m_title = title;
    if (dialog.DoModal() != IDOK) {
        if (::CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
            AfxMessageBox(kPathTooLong, MB_ICONSTOP);
        }
        return false;
    }
    *path = dialog.GetPathName();
    return true;
}

void SaveTo(const CString& path) {
    if (WriteDrawing(path)) {
        SetDataFile(path);
    }
}

// Before the drawing is replaced: a changed drawing is offered for saving.
// False when the user cancelled or the save did not happen, so that the
// drawing stays as it is.
bool ChangesMayGo() {
    if (!IsModified()) {
        return true;
    }
    int answer = AfxMessageBox("Velmora\n\n図形データが変更されています. データを保存しますか？",
                               MB_YESNOCANCEL | MB_ICONINFORMATION);
    return answer == IDNO || (answer == IDYES && SaveCurrentDrawing());
}

void OpenFile() {
    // Asked before the file is chosen, as New asks: the answer is about the
    // drawing on the screen, whichever file comes next.
    if (!ChangesMayGo()) {
        return;
    }
    CString path;
    if (!AskPath(TRUE, kOpenTitle, &path)) {
        return;
    }
    // The drawing open before is kept aside until the file is read: a file
    // the system refuses to open or read leaves it, and its file, as they
    // were.
    CDrawDocument previous(std::move(g_document));
    g_document.ClearDocument();
    int read = ReadDrawing(path, 0);
    if (read == DRAWING_READ_REFUSED) {
        g_document = std::move(previous);
        AnnounceLayersReplaced();
        if (DataFile() == path) {
            // The drawing was that file's, which the system now refuses:
            // a save must not go over it unasked.
            SetDataFile("");
        }
    } else if (read == DRAWING_READ) {
        SetDataFile(path);
    } else {
        // The drawing holds the remains of a file that could not be read:
        // neither that file nor the one open before may be overwritten by
        // them without the user naming a file.
        SetDataFile("");
        SetModified(1);
    }
    RefreshLayerPanel();
    RedrawActiveView();
}

void AddFile() {
    CString path;
    if (!AskPath(TRUE, kAddTitle, &path)) {
        return;
    }
    CDrawLayer* layer = g_document.GetCurrentLayer(0);
    int figuresBefore = layer ? layer->m_shapes.GetSize() : 0;
    CString nameBefore = layer ? layer->m_name : CString();
    if (ReadDrawing(path, 1) == DRAWING_READ_DAMAGED && layer &&
        (layer->m_shapes.GetSize() != figuresBefore || !(layer->m_name == nameBefore))) {
        // What was read before the error stays: the drawing no longer is
        // what its file holds, and closing must offer to save it.
        SetModified(1);
    }
    RefreshLayerPanel();
    RedrawActiveView();
}

void NewFile() {
    int previousLock = g_editLock;
    g_editLock = 1;
    if (!ChangesMayGo()) {
        g_editLock = previousLock;
        return;
    }
    g_document.ClearDocument();
    g_document.GetCurrentLayer(1);
    SetModified(0);
    g_editLock = previousLock;
    RedrawActiveView();
    SetDataFile("");
}

void SaveAs() {
    CString path;
    if (AskPath(FALSE, kSaveTitle, &path)) {
        SaveTo(path);
    }
}

// The form every command callback shares: 100 runs, 101 answers enabled.
LRESULT Command(int code, LPARAM lparam, void (*run)()) {
    if (code == HPI_MENU_RUN) {
        run();
    } else if (code == HPI_MENU_ENABLED && lparam) {
        *reinterpret_cast<int*>(lparam) = 1;
    }
    return 0;
}

}  // namespace

CString DataFile() { return CString(HPI_GetProfileString(g_pluginId, "DataFile", "")); }

void SetDataFile(LPCSTR path) { HPI_WriteProfileString(g_pluginId, "DataFile", path); }

int SaveCurrentDrawing() {
    CString path = DataFile();
    if (path.IsEmpty()) {
        if (!AskPath(FALSE, kSaveTitle, &path) || path.IsEmpty()) {
            return 0;
        }
    }
    if (!WriteDrawing(path)) {
        return 0;
    }
    SetDataFile(path);
    return 1;
}

LRESULT CALLBACK FileOpenCallback(int code, WPARAM, LPARAM lparam) { return Command(code, lparam, &OpenFile); }

LRESULT CALLBACK FileAddCallback(int code, WPARAM, LPARAM lparam) { return Command(code, lparam, &AddFile); }

LRESULT CALLBACK FileNewCallback(int code, WPARAM, LPARAM lparam) { return Command(code, lparam, &NewFile); }

LRESULT CALLBACK FileSaveCallback(int code, WPARAM, LPARAM lparam) {
    return Command(code, lparam, [] { SaveCurrentDrawing(); });
}

LRESULT CALLBACK FileSaveAsCallback(int code, WPARAM, LPARAM lparam) { return Command(code, lparam, &SaveAs); }
