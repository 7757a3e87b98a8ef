/*
 * Turns lists of positions into text and back with to_chars and from_chars, which ignore the
 * locale, so the decimal sign is a point everywhere. Reading is strict: one blank between the two
 * numbers, one comma between entries and nothing left over. ParsePositions fills a list of its own
 * and hands it over only when the whole text is valid.
 */
#include "PositionText.h"

#include <charconv>
#include <cmath>

namespace {

void AppendNumber(std::string* out, double value) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    out->append(text, error == std::errc() ? end : text);
}

// Reads the space-separated numbers of one entry.
template <typename... Values>
bool ReadEntry(const char* at, const char* end, Values*... values) {
    bool ok = true;
    bool first = true;
    // Runs once per value, left to right; after a failure the remaining calls do nothing.
    auto read = [&](auto* value) {
        if (!ok) return;
        if (!first) {
            if (at == end || *at != ' ') {
                ok = false;
                return;
            }
            ++at;
        }
        first = false;
        auto [next, error] = std::from_chars(at, end, *value);
        ok = error == std::errc() && next != at;
        at = next;
    };
    (read(values), ...);
    return ok && at == end;
}

// Calls entry(begin, end) for each comma-separated entry; false when one fails.
template <typename Entry>
bool EachEntry(const std::string& text, Entry entry) {
    // No text is an empty list, which is what PositionsText gives for no positions.
    if (text.empty()) return true;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (!entry(text.data() + start, text.data() + end)) return false;
        if (end == text.size()) return true;
        // After a trailing comma, as in "1 2,", this equals the size; the next entry is empty, and
        // ReadEntry refuses it.
        start = end + 1;
    }
}

}  // namespace

std::string PositionsText(const std::vector<LatLon>& positions) {
    std::string out;
    for (const LatLon& position : positions) {
        if (!out.empty()) out += ',';
        AppendNumber(&out, position.lat);
        out += ' ';
        AppendNumber(&out, position.lon);
    }
    return out;
}

bool ParsePositions(const std::string& text, std::vector<LatLon>* positions) {
    std::vector<LatLon> read;
    bool ok = EachEntry(text, [&](const char* begin, const char* end) {
        LatLon position;
        // from_chars also accepts inf and nan, which are no positions.
        if (!ReadEntry(begin, end, &position.lat, &position.lon) || !std::isfinite(position.lat) ||
            !std::isfinite(position.lon))
            return false;
        read.push_back(position);
        return true;
    });
    if (ok) *positions = std::move(read);
    return ok;
}

