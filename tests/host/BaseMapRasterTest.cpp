// A raster base map read with GDAL: a GeoTIFF and MBTiles of four coloured
// quadrants around a known place land on the right pixels of the view's Web
// Mercator, tiles are read once and kept, and a file that cannot be shown
// stops the host before any window or plug-in.
#include <gtest/gtest.h>

#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include <vplatform/screen.h>

#include "tests/common/Sanitized.h"

#include "HostServices.h"
#include "HostSession.h"
#include "HostTestSupport.h"
#include "RasterBaseMap.h"

namespace {

// The quadrants meet at this place (WGS 84); the raster reaches 0.05° from
// it every way.
constexpr double CORNER_LAT = 35.68;
constexpr double CORNER_LON = 139.77;
// 200 pixels of 0.0005° make 0.1° a side. The even count puts the corner on a pixel boundary,
// between columns 99 and 100.
constexpr int RASTER_SIDE = 200;
constexpr double RASTER_STEP = 0.0005;  // degrees a pixel
// Any two of these colours differ by at least 150 in some channel, so a swapped or mirrored
// quadrant fails even with the JPEG tolerance.
constexpr COLORREF NORTH_WEST = RGB(220, 30, 30);
constexpr COLORREF NORTH_EAST = RGB(30, 180, 60);
constexpr COLORREF SOUTH_WEST = RGB(40, 60, 210);
constexpr COLORREF SOUTH_EAST = RGB(240, 210, 40);
// Lossless files give the colours back within rounding; JPEG tiles shift
// them (chroma is subsampled), still far less than the quadrants differ.
constexpr int LOSSLESS_TOLERANCE = 2;
constexpr int JPEG_TOLERANCE = 40;
// Pixels from the quadrants' corner that the checks look at: past the
// couple of pixels that bilinear resampling blends.
constexpr int OFFSET = 8;

// GDAL finds no driver by name until this has run. Repeated calls do no harm, so each writer that
// creates a dataset calls it for itself.
void RegisterGdal() { GDALAllRegister(); }

// The caller owns the result and must destroy it. The traditional axis order puts longitude first;
// EPSG:4326 itself defines latitude first, which would swap the axes of the geotransform.
OGRSpatialReferenceH Wgs84() {
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, 4326);
    OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
    return srs;
}

// A GeoTIFF of the four quadrants, in EPSG:4326 when georeferenced.
void WriteQuadrantTiff(const std::string& path, bool georeferenced) {
    RegisterGdal();
    GDALDatasetH dataset =
        GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), RASTER_SIDE, RASTER_SIDE, 3, GDT_Byte, nullptr);
    ASSERT_NE(dataset, nullptr) << path;
    if (georeferenced) {
        // The origin is the outer corner of the north-west pixel: 139.77 - 100 * 0.0005 = 139.72
        // and 35.68 + 0.05 = 35.73. The negative last step makes rows run from north to south.
        double transform[6] = {CORNER_LON - RASTER_SIDE / 2 * RASTER_STEP, RASTER_STEP, 0,
                               CORNER_LAT + RASTER_SIDE / 2 * RASTER_STEP, 0, -RASTER_STEP};
        GDALSetGeoTransform(dataset, transform);
        OGRSpatialReferenceH srs = Wgs84();
        GDALSetSpatialRef(dataset, srs);
        OSRDestroySpatialReference(srs);
    }
    // The three bands lie one after another, 40000 bytes each, so the green of pixel "at" is at
    // 40000 + at. The zero spacings passed to GDALDatasetRasterIO below mean exactly this packed
    // layout.
    std::vector<BYTE> planes(static_cast<size_t>(RASTER_SIDE) * RASTER_SIDE * 3);
    const size_t plane = static_cast<size_t>(RASTER_SIDE) * RASTER_SIDE;
    for (int row = 0; row < RASTER_SIDE; ++row)
        for (int column = 0; column < RASTER_SIDE; ++column) {
            // Row 0 is the northern edge, so rows 100 to 199 are the southern half.
            bool south = row >= RASTER_SIDE / 2;
            bool east = column >= RASTER_SIDE / 2;
            COLORREF colour = south ? (east ? SOUTH_EAST : SOUTH_WEST) : (east ? NORTH_EAST : NORTH_WEST);
            size_t at = static_cast<size_t>(row) * RASTER_SIDE + column;
            planes[at] = GetRValue(colour);
            planes[plane + at] = GetGValue(colour);
            planes[2 * plane + at] = GetBValue(colour);
        }
    EXPECT_EQ(GDALDatasetRasterIO(dataset, GF_Write, 0, 0, RASTER_SIDE, RASTER_SIDE, planes.data(), RASTER_SIDE,
                                  RASTER_SIDE, GDT_Byte, 3, nullptr, 0, 0, 0),
              CE_None);
    // Closing writes out what GDAL still buffers; the file has to be complete before anything else
    // opens it.
    GDALClose(dataset);
}

