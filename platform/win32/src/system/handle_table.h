// Handles of every kind of platform object, and the tables that own them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace vp::impl {

// One counter serves every kind of handle, so no two objects, live or dead,
// ever share a value: a stale or mixed-up handle finds nothing.
uintptr_t NextHandleValue();

template <class Handle>
uintptr_t HandleValue(Handle handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

template <class Handle>
Handle ToHandle(uintptr_t value) {
    return reinterpret_cast<Handle>(value);
}

// Owns records by handle value; iteration follows creation order because
// handle values only grow.
template <class Record>
class HandleTable {
public:
    uintptr_t Add(std::unique_ptr<Record> record) {
        uintptr_t value = NextHandleValue();
        m_records.emplace(value, std::move(record));
        return value;
    }

    Record* Find(uintptr_t value) const {
        auto it = m_records.find(value);
        return it == m_records.end() ? nullptr : it->second.get();
    }

    bool Remove(uintptr_t value) { return m_records.erase(value) != 0; }

    const std::map<uintptr_t, std::unique_ptr<Record>>& All() const { return m_records; }

private:
    std::map<uintptr_t, std::unique_ptr<Record>> m_records;
};

}  // namespace vp::impl
