// The Windows host's datum transformation, in the host's own arithmetic,
// held to PROJ's EPSG:15484 that the Linux host uses: everywhere on the
// globe, both ways, at the poles and the antimeridian, and where PROJ
// refuses a position.
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <limits>
#include <string>

#include "Datum.h"
#include "HelmertDatum.h"

namespace {

// Holds HelmertConvert, the host's own arithmetic, to PROJ's answers for the same positions.
// ProjDatum wraps the reference operation, and the fixture stops a test at once if PROJ can't
// supply it. The grid tests walk whole regions in both directions and keep the largest difference
// with its place, so a region fails once with a useful message instead of thousands of times. The
// edge cases compare refusals as well as values, and the last test checks DatumConverter, which
// chooses between converting and copying.
constexpr double TOLERANCE = 1e-12;  // degrees
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// PROJ's answer to one position; false where it fails (HUGE_VAL).
class ProjDatum {
public:
    ProjDatum() {
        m_context = proj_context_create();
        // Refused positions are an expected result here, and PROJ would otherwise log them as
        // errors.
        proj_log_level(m_context, PJ_LOG_NONE);
        // Gives null when PROJ's database can't be found or lacks the entry; Ready() reports that.
        m_operation = proj_create_from_database(m_context, "EPSG", "15484", PJ_CATEGORY_COORDINATE_OPERATION,
                                                false, nullptr);
    }
    ~ProjDatum() {
        // The operation belongs to the context, so it goes first.
        if (m_operation) proj_destroy(m_operation);
        proj_context_destroy(m_context);
    }
    // A copy would hold the same two handles and destroy them a second time.
    ProjDatum(const ProjDatum&) = delete;
    ProjDatum& operator=(const ProjDatum&) = delete;

    bool Ready() const { return m_operation != nullptr; }

    // Takes latitude first, in degrees, at height 0. Forward is Tokyo to WGS 84 and the inverse is
    // the way back. The outputs are written only on success.
    bool Convert(double lat, double lon, bool toWgs84, double* outLat, double* outLon) const {
        PJ_COORD out = proj_trans(m_operation, toWgs84 ? PJ_FWD : PJ_INV, proj_coord(lat, lon, 0, 0));
        // PROJ marks a failed transformation with HUGE_VAL. A NaN does not equal it and so counts
        // as an answer, which the edge cases below rely on.
        if (out.v[0] == HUGE_VAL || out.v[1] == HUGE_VAL) return false;
        *outLat = out.v[0];
        *outLon = out.v[1];
        return true;
    }

private:
    PJ_CONTEXT* m_context = nullptr;
    PJ* m_operation = nullptr;
};

// The larger of the latitude's and the longitude's difference, the
// longitudes compared on the circle (PROJ may answer -180 for 180). Near a
// pole a nanometre turns the longitude by 1e-9 degrees, so there this holds
// the arithmetic to PROJ's last bits.
double Difference(double lat1, double lon1, double lat2, double lon2) {
    // The remainder brings the difference into -180 to 180: 180 against -180 gives 360, hence 0,
    // and 179.9 against -179.9 gives 359.8, hence 0.2.
    return std::fmax(std::fabs(lat1 - lat2), std::fabs(std::remainder(lon1 - lon2, 360.0)));
}

std::string Where(double lat, double lon, bool toWgs84) {
    return std::string(toWgs84 ? "Tokyo -> WGS 84 " : "WGS 84 -> Tokyo ") + std::to_string(lat) + ", " +
           std::to_string(lon);
}

// A grid of positions, both ends included.
struct Region {
    // The step counts are intervals, so a grid has one more position than steps each way. The
    // globe has 358 and 720 half-degree steps, that is 359 * 721 = 258839 positions.
    const char* name;
    double lat0, lat1;
    int latSteps;
    double lon0, lon1;
    int lonSteps;
};

template <typename F>
void ForEachPosition(const Region& region, F visit) {
    for (int i = 0; i <= region.latSteps; ++i) {
        // Multiplying before dividing makes the last step land on the end itself: 89.5 + 0.5 * 100
        // / 100 is exactly 90, so the pole is visited. A step count of 0 would give 0 / 0, so it
        // must be at least 1.
        double lat = region.lat0 + (region.lat1 - region.lat0) * i / region.latSteps;
        for (int j = 0; j <= region.lonSteps; ++j)
            visit(lat, region.lon0 + (region.lon1 - region.lon0) * j / region.lonSteps);
    }
}

// Spacing follows the difficulty: half a degree over the globe, a tenth over Japan, a thousandth
// in longitude across the antimeridian. The last region stops at 570 degrees, just short of the 10
// radians (about 572.96 degrees) that the edge cases probe.
const Region REGIONS[] = {
    {"the globe", -89.5, 89.5, 358, -180, 180, 720},
    {"Japan", 20, 46, 260, 122, 154, 320},
    {"the north pole", 89.5, 90, 100, -180, 180, 48},
    {"the south pole", -90, -89.5, 100, -180, 180, 48},
    {"the antimeridian", -80, 80, 16, 179.9, 180.1, 200},
    {"longitudes past +-180", -60, 60, 12, -570, 570, 228},
};

class HelmertDatumTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so a null operation never reaches proj_trans.
    void SetUp() override { ASSERT_TRUE(m_proj.Ready()) << "PROJ has no EPSG:15484"; }