// MBTiles of the same quadrants: GDAL's driver warps the GeoTIFF to Web
// Mercator tiles of tileFormat (PNG or JPEG).
void WriteQuadrantMbtiles(const std::string& path, const std::string& tiffPath, const char* tileFormat) {
    // The GeoTIFF must be georeferenced here, because the driver needs its position to warp it
    // into tiles.
    WriteQuadrantTiff(tiffPath, true);
    GDALDatasetH source = GDALOpen(tiffPath.c_str(), GA_ReadOnly);
    ASSERT_NE(source, nullptr);
    // Passing null starts a new string list, which this function then owns and frees once the copy
    // is made.
    char** options = CSLSetNameValue(nullptr, "TILE_FORMAT", tileFormat);
    GDALDatasetH copy =
        GDALCreateCopy(GDALGetDriverByName("MBTiles"), path.c_str(), source, FALSE, options, nullptr, nullptr);
    CSLDestroy(options);
    ASSERT_NE(copy, nullptr) << CPLGetLastErrorMsg();
    // The tiles are only sure to be in the file once the copy is closed.
    GDALClose(copy);
    GDALClose(source);
}

// An XYZ folder of zoom-12 PNG tiles of the quadrants (RGBA, clear outside
// the raster), worked out from the Web Mercator formulas pixel by pixel, and
// the GDAL XML (a TMS service on file:// URLs) that describes it.
constexpr int XYZ_ZOOM = 12;

void WriteQuadrantXyz(const std::string& folder, const std::string& xmlPath) {
    RegisterGdal();
    // The width of the whole world in pixels at this zoom: with 256-pixel tiles, 256 * 4096 =
    // 1048576.
    const double world = MERCATOR_TILE_SIDE * std::exp2(XYZ_ZOOM);
    // For the corner, (139.77 + 180) / 360 * 1048576 is about 931397.6, which falls in tile column
    // 3638.
    auto worldX = [world](double lon) { return (lon + 180.0) / 360.0 * world; };
    // The result is 0 at the northern edge of the Mercator square and grows southwards, like the
    // tile rows.
    auto worldY = [world](double lat) {
        double phi = lat * M_PI / 180.0;
        return (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) / 2.0 * world;
    };
    const double half = RASTER_SIDE / 2 * RASTER_STEP;
    // The raster reaches about 145.6 pixels either side of the corner, from 931252 to 931543, so
    // it touches tile columns 3637 and 3638.
    int firstX = static_cast<int>(worldX(CORNER_LON - half)) / MERCATOR_TILE_SIDE;
    int lastX = static_cast<int>(worldX(CORNER_LON + half)) / MERCATOR_TILE_SIDE;
    // The first row comes from the northern edge, latitude plus half, because y grows towards the
    // south.
    int firstY = static_cast<int>(worldY(CORNER_LAT + half)) / MERCATOR_TILE_SIDE;
    int lastY = static_cast<int>(worldY(CORNER_LAT - half)) / MERCATOR_TILE_SIDE;
    const size_t plane = static_cast<size_t>(MERCATOR_TILE_SIDE) * MERCATOR_TILE_SIDE;
    for (int tx = firstX; tx <= lastX; ++tx)
        for (int ty = firstY; ty <= lastY; ++ty) {
            // Four bands, all zero: a pixel the loop skips stays fully transparent.
            std::vector<BYTE> planes(plane * 4, 0);
            for (int row = 0; row < MERCATOR_TILE_SIDE; ++row)
                for (int column = 0; column < MERCATOR_TILE_SIDE; ++column) {
                    // The half moves the sample to the pixel's centre, so each pixel is coloured
                    // by the place it covers and not by its north-west corner.
                    double gx = tx * MERCATOR_TILE_SIDE + column + 0.5;
                    double gy = ty * MERCATOR_TILE_SIDE + row + 0.5;
                    double lon = gx / world * 360.0 - 180.0;
                    // The inverse of worldY. Rows are evenly spaced in Mercator, not in latitude,
                    // so each one has to be converted back before it is compared with the raster's
                    // edges.
                    double lat = std::atan(std::sinh(M_PI * (1.0 - 2.0 * gy / world))) * 180.0 / M_PI;
                    if (std::fabs(lon - CORNER_LON) > half || std::fabs(lat - CORNER_LAT) > half) continue;
                    bool east = lon >= CORNER_LON;
                    bool south = lat < CORNER_LAT;
                    COLORREF colour = south ? (east ? SOUTH_EAST : SOUTH_WEST) : (east ? NORTH_EAST : NORTH_WEST);
                    size_t at = static_cast<size_t>(row) * MERCATOR_TILE_SIDE + column;
                    planes[at] = GetRValue(colour);
                    planes[plane + at] = GetGValue(colour);
                    planes[2 * plane + at] = GetBValue(colour);
                    planes[3 * plane + at] = 255;
                }
            // GDAL's PNG driver can only copy an existing dataset, so the tile is first built in
            // memory.
            GDALDatasetH tile = GDALCreate(GDALGetDriverByName("MEM"), "", MERCATOR_TILE_SIDE, MERCATOR_TILE_SIDE, 4,
                                           GDT_Byte, nullptr);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(GDALDatasetRasterIO(tile, GF_Write, 0, 0, MERCATOR_TILE_SIDE, MERCATOR_TILE_SIDE, planes.data(),
                                          MERCATOR_TILE_SIDE, MERCATOR_TILE_SIDE, GDT_Byte, 4, nullptr, 0, 0, 0),
                      CE_None);
            // The zoom/column/row.png layout has to match the ${z}/${x}/${y}.png pattern in the
            // ServerUrl below.
            std::string directory = folder + "/" + std::to_string(XYZ_ZOOM) + "/" + std::to_string(tx);
            std::filesystem::create_directories(directory);
            std::string png = directory + "/" + std::to_string(ty) + ".png";
            GDALDatasetH written =
                GDALCreateCopy(GDALGetDriverByName("PNG"), png.c_str(), tile, FALSE, nullptr, nullptr, nullptr);
            ASSERT_NE(written, nullptr) << png;
            GDALClose(written);
            GDALClose(tile);
        }
    // The window spans the whole Web Mercator square, with one tile at level 0 and XYZ_ZOOM as the
    // deepest level. A YOrigin of top matches rows counted from the north. Only tiles touching the
    // raster are written, and the ZeroBlock settings ask GDAL for empty blocks where a tile is not
    // served.
    WriteText(xmlPath,
              "<GDAL_WMS>\n"
              "  <Service name=\"TMS\"><ServerUrl>file://" + folder + "/${z}/${x}/${y}.png</ServerUrl></Service>\n"
              "  <DataWindow>\n"
              "    <UpperLeftX>-20037508.342789244</UpperLeftX><UpperLeftY>20037508.342789244</UpperLeftY>\n"
              "    <LowerRightX>20037508.342789244</LowerRightX><LowerRightY>-20037508.342789244</LowerRightY>\n"
              "    <TileLevel>" + std::to_string(XYZ_ZOOM) + "</TileLevel><TileCountX>1</TileCountX>"
              "<TileCountY>1</TileCountY><YOrigin>top</YOrigin>\n"
              "  </DataWindow>\n"
              "  <Projection>EPSG:3857</Projection>\n"
              "  <BlockSizeX>256</BlockSizeX><BlockSizeY>256</BlockSizeY><BandsCount>4</BandsCount>\n"
              "  <ZeroBlockHttpCodes>204,404</ZeroBlockHttpCodes>\n"
              "  <ZeroBlockOnServerException>true</ZeroBlockOnServerException>\n"
              "</GDAL_WMS>\n");
}

