// Warnings of a conversion: the first of each sort is printed with where
// it happened, the rest are counted and summed up at the end.
#pragma once

#include <cstdio>
#include <map>
#include <string>

class Warnings {
public:
    explicit Warnings(std::FILE* out) : m_out(out) {}
    // sort groups repeats (e.g. "holes"); message is printed the first time.
    void Add(const std::string& sort, const std::string& message);
    // "… and N more like it" for each sort seen more than once.
    void Finish();
    int Count() const { return m_total; }

private:
    std::FILE* m_out;
    std::map<std::string, int> m_seen;
    int m_total = 0;
};
