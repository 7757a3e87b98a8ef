#include "StorageDatum.h"

#include "ConvertError.h"

#include <cmath>

namespace {
constexpr int DATUM_INVERSE_STEPS = 4;
}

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
    return stored;
}

bool IsGeographic(const LatLon& position) {
    return std::isfinite(position.lat) && std::isfinite(position.lon) && std::fabs(position.lat) <= 90.0 &&
           std::fabs(position.lon) <= 180.0;
}