// A raster of 2³¹ × 2³¹ pixels of metres a side from the world's north-west
// corner, declared in a few bytes: no data behind it, every pixel 0.
std::string EnormousVrt(double metres) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "<VRTDataset rasterXSize=\"2147483647\" rasterYSize=\"2147483647\"><SRS>EPSG:3857</SRS>"
                  "<GeoTransform>-20037508.342789244,%.17g,0,20037508.342789244,0,%.17g</GeoTransform>"
                  "<VRTRasterBand dataType=\"Byte\" band=\"1\"/></VRTDataset>",
                  metres, -metres);
    return text;
}

// A raster of 1024 × 1024 pixels of 10 m north-east of 0° 0° that declares count bands.
std::string ManyBandsVrt(int count) {
    std::string text =
        "<VRTDataset rasterXSize=\"1024\" rasterYSize=\"1024\"><SRS>EPSG:3857</SRS>"
        "<GeoTransform>0,10,0,10240,0,-10</GeoTransform>";
    for (int band = 1; band <= count; ++band)
        text += "<VRTRasterBand dataType=\"Byte\" band=\"" + std::to_string(band) + "\"/>";
    return text + "</VRTDataset>";
}

// A run of alveron in a child held to addressSpace bytes, so that a raster
// that costs too much fails the run instead of taking the machine: its exit
// code (-1 when a signal ended it) and its peak resident size.
struct LimitedRun {
    int exitCode = -1;
    long peakKilobytes = 0;
    std::string errors;
};

LimitedRun RunLimited(const TempDir& dir, const std::vector<std::string>& args, rlim_t addressSpace) {
    std::string host = BinDir() + "/alveron";
    std::string errors = dir.File("stderr.txt");
    std::vector<char*> argv{host.data()};
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        rlimit limit = {addressSpace, addressSpace};
        int out = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if ((addressSpace != RLIM_INFINITY && ::setrlimit(RLIMIT_AS, &limit) != 0) || out < 0 || ::setenv("HOME", dir.Path().c_str(), 1) != 0)
            ::_exit(100);
        ::dup2(out, 2);
        ::execv(host.c_str(), argv.data());
        ::_exit(101);
    }
    LimitedRun run;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    run.errors = ReadText(errors);
    return run;
}

