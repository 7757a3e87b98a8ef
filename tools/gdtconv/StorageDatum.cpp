#include "StorageDatum.h"

#include "ConvertError.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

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

// How far apart two positions are, in degrees of a great circle (roughly).
double Miss(const LatLon& a, const LatLon& b) {
    double dLon = std::remainder(a.lon - b.lon, 360.0) * std::cos(b.lat * std::numbers::pi / 180.0);
    return std::hypot(a.lat - b.lat, dLon);
}

}  // namespace

namespace {

// PROJ's messages, kept for the conversion that caused them instead of
// printed bare.
void KeepProjMessage(void* data, int, const char* message) {
    if (data && message) static_cast<std::vector<std::string>*>(data)->push_back(message);
}

}  // namespace

StorageDatum::~StorageDatum() { proj_log_func(nullptr, nullptr, KeepProjMessage); }

StorageDatum::StorageDatum() {
    // The converter's context is made on first use, as a copy of PROJ's
    // default one, and takes this logger with it.
    proj_log_func(nullptr, &m_messages, KeepProjMessage);
    // The operation is made on first use; a failure is known only then.
    tagGEOPOS probe{35.0, 135.0};
    m_converter.Convert(probe, &probe, HPI_DATUM_TOKYO, HPI_DATUM_WGS84);
    if (!m_converter.Error().empty()) throw ConvertError(m_converter.Error());
}

LatLon StorageDatum::Transform(const LatLon& from, int fromDatum, int toDatum) {
    // PROJ wants a longitude on the globe and gives one within ±180; a
    // figure's longitudes may run on past ±180, and the result follows them.
    double lat = std::clamp(from.lat, -90.0, 90.0);
    double base = std::remainder(from.lon, 360.0);
    tagGEOPOS position{lat, base};
    m_converter.Convert(position, &position, fromDatum, toDatum);
    if (!m_messages.empty()) {
        std::string message = "PROJ: " + m_messages.front();
        m_messages.clear();
        throw ConvertError(message);
    }
    double lon = position.lon;
    if (lon - base > 180.0) lon -= 360.0;
    if (lon - base < -180.0) lon += 360.0;
    if (base != from.lon) lon += from.lon - base;
    return LatLon{std::clamp(position.lat, -90.0, 90.0), lon};
}

LatLon StorageDatum::ToWgs84(const LatLon& stored) { return Transform(stored, HPI_DATUM_TOKYO, HPI_DATUM_WGS84); }

LatLon StorageDatum::FromWgs84(const LatLon& wgs84) {
    LatLon plain = Transform(wgs84, HPI_DATUM_WGS84, HPI_DATUM_TOKYO);
    LatLon stored = plain;
    // The transformation is close to a shift, so each step gains about as
    // many digits as the shift's change over 2 mm leaves: two or three
    // steps reach the last bit.
    for (int step = 0; step < DATUM_INVERSE_STEPS; ++step) {
        LatLon there = ToWgs84(stored);
        double dLat = wgs84.lat - there.lat, dLon = wgs84.lon - there.lon;
        if (dLat == 0.0 && dLon == 0.0) break;
        stored.lat = std::clamp(stored.lat + dLat, -90.0, 90.0);
        stored.lon += dLon;
    }
    // Near a pole the datum is no shift of latitude and longitude, and the
    // steps may lead away: then PROJ's own inverse is the better one.
    if (Miss(ToWgs84(stored), wgs84) > Miss(ToWgs84(plain), wgs84)) stored = plain;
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
           std::fabs(position.lon) <= LONGITUDE_REACH;
}

double OnGlobe(double lon) { return std::fabs(lon) <= 180.0 ? lon : std::remainder(lon, 360.0); }
