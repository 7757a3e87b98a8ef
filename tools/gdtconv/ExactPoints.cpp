/*
 * Writes and reads the corrections that undo the rounding of a round trip through WGS 84.
 * ExactPointsField converts each stored point there and back and notes the points that land on a
 * neighbouring double; KeepExactPoints applies such notes after the way back has been taken. Both
 * count distances on doubles mapped to ordered integers, so one step is one unit in the last
 * place. KeepExactPoints needs wgs84 to hold a position for each element of stored.
 */
#include "ExactPoints.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

// Steps further than this are no rounding of the datum's conversion.
constexpr int64_t EXACT_MAX_STEPS = 1 << 20;

// Doubles in their order as integers: the next double up is one more.
int64_t Ordered(double value) {
    int64_t bits = std::bit_cast<int64_t>(value);
    // Negative doubles grow in magnitude as their bits rise, so they are mirrored: -0.0, whose
    // bits are the smallest int64, becomes 0 like +0.0, and the next double below becomes -1.
    // FromOrdered mirrors in the same way.
    return bits >= 0 ? bits : std::numeric_limits<int64_t>::min() - bits;
}

double FromOrdered(int64_t ordered) {
    return std::bit_cast<double>(ordered >= 0 ? ordered : std::numeric_limits<int64_t>::min() - ordered);
}

bool Steps(double from, double to, int64_t* steps) {
    *steps = Ordered(to) - Ordered(from);
    return *steps >= -EXACT_MAX_STEPS && *steps <= EXACT_MAX_STEPS;
}

double Stepped(double from, int64_t steps) { return FromOrdered(Ordered(from) + steps); }

struct Entry {
    long long index = 0, lat = 0, lon = 0;
};

bool ReadEntry(const char* at, const char* end, Entry* entry) {
    long long* values[] = {&entry->index, &entry->lat, &entry->lon};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && (at == end || *at++ != ' ')) return false;
        auto [next, error] = std::from_chars(at, end, *values[i]);
        if (error != std::errc() || next == at) return false;
        at = next;
    }
    return at == end && entry->index >= 0 && entry->lat >= -EXACT_MAX_STEPS && entry->lat <= EXACT_MAX_STEPS &&
           entry->lon >= -EXACT_MAX_STEPS && entry->lon <= EXACT_MAX_STEPS;
}

}  // namespace

std::string ExactPointsField(const std::vector<LatLon>& stored, StorageDatum& datum) {
    std::string out;
    for (size_t i = 0; i < stored.size(); ++i) {
        LatLon back = datum.FromWgs84(datum.ToWgs84(stored[i]));
        int64_t lat = 0, lon = 0;
        // A point that came back exact in both values gets no entry, nor does one more than
        // 1,048,576 steps away.
        if (!Steps(back.lat, stored[i].lat, &lat) || !Steps(back.lon, stored[i].lon, &lon) || (lat == 0 && lon == 0))
            continue;
        if (!out.empty()) out += ',';
        out += std::to_string(i) + ' ' + std::to_string(lat) + ' ' + std::to_string(lon);
    }
    return out;
}

void KeepExactPoints(const std::string& field, const std::vector<LatLon>& wgs84, StorageDatum& datum,
                     std::vector<LatLon>* stored) {
    for (size_t start = 0; start < field.size();) {
        size_t end = field.find(',', start);
        if (end == std::string::npos) end = field.size();
        Entry entry;
        if (ReadEntry(field.data() + start, field.data() + end, &entry) &&
            static_cast<unsigned long long>(entry.index) < stored->size()) {
            size_t i = static_cast<size_t>(entry.index);
            LatLon candidate{Stepped((*stored)[i].lat, entry.lat), Stepped((*stored)[i].lon, entry.lon)};
            LatLon there = datum.ToWgs84(candidate);
            // The equality is exact on purpose: a position edited since the export fails it and
            // keeps what the way back gave.
            if (there.lat == wgs84[i].lat && there.lon == wgs84[i].lon) (*stored)[i] = candidate;
        }
        start = end + 1;
    }
}