// A tile service on 127.0.0.1 that takes every connection and answers
// none until Release(); then each request gets tilePng. Closing it drops
// every connection, so a read still waiting ends at once.
class TileServer {
public:
    explicit TileServer(std::string tilePng) : m_tile(std::move(tilePng)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 64) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { Accept(); });
    }
    ~TileServer() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closing = true;
        }
        m_released.notify_all();
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_acceptor.joinable()) m_acceptor.join();
        for (std::thread& answer : m_answers) answer.join();
        ::close(m_listener);
    }
    int Port() const { return m_port; }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_answering = true;
        }
        m_released.notify_all();
    }
    // Waits until a request has come in; false only when none came within
    // a time that catches a hang.
    bool WaitForARequest() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_released.wait_for(lock, std::chrono::seconds(120), [this] { return m_requests > 0; });
    }

private:
    void Accept() {
        for (;;) {
            int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0) return;
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_closing) {
                ::close(connection);
                return;
            }
            m_answers.emplace_back([this, connection] { Answer(connection); });
        }
    }
    void Answer(int connection) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_requests;
        m_released.notify_all();
        m_released.wait(lock, [this] { return m_answering || m_closing; });
        bool answer = m_answering && !m_closing;
        lock.unlock();
        if (answer) {
            std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                                std::to_string(m_tile.size()) + "\r\nConnection: close\r\n\r\n" + m_tile;
            ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        ::shutdown(connection, SHUT_RDWR);
        ::close(connection);
    }

    std::string m_tile;
    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_released;  // an answer may go, or a request came in
    bool m_answering = false;
    bool m_closing = false;
    int m_requests = 0;
    std::thread m_acceptor;
    std::vector<std::thread> m_answers;
};

// A 256 x 256 PNG of one opaque colour.
std::string SolidPng(COLORREF colour) {
    GDALAllRegister();
    GDALDatasetH tile = GDALCreate(GDALGetDriverByName("MEM"), "", MERCATOR_TILE_SIDE, MERCATOR_TILE_SIDE, 4,
                                   GDT_Byte, nullptr);
    BYTE values[4] = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 255};
    for (int band = 1; band <= 4; ++band) GDALFillRaster(GDALGetRasterBand(tile, band), values[band - 1], 0);
    GDALDatasetH png = GDALCreateCopy(GDALGetDriverByName("PNG"), "/vsimem/solid.png", tile, FALSE, nullptr, nullptr,
                                      nullptr);
    GDALClose(png);
    GDALClose(tile);
    vsi_l_offset size = 0;
    GByte* bytes = VSIGetMemFileBuffer("/vsimem/solid.png", &size, TRUE);
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    VSIFree(bytes);
    return text;
}

// A GDAL TMS description of the server's tiles, level 10 of the world.
std::string ServiceXml(int port) {
    return "<GDAL_WMS>\n"
           "  <Service name=\"TMS\"><ServerUrl>http://127.0.0.1:" + std::to_string(port) +
           "/${z}/${x}/${y}.png</ServerUrl></Service>\n"
           "  <DataWindow>\n"
           "    <UpperLeftX>-20037508.342789244</UpperLeftX><UpperLeftY>20037508.342789244</UpperLeftY>\n"
           "    <LowerRightX>20037508.342789244</LowerRightX><LowerRightY>-20037508.342789244</LowerRightY>\n"
           "    <TileLevel>10</TileLevel><TileCountX>1</TileCountX><TileCountY>1</TileCountY><YOrigin>top</YOrigin>\n"
           "  </DataWindow>\n"
           "  <Projection>EPSG:3857</Projection>\n"
           "  <BlockSizeX>256</BlockSizeX><BlockSizeY>256</BlockSizeY><BandsCount>4</BandsCount>\n"
           "</GDAL_WMS>\n";
}

// Compares channel by channel, with the tolerance included: at 2, a red of 222 matches 220 and 223
// does not. The pixel must keep red in its low byte, as a COLORREF does.
bool Near(uint32_t pixel, COLORREF colour, int tolerance) {
    return std::abs(static_cast<int>(GetRValue(pixel)) - GetRValue(colour)) <= tolerance &&
           std::abs(static_cast<int>(GetGValue(pixel)) - GetGValue(colour)) <= tolerance &&
           std::abs(static_cast<int>(GetBValue(pixel)) - GetBValue(colour)) <= tolerance;
}

// Red is the low byte and so prints last: RGB(220, 30, 30) reads 1e1edc.
std::string Hex(uint32_t pixel) {
    std::ostringstream text;
    text << std::hex << pixel;
    return text.str();
}