    ProjDatum m_proj;
};

TEST_F(HelmertDatumTest, AgreesWithProjOverTheGlobe) {
    for (const Region& region : REGIONS) {
        for (bool toWgs84 : {true, false}) {
            double worst = 0;
            std::string worstAt;
            // Positions where only one side answers are counted apart, since there is no pair of
            // results to measure.
            int refusals = 0;
            ForEachPosition(region, [&](double lat, double lon) {
                double projLat = 0, projLon = 0, ownLat = 0, ownLon = 0;
                bool projOk = m_proj.Convert(lat, lon, toWgs84, &projLat, &projLon);
                bool ownOk = HelmertConvert(lat, lon, toWgs84, &ownLat, &ownLon);
                if (ownOk != projOk) {
                    ++refusals;
                    worstAt = Where(lat, lon, toWgs84) + (projOk ? ": PROJ answers" : ": PROJ refuses");
                    // Leaves the lambda for this position only; the grid goes on.
                    return;
                }
                double d = Difference(ownLat, ownLon, projLat, projLon);
                if (!(d <= worst)) {
                    worst = d;
                    worstAt = Where(lat, lon, toWgs84);
                }
            });
            EXPECT_EQ(refusals, 0) << region.name << ", " << worstAt;
            // In latitude 1e-12 degrees is about a tenth of a micrometre on the ground.
            EXPECT_LE(worst, TOLERANCE) << region.name << ", worst at " << worstAt;
        }
    }
}

TEST_F(HelmertDatumTest, RefusesClampsAndWrapsAsProjDoes) {
    // The rows carry no expected outcome, because PROJ is asked for each one in the loop. They
    // come in pairs around a limit: 572.9 degrees lies within 10 radians and 573 beyond, and 90 +
    // 5e-11 and 90 + 1e-10 lie on either side of the clamp.
    struct Case {
        const char* what;
        double lat;
        double lon;
    } cases[] = {
        {"a pole", 90, 0},
        {"the other pole", -90, 45},
        {"a latitude PROJ clamps to the pole", 90 + 5e-11, 10},
        {"the same in the south", -90 - 5e-11, -10},
        {"a latitude past PROJ's clamp", 90 + 1e-10, 0},
        {"a latitude past the pole", -90.5, 0},
        {"the antimeridian", 0, 180},
        {"the antimeridian from the west", 0, -180},
        {"a longitude within 10 radians", 35, 572.9},
        {"a longitude beyond 10 radians", 35, 573},
        {"the same to the west", 35, -573},
        {"an absurd longitude", 0, 1e300},
        {"an infinite latitude", INF, 0},
        {"a negative infinite latitude", -INF, 0},
        {"an infinite longitude", 0, INF},
        {"a negative infinite longitude", 0, -INF},
        {"no latitude", NOT_A_NUMBER, 0},
        {"no longitude", 0, NOT_A_NUMBER},
        {"no latitude, a longitude beyond 10 radians", NOT_A_NUMBER, 1000},
    };
    for (const Case& c : cases) {
        for (bool toWgs84 : {true, false}) {
            // The row's own description is needed here: Where() prints six decimals, so 90 + 5e-11
            // would read as plain 90.000000.
            SCOPED_TRACE(std::string(c.what) + ", " + Where(c.lat, c.lon, toWgs84));
            double projLat = 0, projLon = 0;
            // Marker values that show whether a refused conversion touched its outputs.
            double ownLat = -1, ownLon = -1;
            bool projOk = m_proj.Convert(c.lat, c.lon, toWgs84, &projLat, &projLon);
            // Fatal, because the checks below choose their branch by PROJ's outcome and mean
            // nothing if the two sides disagree on it.
            ASSERT_EQ(HelmertConvert(c.lat, c.lon, toWgs84, &ownLat, &ownLon), projOk);
            if (!projOk) {
                EXPECT_EQ(ownLat, -1);  // left alone
                EXPECT_EQ(ownLon, -1);
            } else if (std::isnan(projLat) || std::isnan(projLon)) {
                // A NaN fails every comparison, so here only its presence is compared, for each
                // coordinate by itself.
                EXPECT_EQ(std::isnan(ownLat), std::isnan(projLat));
                EXPECT_EQ(std::isnan(ownLon), std::isnan(projLon));
            } else {
                EXPECT_LE(Difference(ownLat, ownLon, projLat, projLon), TOLERANCE);
            }
        }
    }
}

