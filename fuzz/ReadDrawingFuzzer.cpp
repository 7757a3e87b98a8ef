// libFuzzer target: ReadDrawing on any bytes, in open and in add mode. It
// must never crash, hang, leak or allocate from a count it has not checked.
// The mutator knows the file's layout: most changes hit a version, count,
// chunk length or string of the drawing (GdtFields), the rest are
// libFuzzer's own.
#include "fuzz/GdtFields.h"
#include "model/Document.h"
#include "model/DrawingFile.h"

#include <vplatform/modal_driver.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string InputPath() {
    static std::string path = "/tmp/velmora-fuzz-" + std::to_string(::getpid()) + ".gdt";
    return path;
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    if (seed % 4 != 0) {
        size_t mutated = MutateGdtField(data, size, maxSize, seed);
        if (mutated > 0) {
            return mutated;
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = InputPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    g_document.ClearDocument();
    ReadDrawing(path.c_str(), 0);
    // The same bytes added to a drawing that has a layer.
    g_document.ClearDocument();
    g_document.GetCurrentLayer(1);
    ReadDrawing(path.c_str(), 1);

    g_document.ClearDocument();
    vp::GetModalDriver().ClearRequests();
    return 0;
}
