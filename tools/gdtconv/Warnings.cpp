/*
 * Prints and counts warnings through one map keyed by sort; with a null stream nothing is printed,
 * but Add still counts.
 */
#include "Warnings.h"

void Warnings::Add(const std::string& sort, const std::string& message) {
    ++m_total;
    if (m_seen[sort]++ == 0 && m_out) std::fprintf(m_out, "gdtconv: warning: %s\n", message.c_str());
}

void Warnings::Finish() {
    if (!m_out) return;
    for (const auto& [sort, count] : m_seen)
        if (count > 1) std::fprintf(m_out, "gdtconv: warning: ... and %d more like it (%s)\n", count - 1, sort.c_str());
}
