#include "DrawingFiles.h"

#include "ConvertError.h"
#include "NativeFile.h"
#include "StagedOutput.h"

#include "model/Document.h"
#include "model/DrawingFile.h"

#include <vplatform/modal_driver.h>

#include <cerrno>
#include <cstring>

namespace {

// Answers every message box the model shows with OK, so nothing waits for a
// person; ReadDrawing's and WriteDrawing's answers say what happened.
class AnsweredMessages {
public:
    AnsweredMessages() {
        vp::GetModalDriver().SetCallback([](const vp::ModalRequest& request, HWND, int* button) {
            if (request.kind != "messagebox") return false;
            *button = IDOK;
            return true;
        });
    }
    ~AnsweredMessages() {
        vp::GetModalDriver().SetCallback(nullptr);
        vp::GetModalDriver().ClearRequests();
    }
    AnsweredMessages(const AnsweredMessages&) = delete;
    AnsweredMessages& operator=(const AnsweredMessages&) = delete;
};

}  // namespace

void ReadDrawingFile(const std::string& path) {
    // Opened here by the path's own bytes: the plug-in's reader would take
    // them for code page 932, and a name it cannot find for an empty drawing.
    NativeFile file;
    if (!file.OpenForReading(path)) {
        if (errno == ENOENT || errno == ENOTDIR) throw ConvertError(path + ": no such drawing file");
        throw ConvertError(path + ": the file cannot be read: " + std::strerror(errno));
    }
    // A pipe or a device would be read until it ends, which it may never do.
    if (!file.IsRegularFile()) throw ConvertError(path + ": not a drawing file, or damaged");
    AnsweredMessages messages;
    g_document.ClearDocument();
    switch (ReadDrawingFrom(file, 0)) {
        case DRAWING_READ: return;
        case DRAWING_READ_REFUSED: throw ConvertError(path + ": the file cannot be read");
        default:
            g_document.ClearDocument();
            throw ConvertError(path + ": not a drawing file, or damaged");
    }
}

void WriteDrawingFile(const std::string& path) {
    StagedOutput staged(path);
    NativeFile file;
    std::string stagedPath = staged.Stage(path);
    if (!file.CreateForWriting(stagedPath))
        throw ConvertError(path + ": the drawing cannot be written there: " + std::strerror(errno));
    try {
        WriteDrawingBytes(file);
        file.Close();
    } catch (const CFileException& error) {
        throw ConvertError(path + (error.m_cause == CFileException::diskFull ? ": the disk is full"
                                                                            : ": the drawing cannot be written there"));
    }
    staged.Commit();
}
