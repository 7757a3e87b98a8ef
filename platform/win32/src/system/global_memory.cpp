// GlobalAlloc and its kin. Every block is kept by its handle: a fixed
// block's handle is the address of its bytes, a moveable block's a handle
// value of the platform's, so a stale or foreign handle finds nothing.
#include <windows.h>

#include <map>
#include <memory>
#include <new>
#include <vector>

#include "system/handle_table.h"

namespace vp::impl {
namespace {

struct GlobalBlock {
    std::vector<BYTE> m_bytes;
    bool m_moveable = false;
    int m_locks = 0;
};

std::map<uintptr_t, std::unique_ptr<GlobalBlock>>& Blocks() {
    static auto* g_blocks = new std::map<uintptr_t, std::unique_ptr<GlobalBlock>>;
    return *g_blocks;
}

GlobalBlock* FindBlock(HGLOBAL memory) {
    auto it = Blocks().find(HandleValue(memory));
    return it == Blocks().end() ? nullptr : it->second.get();
}

}  // namespace
}  // namespace vp::impl

using namespace vp::impl;

HGLOBAL WINAPI GlobalAlloc(UINT flags, size_t bytes) {
    auto block = std::make_unique<GlobalBlock>();
    block->m_moveable = (flags & GMEM_MOVEABLE) != 0;
    try {
        // Zeroed whether asked or not: no byte of an earlier block shows through.
        // A fixed block of no bytes still needs an address of its own.
        block->m_bytes.assign(bytes == 0 && !block->m_moveable ? 1 : bytes, 0);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    } catch (const std::length_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    uintptr_t handle = block->m_moveable ? NextHandleValue() : reinterpret_cast<uintptr_t>(block->m_bytes.data());
    if (!block->m_moveable) {
        block->m_bytes.resize(bytes);
    }
    Blocks().emplace(handle, std::move(block));
    return ToHandle<HGLOBAL>(handle);
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) {
    GlobalBlock* block = FindBlock(memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!block->m_moveable) {
        return memory;
    }
    if (block->m_bytes.empty()) {
        return nullptr;
    }
    ++block->m_locks;
    return block->m_bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
    GlobalBlock* block = FindBlock(memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!block->m_moveable) {
        return TRUE;
    }
    if (block->m_locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--block->m_locks > 0) {
        return TRUE;
    }
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

size_t WINAPI GlobalSize(HGLOBAL memory) {
    GlobalBlock* block = FindBlock(memory);
    return block ? block->m_bytes.size() : 0;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
    if (!Blocks().erase(HandleValue(memory))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    return nullptr;
}
