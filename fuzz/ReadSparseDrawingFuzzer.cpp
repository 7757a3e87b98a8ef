// libFuzzer target: the reader on files up to kMaxFileLength bytes that a
// small input describes (SparseDrawingFile: a head, a record repeated up to
// millions of times, a tail), so that layer, figure and point counts in the
// millions and lengths past what the fuzzer's inputs can hold are read to
// their end. It checks that the reader's memory follows the file: no
// allocation larger than kBytesPerFileByte per byte of the file (and the
// archive's block), whatever the counts and lengths say.
#include "fuzz/GdtFields.h"
#include "fuzz/SparseDrawingFile.h"
#include "model/Document.h"
#include "model/DrawingFile.h"
#include "model/DrawingFormat.h"

#include <vplatform/modal_driver.h>

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Large enough that every count in the file reaches millions of records,
// small enough that all of them fit in memory under the sanitizers.
constexpr ULONGLONG kMaxFileLength = 16ull << 20;
// The archive's block and a figure array's growth step, which any file
// may take whatever its size.
constexpr size_t kFixedAllowance = 4u << 20;
// The most memory a byte of the file may take: a record's size in memory
// over the fewest bytes it can have in the file, doubled for the growth of
// the arrays; a layer (17 bytes at least) is the largest.
constexpr size_t kMinLayerRecord = GDT_RECORD_HEAD_SIZE + GDT_WORD_SIZE + GDT_SHORT_STRING_PREFIX + GDT_WORD_SIZE;
const size_t kBytesPerFileByte =
    2 * (std::max({sizeof(CDrawLayer) / kMinLayerRecord, sizeof(CDrawShape) / GDT_MIN_FIGURE_RECORD_SIZE,
                   sizeof(CShapePoint) / GDT_POINT_RECORD_SIZE}) + 1);

std::atomic<size_t> g_largestAllocation{0};

void NoteAllocation(const volatile void*, size_t size) {
    size_t seen = g_largestAllocation.load(std::memory_order_relaxed);
    while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {
    }
}

void NoteFree(const volatile void*) {}

void ReadChecked(const uint8_t* data, size_t size, int add) {
    SparseDrawingFile file(data, size, kMaxFileLength);
    g_largestAllocation = 0;
    ReadDrawingFrom(file, add);
    size_t allowed = kFixedAllowance + static_cast<size_t>(file.GetLength()) * kBytesPerFileByte;
    if (g_largestAllocation > allowed) {
        std::fprintf(stderr, "reader allocated %zu bytes at once for a file of %llu bytes (at most %zu)\n",
                     g_largestAllocation.load(), static_cast<unsigned long long>(file.GetLength()), allowed);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree);
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// The repeat count now and then, else the file with one record (the input
// after its head) as a drawing, else libFuzzer's own change.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 random(seed);
    const size_t head = SparseDrawingFile::HEAD_SIZE;
    if (size >= head && random() % 4 == 0) {
        const uint32_t counts[] = {0, 1, 2, 255, 1000, 65535, 1u << 20, 0x7FFFFFFF, 0xFFFFFFFF,
                                   static_cast<uint32_t>(random())};
        uint32_t count = counts[random() % (sizeof counts / sizeof counts[0])];
        for (int i = 0; i < 4; ++i) {
            data[i] = static_cast<uint8_t>(count >> (8 * i));
        }
        return size;
    }
    if (size > head && random() % 3 != 0) {
        size_t mutated = MutateGdtField(data + head, size - head, maxSize - head, random());
        if (mutated > 0) {
            // The prefix and record lengths hold their places; a string
            // grown in the long form pushes the rest into the tail.
            return mutated + head;
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_document.ClearDocument();
    ReadChecked(data, size, 0);
    g_document.ClearDocument();
    g_document.GetCurrentLayer(1);
    ReadChecked(data, size, 1);
    g_document.ClearDocument();
    vp::GetModalDriver().ClearRequests();
    return 0;
}