class RasterBaseMapSession : public ::testing::Test {
protected:
    void Start(const std::string& baseMap) {
        HostOptions options;
        options.pluginPath = TestPluginPath();
        options.profilePath = m_dir.File("testplugin.ini");
        options.baseMapPath = baseMap;
        ASSERT_EQ(m_session.Start(options), HOST_EXIT_OK) << m_errors.str();
    }
    void Run(const std::string& script, int expectedExit = HOST_EXIT_OK) {
        m_errors.str("");
        EXPECT_EQ(m_session.RunScript(script, "raster.script", false), expectedExit) << m_errors.str();
    }
    // The map view at the quadrants' corner, as a screenshot shows it.
    PngImage ShowCorner(const std::string& name, int zoom = 12) {
        Run("view 600 500\ncenter " + std::to_string(CORNER_LAT) + " " + std::to_string(CORNER_LON) + "\nzoom " +
            std::to_string(zoom) + "\nscreenshot map " + m_dir.File(name) + "\n");
        PngImage image;
        EXPECT_TRUE(ReadPng(m_dir.File(name), &image)) << name;
        return image;
    }
    nlohmann::json Report() {
        Run("report " + m_dir.File("report.json") + "\n");
        return nlohmann::json::parse(ReadText(m_dir.File("report.json")));
    }
    static RasterBaseMap& Raster() { return dynamic_cast<RasterBaseMap&>(g_host.Map().BaseMap()); }

    // The four quadrants around the corner's pixel, and background where
    // the raster ends.
    static void ExpectQuadrantsAroundTheCorner(const PngImage& image, int tolerance = LOSSLESS_TOLERANCE) {
        POINT corner{};
        ASSERT_TRUE(HPI_PosToPixel(1, tagGEOPOS{CORNER_LAT, CORNER_LON}, &corner, nullptr));
        // The view is 600 by 500 and centred on the corner, which therefore falls at half of each.
        EXPECT_EQ(corner.x, 300);
        EXPECT_EQ(corner.y, 250);
        struct Case {
            int dx;
            int dy;
            COLORREF colour;
        } cases[] = {
            {-OFFSET, -OFFSET, NORTH_WEST}, {OFFSET, -OFFSET, NORTH_EAST},
            {-OFFSET, OFFSET, SOUTH_WEST},  {OFFSET, OFFSET, SOUTH_EAST},
        };
        // Diagonal neighbours, 8 pixels off in both directions, so that every sample lies clear of
        // both dividing lines.
        for (const Case& c : cases) {
            uint32_t pixel = image.Pixel(corner.x + c.dx, corner.y + c.dy);
            EXPECT_TRUE(Near(pixel, c.colour, tolerance)) << c.dx << "," << c.dy << ": " << Hex(pixel);
        }
        // 0.05° west of the corner is the raster's western edge.
        POINT west{};
        // Suits zoom 12 only. With 256-pixel tiles the edge lies about 146 pixels west of the
        // corner, near x = 154; at zoom 14 it would be some 582 pixels away, outside the view.
        HPI_PosToPixel(1, tagGEOPOS{CORNER_LAT, CORNER_LON - RASTER_SIDE / 2 * RASTER_STEP}, &west, nullptr);
        EXPECT_TRUE(Near(image.Pixel(west.x + OFFSET, corner.y - OFFSET), NORTH_WEST, tolerance));
        // No tolerance here, even for JPEG: outside the raster the background has to come through
        // exactly.
        EXPECT_EQ(image.Pixel(west.x - OFFSET, corner.y - OFFSET), RASTER_BACKGROUND);
        // The raster reaches about 146 pixels sideways and 179 up and down, less than the 300 and
        // 250 to the view's edges, so its corners stay bare.
        EXPECT_EQ(image.Pixel(0, 0), RASTER_BACKGROUND);
        EXPECT_EQ(image.Pixel(599, 499), RASTER_BACKGROUND);
    }

    TempDir m_dir;
    std::ostringstream m_errors;
    HostSession m_session{g_host, m_errors};
};

// One file format to try; name becomes the last part of the test's name, so it may hold only
// letters, digits and underscores.
struct RasterCase {
    const char* name;
    const char* tileFormat;  // null: the GeoTIFF itself
    int tolerance;
};

// Joins the fixture with a parameter, so the same test body runs once for each RasterCase.
class RasterFormats : public RasterBaseMapSession, public ::testing::WithParamInterface<RasterCase> {};

