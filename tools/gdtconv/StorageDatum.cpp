#include "StorageDatum.h"

#include "ConvertError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int DATUM_INVERSE_STEPS = 4;
// How far (in units in the last place, each way) the search for the stored
// double that gives exactly the WGS 84 value read looks around the inverse.
constexpr int DATUM_SEARCH_ULPS = 3;

double StepUlps(double value, int ulps) {
    for (; ulps > 0; --ulps) value = std::nextafter(value, HUGE_VAL);
    for (; ulps < 0; ++ulps) value = std::nextafter(value, -HUGE_VAL);
    return value;
}

bool Same(const LatLon& a, const LatLon& b) { return a.lat == b.lat && a.lon == b.lon; }

}  // namespace

StorageDatum::StorageDatum() {
    // The operation is made on first use; a failure is known only then.
    tagGEOPOS probe{35.0, 135.0};
    m_converter.Convert(probe, &probe, HPI_DATUM_TOKYO, HPI_DATUM_WGS84);
    if (!m_converter.Error().empty()) throw ConvertError(m_converter.Error());
}

LatLon StorageDatum::ToWgs84(const LatLon& stored) {
    tagGEOPOS position{stored.lat, stored.lon};
    m_converter.Convert(position, &position, HPI_DATUM_TOKYO, HPI_DATUM_WGS84);
    return LatLon{position.lat, position.lon};
}

LatLon StorageDatum::FromWgs84(const LatLon& wgs84) {
    tagGEOPOS position{wgs84.lat, wgs84.lon};
    m_converter.Convert(position, &position, HPI_DATUM_WGS84, HPI_DATUM_TOKYO);
    LatLon stored{position.lat, position.lon};
    // The transformation is close to a shift, so each step gains about as
    // many digits as the shift's change over 2 mm leaves: two or three
    // steps reach the last bit.
    for (int step = 0; step < DATUM_INVERSE_STEPS; ++step) {
        LatLon there = ToWgs84(stored);
        double dLat = wgs84.lat - there.lat, dLon = wgs84.lon - there.lon;
        if (dLat == 0.0 && dLon == 0.0) break;
        stored.lat += dLat;
        stored.lon += dLon;
    }
    return NearestExact(stored, wgs84);
}

LatLon StorageDatum::NearestExact(const LatLon& near, const LatLon& wgs84) {
    if (Same(ToWgs84(near), wgs84)) return near;
    // The forward conversion rounds, so the inverse may land a unit or two
    // beside the double it came from: look around it, nearest first (by the
    // larger of the two steps, then their sum).
    for (int ring = 1; ring <= DATUM_SEARCH_ULPS; ++ring)
        for (int sum = ring; sum <= 2 * ring; ++sum)
            for (int i = -ring; i <= ring; ++i)
                for (int j = -ring; j <= ring; ++j) {
                    if (std::max(std::abs(i), std::abs(j)) != ring || std::abs(i) + std::abs(j) != sum) continue;
                    LatLon candidate{StepUlps(near.lat, i), StepUlps(near.lon, j)};
                    if (Same(ToWgs84(candidate), wgs84)) return candidate;
                }
    return near;
}

bool IsGeographic(const LatLon& position) {
    return std::isfinite(position.lat) && std::isfinite(position.lon) && std::fabs(position.lat) <= 90.0 &&
           std::fabs(position.lon) <= 180.0;
}