TEST_F(HelmertDatumTest, RoundTripsLandWhereProjsLand) {
    // There and back is no identity (each way takes height 0 on its own
    // ellipsoid, about 1e-7 degrees apart), so both trips are compared.
    for (const Region& region : REGIONS) {
        for (bool toWgs84 : {true, false}) {
            double worst = 0;
            std::string worstAt;
            ForEachPosition(region, [&](double lat, double lon) {
                double projLat = 0, projLon = 0, ownLat = 0, ownLon = 0;
                // The inputs are passed by value, so the same two variables can hold the halfway
                // point and then the final one.
                if (!m_proj.Convert(lat, lon, toWgs84, &projLat, &projLon) ||
                    !m_proj.Convert(projLat, projLon, !toWgs84, &projLat, &projLon))
                    return;
                // Inside a lambda a fatal assertion returns from the lambda alone, so the
                // remaining positions are still visited.
                ASSERT_TRUE(HelmertConvert(lat, lon, toWgs84, &ownLat, &ownLon));
                ASSERT_TRUE(HelmertConvert(ownLat, ownLon, !toWgs84, &ownLat, &ownLon));
                // Measures the end of one round trip against the end of the other, not against the
                // starting position.
                double d = Difference(ownLat, ownLon, projLat, projLon);
                if (!(d <= worst)) {
                    worst = d;
                    worstAt = Where(lat, lon, toWgs84);
                }
            });
            EXPECT_LE(worst, TOLERANCE) << region.name << ", worst at " << worstAt;
        }
    }
}

// DatumConverter as the Windows build composes it (DatumOwn.cpp): the
// datum codes pick the direction, anything else copies.
TEST_F(HelmertDatumTest, ConverterConvertsBetweenTheTwoDatumsAndCopiesTheRest) {
    struct Case {
        const char* what;
        int from;
        int to;
        tagGEOPOS pos;
        // False where the position must come through unchanged: equal codes, an unknown code on
        // either side, or a latitude of 91 that PROJ refuses.
        bool converts;
    } cases[] = {
        {"Tokyo to WGS 84", HPI_DATUM_TOKYO, HPI_DATUM_WGS84, {35.681, 139.767}, true},
        {"WGS 84 to Tokyo", HPI_DATUM_WGS84, HPI_DATUM_TOKYO, {35.681, 139.767}, true},
        {"Tokyo to Tokyo", HPI_DATUM_TOKYO, HPI_DATUM_TOKYO, {35.681, 139.767}, false},
        {"WGS 84 to WGS 84", HPI_DATUM_WGS84, HPI_DATUM_WGS84, {35.681, 139.767}, false},
        {"an unknown datum", 7, HPI_DATUM_WGS84, {35.681, 139.767}, false},
        {"to an unknown datum", HPI_DATUM_TOKYO, -1, {35.681, 139.767}, false},
        {"a position PROJ refuses", HPI_DATUM_TOKYO, HPI_DATUM_WGS84, {91, 139.767}, false},
    };
    // One converter serves all rows, so anything it kept from a refused position would show in the
    // later checks.
    DatumConverter converter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No row uses this position, so a copy has to be really written to pass.
        tagGEOPOS target{-1, -1};
        converter.Convert(c.pos, &target, c.from, c.to);
        tagGEOPOS inPlace = c.pos;
        // Converting in place must give exactly the same bits as converting into a separate
        // target, so the input may not be overwritten halfway.
        converter.Convert(inPlace, &inPlace, c.from, c.to);
        EXPECT_EQ(inPlace.lat, target.lat);
        EXPECT_EQ(inPlace.lon, target.lon);
        if (!c.converts) {
            EXPECT_EQ(target.lat, c.pos.lat);
            EXPECT_EQ(target.lon, c.pos.lon);
            continue;
        }
        tagGEOPOS proj{};
        // Only rows between the two known datums get this far, so the source code alone settles
        // the direction.
        ASSERT_TRUE(m_proj.Convert(c.pos.lat, c.pos.lon, c.from == HPI_DATUM_TOKYO, &proj.lat, &proj.lon));
        EXPECT_LE(Difference(target.lat, target.lon, proj.lat, proj.lon), TOLERANCE);
    }
    // Neither unknown codes nor the refused position may leave an error behind; both are ordinary
    // input that is copied.
    EXPECT_TRUE(converter.Error().empty());
}

}  // namespace
