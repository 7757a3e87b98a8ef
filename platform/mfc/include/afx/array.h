// CArray: MFC's growable array. Elements are held by value; SetSize's
// growth step is the least number of slots added when the array runs full.
// A large array grows by its own size instead, so that appending n
// elements moves each one a bounded number of times.
#pragma once

#include <windows.h>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    CArray(const CArray& other) : m_items(other.m_items), m_growBy(other.m_growBy) {}
    CArray& operator=(const CArray& other) {
        if (this != &other) {
            Copy(other);
        }
        return *this;
    }
    // Moving hands the elements over without copying them.
    CArray(CArray&& other) noexcept : m_items(std::move(other.m_items)), m_growBy(other.m_growBy) {}
    CArray& operator=(CArray&& other) noexcept {
        m_items = std::move(other.m_items);
        return *this;
    }
    virtual ~CArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }
    int GetGrowBy() const { return m_growBy; }

    // Sets the element count (new elements default-constructed) and, when
    // growBy is not -1, the growth step.
    void SetSize(int newSize, int growBy = -1) {
        if (growBy >= 0) {
            m_growBy = growBy;
        }
        if (newSize < 0) {
            newSize = 0;
        }
        Reserve(newSize);
        m_items.resize(static_cast<size_t>(newSize));
    }
    // Makes room for count elements in all without constructing any, for a
    // caller that knows how many are coming (an addition to MFC's array).
    // Room that must grow at least doubles, as Add's does: a caller that
    // adds a few at a time many times (a file's layers all added to one
    // layer) would otherwise move every element each time.
    void Preallocate(int count) {
        if (count > 0 && static_cast<size_t>(count) > m_items.capacity()) {
            m_items.reserve(std::max(static_cast<size_t>(count), 2 * m_items.capacity()));
        }
    }
    void RemoveAll() { m_items.clear(); m_items.shrink_to_fit(); }

    TYPE& ElementAt(int index) { return m_items.at(static_cast<size_t>(index)); }
    const TYPE& GetAt(int index) const { return m_items.at(static_cast<size_t>(index)); }
    void SetAt(int index, ARG_TYPE value) { m_items.at(static_cast<size_t>(index)) = value; }
    TYPE& operator[](int index) { return ElementAt(index); }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE* GetData() { return m_items.data(); }
    const TYPE* GetData() const { return m_items.data(); }

    int Add(ARG_TYPE value) {
        Reserve(GetSize() + 1);
        m_items.push_back(value);
        return GetSize() - 1;
    }
    // Appends by moving the element in (a record read into a scratch copy).
    int Add(TYPE&& value)
        requires(!std::is_same_v<ARG_TYPE, TYPE>)
    {
        Reserve(GetSize() + 1);
        m_items.push_back(std::move(value));
        return GetSize() - 1;
    }
    void InsertAt(int index, ARG_TYPE value, int count = 1) {
        if (index < 0 || count <= 0) {
            return;
        }
        if (index > GetSize()) {
            SetSize(index);
        }
        Reserve(GetSize() + count);
        m_items.insert(m_items.begin() + index, static_cast<size_t>(count), value);
    }
    void RemoveAt(int index, int count = 1) {
        if (index < 0 || count <= 0 || index + count > GetSize()) {
            return;
        }
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }
    void Copy(const CArray& other) {
        m_items = other.m_items;
    }

private:
    void Reserve(int needed) {
        if (static_cast<size_t>(needed) <= m_items.capacity()) {
            return;
        }
        // MFC's default step grows with the array: an eighth, 4 to 1024.
        size_t step = static_cast<size_t>(m_growBy);
        if (m_growBy <= 0) {
            step = m_items.size() / 8;
            step = step < 4 ? 4 : (step > 1024 ? 1024 : step);
        }
        size_t capacity = m_items.capacity() + std::max(step, m_items.capacity());
        if (capacity < static_cast<size_t>(needed)) {
            capacity = static_cast<size_t>(needed);
        }
        m_items.reserve(capacity);
    }

    std::vector<TYPE> m_items;
    int m_growBy = -1;
};
