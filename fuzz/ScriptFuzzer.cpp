// libFuzzer target: any text as a host script, run against the real host
// with the real Draw.hpl in this process. Every line is parsed and run; the
// host (and the plug-in in it) is started again for each input on a fresh
// profile and the view the host starts with. Paths that verbs write to or
// answer with are kept inside a scratch folder: the fuzzer names them there
// before the script runs, keeping their bytes (code page 932, bad UTF-8,
// NULs) but not their slashes, so no script writes anywhere else. The map
// view is kept small (FUZZ_MAX_VIEW_SIDE): the instrumented terrain takes
// seconds to paint a view of the size the host starts with.
#include "ScratchFolder.h"

#include "HostServices.h"
#include "HostSession.h"
#include "MapView.h"

#include <vplatform/modal_driver.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// Verbs (and the words that come first after them) whose rest is a path.
const char* const FUZZ_PATH_PREFIXES[] = {
    "report", "dump", "screenshot map", "screenshot palette", "screenshot layers", "screenshot", "view3d screenshot", "answer file",
};

constexpr int FUZZ_START_VIEW_WIDTH = 160;
constexpr int FUZZ_START_VIEW_HEIGHT = 120;
constexpr long FUZZ_MAX_VIEW_SIDE = 256;

const ScratchFolder& Scratch() {
    static ScratchFolder folder("velmora-fuzz-script");
    return folder;
}

// A line's blanks at either end, as the script runner trims them.
std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// The words of prefix, then blanks, then the rest; *rest is that path.
bool SplitPathLine(const std::string& line, const std::string& prefix, std::string* head, std::string* rest) {
    size_t at = 0;
    std::istringstream words(prefix);
    std::string word;
    while (words >> word) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos || line.compare(at, word.size(), word) != 0) return false;
        at += word.size();
        if (at < line.size() && line[at] != ' ' && line[at] != '\t') return false;
    }
    *head = line.substr(0, at);
    size_t begin = line.find_first_not_of(" \t", at);
    *rest = begin == std::string::npos ? "" : line.substr(begin);
    return true;
}

// A path's bytes as one name in the scratch folder ("." and ".." become
// names like any other).
std::string Confined(const std::string& path) {
    std::string name = path;
    for (char& c : name)
        if (c == '/') c = '_';
    return Scratch().Path() + "/f-" + name;
}

// "view W H" with whole numbers no larger than FUZZ_MAX_VIEW_SIDE; other
// arguments are left for the runner to refuse.
std::string SmallView(const std::string& line) {
    std::istringstream words(line);
    std::string verb, width, height, extra;
    if (!(words >> verb >> width >> height) || verb != "view" || (words >> extra)) return line;
    auto clamp = [](const std::string& number) {
        char* end = nullptr;
        long value = std::strtol(number.c_str(), &end, 10);
        if (end == number.c_str() || *end != '\0' || value <= FUZZ_MAX_VIEW_SIDE) return number;
        return std::to_string(FUZZ_MAX_VIEW_SIDE);
    };
    return "view " + clamp(width) + " " + clamp(height);
}

std::string ConfineScript(const std::string& script) {
    std::string out;
    size_t start = 0;
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string::npos) end = script.size();
        std::string line = Trim(script.substr(start, end - start));
        start = end + 1;
        for (const char* prefix : FUZZ_PATH_PREFIXES) {
            std::string head;
            std::string rest;
            if (!SplitPathLine(line, prefix, &head, &rest)) continue;
            if (!rest.empty()) line = head + " " + Confined(rest);
            break;
        }
        line = SmallView(line);
        out += line + "\n";
    }
    return out;
}

void ClearModalDriver() {
    vp::ModalDriver& driver = vp::GetModalDriver();
    driver.ClearAnswers();
    driver.ClearRequests();
    driver.ClearFailure();
}

// Ends a run the script left open: every question the close asks is "no".
void EndSession(HostSession& session) {
    for (int attempt = 0; attempt < 4 && !session.Ended(); ++attempt) {
        ClearModalDriver();
        for (int i = 0; i < 4; ++i) {
            vp::ModalAnswer no;
            no.word = "no";
            vp::GetModalDriver().QueueAnswer(no);
        }
        session.Quit();
    }
    if (!session.Ended()) {
        std::fprintf(stderr, "script fuzzer: the plug-in does not close\n");
        std::abort();
    }
    ClearModalDriver();
}

struct StartView {
    SIZE size;
    int datum;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::ostringstream errors;
    static StartView startView{};
    static bool first = true;
    std::string script = ConfineScript(std::string(reinterpret_cast<const char*>(data), size));

    Scratch().Clear();
    if (first) {
        g_host.CreateWindows();
        g_host.Map().SetViewSize(FUZZ_START_VIEW_WIDTH, FUZZ_START_VIEW_HEIGHT);
    }
    HostSession session(g_host, errors);
    HostOptions options;
    options.profilePath = Scratch().Path() + "/profile.ini";
    if (session.Start(options) != HOST_EXIT_OK) {
        std::fprintf(stderr, "script fuzzer: the host does not start: %s\n", errors.str().c_str());
        std::abort();
    }
    if (first) {
        startView = StartView{g_host.Map().View().ViewSize(), g_host.Map().ViewDatum()};
        first = false;
    }
    session.RunScript(script, "fuzz-script");
    EndSession(session);

    // The view as the next input's host starts with it.
    g_host.Map().SetViewSize(startView.size.cx, startView.size.cy);
    g_host.Map().View().SetCentre(tagGEOPOS{MapView::DEFAULT_LAT, MapView::DEFAULT_LON});
    g_host.Map().View().SetZoom(MapView::DEFAULT_ZOOM);
    g_host.Map().SwitchBaseMapDatum(startView.datum);
    errors.str("");
    return 0;
}
