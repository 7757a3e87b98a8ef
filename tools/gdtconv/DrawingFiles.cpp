#include "DrawingFiles.h"

#include "ConvertError.h"

#include "model/Document.h"
#include "model/DrawingFile.h"

#include <vplatform/modal_driver.h>

#include <filesystem>
#include <system_error>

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
    std::error_code error;
    // The reader takes a missing file for an empty drawing, as the plug-in
    // does at start-up; here it is an error.
    if (!std::filesystem::is_regular_file(path, error)) throw ConvertError(path + ": no such drawing file");
    AnsweredMessages messages;
    g_document.ClearDocument();
    switch (ReadDrawing(path.c_str(), 0)) {
        case DRAWING_READ: return;
        case DRAWING_READ_REFUSED: throw ConvertError(path + ": the file cannot be read");
        default:
            g_document.ClearDocument();
            throw ConvertError(path + ": not a drawing file, or damaged");
    }
}

void WriteDrawingFile(const std::string& path) {
    AnsweredMessages messages;
    if (!WriteDrawing(path.c_str())) throw ConvertError(path + ": the drawing cannot be written there");
}
