/*
 * Runs the plugin in a host session for one test and builds the small files it reads. Each session
 * owns a temporary folder that holds its profile and dumps and goes away with the session. The
 * constructor starts the host at once and keeps the result for the test to check. After that, Run
 * feeds script text to the host, while Report and Dump return its state as parsed JSON.
 */
#include "DrawSession.h"

#include "common/Cp932.h"
#include "model/DrawingFormat.h"
#include "HostServices.h"

#include <vplatform/system.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

std::filesystem::path NewTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so it needs a writable buffer; on failure the
    // caller gets an empty path.
    char* made = ::mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

namespace {

std::string PluginPath() {
    const char* bin = std::getenv("VELMORA_BIN");
    return std::string(bin ? bin : ".") + "/Draw.hpl";
}

}  // namespace

namespace {

HostOptions WithVersion(int hostVersion) {
    HostOptions options;
    options.hostVersion = hostVersion;
    return options;
}

}  // namespace

DrawSession::DrawSession(int hostVersion, const std::string& profileText)
    : DrawSession(WithVersion(hostVersion), profileText) {}

DrawSession::DrawSession(HostOptions options, const std::string& profileText)
    : m_session(g_host, m_errors), m_folder(NewTestFolder()) {
    // Both paths replace whatever the caller put in the options.
    options.pluginPath = PluginPath();
    options.profilePath = (m_folder / "profile.ini").string();
    if (!profileText.empty()) {
        WriteFile(options.profilePath, profileText);
    }
    m_startResult = m_session.Start(options);
}

DrawSession::~DrawSession() {
    // The theme switches are the platform's, for the whole process.
    vp::SetUxThemeAvailable(true);
    vp::SetVisualStyleActive(true);
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

int DrawSession::Run(const std::string& script) { return m_session.RunScript(script, "test-script", false); }

nlohmann::json DrawSession::Report() { return nlohmann::json::parse(m_session.Report()); }

nlohmann::json DrawSession::Dump() {
    std::filesystem::path path = m_folder / "dump.json";
    int result = Run("dump " + path.string());
    // A failed run is only recorded here; parsing goes on and throws if no valid dump was written.
    EXPECT_EQ(result, HOST_EXIT_OK) << Errors();
    return nlohmann::json::parse(ReadFile(path));
}

std::string ToCp932(const std::string& utf8) {
    std::string cp932;
    EXPECT_TRUE(Utf8ToCp932(utf8, &cp932)) << utf8;
    return cp932;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string OneLayerFile(const std::string& name) {
    std::string bytes;
    auto put = [&](int v) {
        // Lowest byte first: 258 starts with the bytes 02 01.
        for (int i = 0; i < GDT_WORD_SIZE; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(GDT_RECORD_VERSION);  // document version
    put(1);                   // layers
    put(GDT_RECORD_VERSION);  // layer version
    put(0);                   // figures
    put(static_cast<int>(GDT_SHORT_STRING_PREFIX + name.size() + GDT_WORD_SIZE));  // name, visible
    // The length has one byte, so a 256-byte name would be written as length 0.
    bytes.push_back(static_cast<char>(name.size()));
    bytes += name;
    put(1);  // visible
    put(0);  // document chunk
    return bytes;
}