TEST_P(RasterFormats, QuadrantsLandOnTheirWebMercatorPixels) {
    std::string path = m_dir.File(GetParam().tileFormat ? "quadrants.mbtiles" : "quadrants.tif");
    if (GetParam().tileFormat)
        WriteQuadrantMbtiles(path, m_dir.File("source.tif"), GetParam().tileFormat);
    else
        WriteQuadrantTiff(path, true);
    Start(path);
    EXPECT_EQ(HPI_GetDatum(MapSession::BASE_MAP_ID), HPI_DATUM_WGS84);
    PngImage image = ShowCorner("map.png");
    ExpectQuadrantsAroundTheCorner(image, GetParam().tolerance);

    nlohmann::json report = Report();
    EXPECT_EQ(report["base_map"]["kind"], "raster");
    EXPECT_EQ(report["base_map"]["path"], path);
    EXPECT_EQ(report["base_map"]["datum"], HPI_DATUM_WGS84);
    EXPECT_EQ(report["view"]["datum"], HPI_DATUM_WGS84);
    EXPECT_GT(report["base_map"]["tile_reads"].get<long long>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, RasterFormats,
                         ::testing::Values(RasterCase{"GeoTiff", nullptr, LOSSLESS_TOLERANCE},
                                           RasterCase{"MbtilesPng", "PNG", LOSSLESS_TOLERANCE},
                                           RasterCase{"MbtilesJpeg", "JPEG", JPEG_TOLERANCE}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RasterBaseMapSession, AnXyzTileFolderDescribedByGdalXmlShowsItsTiles) {
    WriteQuadrantXyz(m_dir.File("tiles"), m_dir.File("tiles.xml"));
    Start(m_dir.File("tiles.xml"));
    EXPECT_EQ(HPI_GetDatum(MapSession::BASE_MAP_ID), HPI_DATUM_WGS84);
    ExpectQuadrantsAroundTheCorner(ShowCorner("map.png", XYZ_ZOOM));
}

TEST_F(RasterBaseMapSession, RepaintingAndPanningBackReadNoTileAgain) {
    WriteQuadrantTiff(m_dir.File("quadrants.tif"), true);
    Start(m_dir.File("quadrants.tif"));
    // At zoom 14 the raster is wider than the view, so tiles east of it
    // are raster too.
    PngImage first = ShowCorner("first.png", 14);
    long long reads = Raster().TileReads();
    ASSERT_GT(reads, 0);

    int paints = g_host.Map().MapPaintCount();
    PngImage again = ShowCorner("again.png", 14);
    EXPECT_GT(g_host.Map().MapPaintCount(), paints);
    EXPECT_EQ(Raster().TileReads(), reads);
    EXPECT_EQ(again.rgb, first.rgb);

    // A tile's width east brings a new column of tiles into sight; back
    // west, every tile in sight is one already read.
    g_host.Map().View().Pan(-MERCATOR_TILE_SIDE, 0);
    g_host.Map().RepaintView();
    long long afterPan = Raster().TileReads();
    EXPECT_GT(afterPan, reads);
    g_host.Map().View().Pan(MERCATOR_TILE_SIDE, 0);
    g_host.Map().RepaintView();
    EXPECT_EQ(Raster().TileReads(), afterPan);
    Run("screenshot map " + m_dir.File("back.png") + "\n");
    PngImage back;
    ASSERT_TRUE(ReadPng(m_dir.File("back.png"), &back));
    EXPECT_EQ(back.rgb, first.rgb);
}

TEST_F(RasterBaseMapSession, ACacheWithNoRoomReadsEveryPaintAgain) {
    WriteQuadrantTiff(m_dir.File("quadrants.tif"), true);
    Start(m_dir.File("quadrants.tif"));
    Raster().Cache().SetBudget(0);
    PngImage first = ShowCorner("first.png");
    ExpectQuadrantsAroundTheCorner(first);
    long long before = Raster().TileReads();
    g_host.Map().RepaintView();
    long long once = Raster().TileReads() - before;
    g_host.Map().RepaintView();
    long long twice = Raster().TileReads() - before;
    EXPECT_GT(once, 0);
    EXPECT_EQ(twice, 2 * once);
    EXPECT_EQ(Raster().Cache().Count(), 0u);
}

// A tile service that takes connections and does not answer cannot hold up
// the window: the host paints at once, grey where tiles are missing, and
// a tile that comes late is painted when it arrives.
TEST_F(RasterBaseMapSession, ATileServiceThatDoesNotAnswerLeavesTheWindowFreeAndLateTilesArePainted) {
    const COLORREF TILE = RGB(200, 30, 60);
    TileServer server(SolidPng(TILE));
    ASSERT_GT(server.Port(), 0);
    WriteText(m_dir.File("service.xml"), ServiceXml(server.Port()));
    Start(m_dir.File("service.xml"));  // the first paint returned, with nothing answered
    Run("view 300 200\ncenter 35.68 139.77\nzoom 10\n");
    POINT middle{150, 100};
    ClientToScreen(g_host.Windows().mapView, &middle);
    EXPECT_EQ(vp::GetScreenPixel(middle.x, middle.y), RASTER_BACKGROUND);
    EXPECT_TRUE(g_host.Map().BaseMap().ReadsPending());
    EXPECT_TRUE(server.WaitForARequest());

    // Answered now: the tile arrives and repaints its part.
    int paints = g_host.Map().MapPaintCount();
    server.Release();
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);  // a hang guard only
    while (vp::GetScreenPixel(middle.x, middle.y) == RASTER_BACKGROUND && std::chrono::steady_clock::now() < giveUp)
        Run("wait 50\n");
    EXPECT_TRUE(Near(vp::GetScreenPixel(middle.x, middle.y), TILE, 2)) << Hex(vp::GetScreenPixel(middle.x, middle.y));
    EXPECT_GT(g_host.Map().MapPaintCount(), paints);
    EXPECT_GT(Report()["base_map"]["tile_reads"].get<long long>(), 0);
}

// A service that never answers costs a read the host's time limit, not the
// driver's five minutes: the reads end, and the view stays grey there.
TEST_F(RasterBaseMapSession, ATileReadThatGetsNoAnswerEndsAtTheTimeLimit) {
    TileServer server(SolidPng(RGB(200, 30, 60)));
    ASSERT_GT(server.Port(), 0);
    WriteText(m_dir.File("service.xml"), ServiceXml(server.Port()));
    Start(m_dir.File("service.xml"));
    ASSERT_TRUE(g_host.Map().BaseMap().ReadsPending());
    // Twice the limit and more: a hang guard, not a measure.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(RASTER_SERVICE_TIMEOUT * 12);
    while (g_host.Map().BaseMap().ReadsPending() && std::chrono::steady_clock::now() < giveUp) Run("wait 50\n");
    EXPECT_FALSE(g_host.Map().BaseMap().ReadsPending());
    EXPECT_EQ(Raster().Cache().Count(), 0u);  // nothing kept: the next paint asks again
    POINT middle{g_host.Map().View().ViewSize().cx / 2, g_host.Map().View().ViewSize().cy / 2};
    ClientToScreen(g_host.Windows().mapView, &middle);
    EXPECT_EQ(vp::GetScreenPixel(middle.x, middle.y), RASTER_BACKGROUND);
}

TEST_F(RasterBaseMapSession, ARasterMapStaysInWgs84) {
    WriteQuadrantTiff(m_dir.File("quadrants.tif"), true);
    Start(m_dir.File("quadrants.tif"));
    Run("datum 0\n", HOST_EXIT_USAGE);
    EXPECT_NE(m_errors.str().find("raster"), std::string::npos) << m_errors.str();
    EXPECT_EQ(HPI_GetDatum(MapSession::BASE_MAP_ID), HPI_DATUM_WGS84);
    EXPECT_FALSE(g_host.Map().SetBaseMapDatum(HPI_DATUM_TOKYO));
    EXPECT_EQ(HPI_GetViewDatum(), HPI_DATUM_WGS84);
    Run("datum 1\n");
}

TEST(RasterBaseMapTerrain, TheTerrainIsTheDefaultBaseMap) {
    TempDir dir;
    std::ostringstream errors;
    HostSession session(g_host, errors);
    HostOptions options;
    options.pluginPath = TestPluginPath();
    options.profilePath = dir.File("testplugin.ini");
    ASSERT_EQ(session.Start(options), HOST_EXIT_OK) << errors.str();
    EXPECT_EQ(g_host.Map().BaseMap().Info().kind, "terrain");
    EXPECT_EQ(HPI_GetDatum(MapSession::BASE_MAP_ID), HPI_DATUM_TOKYO);
    EXPECT_EQ(session.RunScript("datum 1\n", "t.script", false), HOST_EXIT_OK) << errors.str();
    EXPECT_EQ(HPI_GetDatum(MapSession::BASE_MAP_ID), HPI_DATUM_WGS84);
}

TEST(RasterBaseMapInput, AFileThatCannotBeShownStopsTheHostBeforeItStarts) {
    TempDir dir;
    WriteText(dir.File("notes.txt"), "not a picture of anything\n");
    WriteQuadrantTiff(dir.File("unplaced.tif"), false);
    WriteQuadrantTiff(dir.File("placed.tif"), true);
    WriteText(dir.File("script.txt"), "quit\n");
    // 2³¹ pixels a side over 2 km: a tile of the closest zoom spans millions of them.
    WriteText(dir.File("too-fine.vrt"), EnormousVrt(1e-6));
    struct Case {
        std::string path;
        const char* why;
    } cases[] = {
        {dir.File("missing.mbtiles"), "no such file"},
        {dir.File("notes.txt"), "not a raster GDAL can read"},
        {dir.File("unplaced.tif"), "no georeferencing"},
        {dir.File("too-fine.vrt"), "too fine to show"},
    };
    for (const Case& c : cases) {
        std::string profile = dir.File("p.ini");
        std::filesystem::remove(profile);
        RunResult result = RunAlveron(dir, "--plugin " + Quote(TestPluginPath()) + " --profile " + Quote(profile) +
                                               " --basemap " + Quote(c.path) + " --script " +
                                               Quote(dir.File("script.txt")));
        EXPECT_EQ(result.exitCode, 1) << c.path << ": " << result.errors;
        EXPECT_EQ(result.errors.rfind("alveron: " + c.path + ": ", 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find(c.why), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        // The plug-in writes "loaded" into its profile when it loads.
        EXPECT_FALSE(std::filesystem::exists(profile)) << c.path;
    }
    // The same run with a raster that can be shown loads the plug-in.
    std::string profile = dir.File("p.ini");
    RunResult shown = RunAlveron(dir, "--plugin " + Quote(TestPluginPath()) + " --profile " + Quote(profile) +
                                          " --basemap " + Quote(dir.File("placed.tif")) + " --script " +
                                          Quote(dir.File("script.txt")));
    EXPECT_EQ(shown.exitCode, 0) << shown.errors;
    EXPECT_NE(ReadText(profile).find("loaded"), std::string::npos);
}

// Rasters that declare far more than they hold: a view of them reads a
// bounded window of a bounded number of bands, so the host paints them in
// the memory of any other map. The child's address space is held to 1 GiB.
TEST(RasterBaseMapInput, ARasterDeclaringBillionsOfPixelsOrThousandsOfBandsPaintsInBoundedMemory) {
    TempDir dir;
    WriteText(dir.File("pixels.vrt"), EnormousVrt(2 * 20037508.342789244 / 2147483647.0));
    WriteText(dir.File("bands.vrt"), ManyBandsVrt(2000));
    struct Case {
        const char* file;
        const char* place;   // the view's centre and zoom where the raster's pixels show
        bool farOutTooLarge; // zoomed out, the view stays background and says why
    } cases[] = {
        {"pixels.vrt", "center 35.68 139.77\nzoom 20", true},
        {"bands.vrt", "center 0.046 0.046\nzoom 12", false},
    };
    const long PEAK_KILOBYTES = (SANITIZED ? 1024 : 256) * 1024;  // an empty run takes about 60 MB
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteText(dir.File("script.txt"), std::string("view 400 300\nzoom 2\nscreenshot map ") + dir.File("out.png") +
                                              "\n" + c.place + "\nscreenshot map " + dir.File("in.png") + "\n");
        std::filesystem::remove(dir.File("p.ini"));
        LimitedRun run = RunLimited(dir,
                                    {"--plugin", TestPluginPath(), "--profile", dir.File("p.ini"), "--basemap",
                                     dir.File(c.file), "--script", dir.File("script.txt")},
                                    SANITIZED ? RLIM_INFINITY : rlim_t{1} << 30);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_LT(run.peakKilobytes, PEAK_KILOBYTES);
        PngImage out, in;
        ASSERT_TRUE(ReadPng(dir.File("out.png"), &out));
        ASSERT_TRUE(ReadPng(dir.File("in.png"), &in));
        // Every pixel 0: black where the raster shows.
        EXPECT_EQ(in.Pixel(200, 150), RGB(0, 0, 0));
        if (c.farOutTooLarge) {
            EXPECT_EQ(std::count(out.rgb.begin(), out.rgb.end(), 0), 0);
            EXPECT_EQ(out.Pixel(200, 150), RASTER_BACKGROUND);
            EXPECT_NE(run.errors.find("too large to show at zoom"), std::string::npos) << run.errors;
        }
    }
}

TEST(RasterBaseMapInput, InProcessNoWindowIsMadeForABadBaseMap) {
    TempDir dir;
    WriteText(dir.File("notes.txt"), "text\n");
    std::ostringstream errors;
    HostSession session(g_host, errors);
    HostOptions options;
    options.pluginPath = TestPluginPath();
    options.profilePath = dir.File("p.ini");
    options.baseMapPath = dir.File("notes.txt");
    EXPECT_EQ(session.Start(options), HOST_EXIT_LOAD);
    EXPECT_EQ(g_host.Windows().main, nullptr);
    EXPECT_FALSE(session.PluginLoaded());
    EXPECT_EQ(g_host.Map().BaseMap().Info().kind, "terrain");
}

TEST(MercatorTileCache, DropsTheLeastRecentlyUsedPastItsBudget) {
    auto tile = [] {
        auto pixels = std::make_shared<MercatorTile>();
        // Only the size matters here: each tile counts as 1000 bytes towards the budget.
        pixels->bgr.assign(1000, 7);
        return pixels;
    };
    MercatorTileCache cache(2500);  // two tiles of 1000 bytes
    cache.Insert(MakeTileKey(12, 1, 1), tile());
    cache.Insert(MakeTileKey(12, 2, 1), tile());
    // A lookup also renews the entry, which leaves tile 2 as the oldest.
    EXPECT_NE(cache.Find(MakeTileKey(12, 1, 1)), nullptr);  // now the most recent
    // This would make 3000 bytes against a budget of 2500, so one tile has to go, leaving 2 tiles
    // and 2000 bytes.
    cache.Insert(MakeTileKey(12, 3, 1), tile());
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Bytes(), 2000u);
    EXPECT_NE(cache.Find(MakeTileKey(12, 1, 1)), nullptr);
    // Tile 2 went although it was inserted after tile 1; eviction by order of insertion would have
    // dropped tile 1.
    EXPECT_EQ(cache.Find(MakeTileKey(12, 2, 1)), nullptr);
    EXPECT_NE(cache.Find(MakeTileKey(12, 3, 1)), nullptr);
    // Another zoom is another tile.
    EXPECT_EQ(cache.Find(MakeTileKey(12.5, 1, 1)), nullptr);
}

}  // namespace
