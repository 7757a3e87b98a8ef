#include "StorageDatum.h"

#include "ConvertError.h"

#include <proj.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int DATUM_INVERSE_STEPS = 4;
// How far (in units in the last place, each way) the search for the stored
// double that gives exactly the WGS 84 value read looks around the inverse.
constexpr int DATUM_SEARCH_ULPS = 3;
// The way back is good when the stored position lands this near (degrees
// of latitude and of longitude) the WGS 84 one. Near a pole it takes a few
// steps from PROJ's own inverse; within about 0.01 degrees of the pole the
// last bit of the stored latitude moves the longitude landed on by more,
// and the steps stop where they gain nothing.
constexpr double DATUM_INVERSE_MISS = 1e-12;
constexpr int DATUM_POLE_STEPS = 8;
// Degrees the derivatives of the forward conversion are taken over.
constexpr double DATUM_DERIVATIVE_STEP = 1e-6;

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

// How far a latitude and longitude land from those wanted, in degrees of
// each; at a pole only the distance counts, as the longitude names no place.
double Off(const LatLon& landed, const LatLon& wanted) {
    if (std::fabs(wanted.lat) == 90.0) return Miss(landed, wanted);
    return std::max(std::fabs(landed.lat - wanted.lat), std::fabs(std::remainder(landed.lon - wanted.lon, 360.0)));
}

using Vector = std::array<double, 3>;

Vector OnSphere(const LatLon& position) {
    double lat = position.lat * std::numbers::pi / 180.0, lon = position.lon * std::numbers::pi / 180.0;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// The position moved by the miss between where it lands and where it
// should, taken on the sphere, where a pole is a place like any other (a
// step of latitude and longitude there turns instead of moving). The
// longitude stays beside the one it had.
LatLon StepOnGlobe(const LatLon& stored, const LatLon& landed, const LatLon& wanted) {
    Vector from = OnSphere(stored), at = OnSphere(landed), to = OnSphere(wanted);
    Vector next{};
    for (int i = 0; i < 3; ++i) next[i] = from[i] + to[i] - at[i];
    double horizontal = std::hypot(next[0], next[1]);
    LatLon out{std::atan2(next[2], horizontal) * 180.0 / std::numbers::pi, stored.lon};
    if (horizontal > 0.0) {
        double lon = std::atan2(next[1], next[0]) * 180.0 / std::numbers::pi;
        out.lon = stored.lon + std::remainder(lon - stored.lon, 360.0);
    }
    return out;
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
    // steps may lead away: then PROJ's own inverse is the better one, and
    // Newton's steps on the forward conversion take it the rest of the way
    // (at the pole itself, where a longitude names no place, steps on the
    // globe).
    if (Miss(ToWgs84(stored), wgs84) > Miss(ToWgs84(plain), wgs84)) stored = plain;
    LatLon landed = ToWgs84(stored);
    for (int step = 0; step < DATUM_POLE_STEPS && Off(landed, wgs84) > DATUM_INVERSE_MISS; ++step) {
        // Newton's step where the longitude counts; where it does not, or
        // where it fails (a step of the last bit near the pole turns the
        // longitude landed on), a step on the globe.
        LatLon next = stored, there = landed;
        if (std::fabs(wgs84.lat) != 90.0) {
            next = NewtonStep(stored, landed, wgs84);
            there = ToWgs84(next);
        }
        if (Off(there, wgs84) >= Off(landed, wgs84)) {
            next = StepOnGlobe(stored, landed, wgs84);
            there = ToWgs84(next);
        }
        if (Off(there, wgs84) >= Off(landed, wgs84)) break;
        stored = next;
        landed = there;
    }
    return NearestExact(stored, wgs84);
}

LatLon StorageDatum::NewtonStep(const LatLon& stored, const LatLon& landed, const LatLon& wanted) {
    // The forward conversion's derivatives, from a small step of each
    // (towards the equator, to stay on the globe).
    const double latStep = stored.lat > 0.0 ? -DATUM_DERIVATIVE_STEP : DATUM_DERIVATIVE_STEP;
    LatLon byLat = ToWgs84(LatLon{stored.lat + latStep, stored.lon});
    LatLon byLon = ToWgs84(LatLon{stored.lat, stored.lon + DATUM_DERIVATIVE_STEP});
    double latLat = (byLat.lat - landed.lat) / latStep, latLon = (byLon.lat - landed.lat) / DATUM_DERIVATIVE_STEP;
    double lonLat = std::remainder(byLat.lon - landed.lon, 360.0) / latStep;
    double lonLon = std::remainder(byLon.lon - landed.lon, 360.0) / DATUM_DERIVATIVE_STEP;
    double determinant = latLat * lonLon - latLon * lonLat;
    if (!std::isfinite(determinant) || determinant == 0.0) return stored;
    double missLat = wanted.lat - landed.lat, missLon = std::remainder(wanted.lon - landed.lon, 360.0);
    double dLat = (lonLon * missLat - latLon * missLon) / determinant;
    double dLon = (latLat * missLon - lonLat * missLat) / determinant;
    return LatLon{std::clamp(stored.lat + dLat, -90.0, 90.0), stored.lon + dLon};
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
