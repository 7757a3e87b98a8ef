/*
 * Runs an X server and client programs as child processes, runs shell commands against that
 * display, and decodes window dumps into RGB pixels. The server object has to come first, since
 * the display name it learns through a pipe is what the programs and commands are pointed at. A
 * dump written by such a command is then parsed from its file without any X connection. Child
 * processes are owned by pid: a positive pid means one still to be reaped, and -1 that nothing is
 * left to signal.
 */
#include "XServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Limits that only catch a hang: a loaded machine starts a server in seconds.
constexpr int kServerStartMs = 60000;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Whether timeoutMs of real time have passed since start.
bool Elapsed(std::chrono::steady_clock::time_point start, int timeoutMs) {
    return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs);
}

// Only the parent returns, with the child's pid or -1 when fork fails. The child either becomes
// the program or leaves through _exit with 127, so it never runs the parent's exit handlers or
// destructors. The chdir comes before the exec, so a relative program path containing a slash is
// resolved from folder.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, const std::string& folder) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// Reaps the child, so the pid must not be used afterwards. A death by signal is reported as 128
// plus its number, for example 143 for SIGTERM (15); a timeout kills the child and gives -1. The
// status is polled before the clock, so a child that has already ended yields its real code even
// with a timeout of 0.
int WaitFor(pid_t pid, int timeoutMs) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (Elapsed(start, timeoutMs)) break;
        SleepMs(20);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// The casts come before the shifts because a byte of 0x80 or more, promoted to int, would overflow
// when shifted by 24.
uint32_t BigEndian(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

XServer::XServer(int width, int height) {
    // The server picks a free display number itself and writes it to the
    // pipe once it takes connections: two tests starting at once cannot
    // pick the same one.
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Asking for 3 or above keeps the descriptor clear of the standard streams. Both parent copies
    // of the write end are closed after the spawn; otherwise read would never see end of file when
    // the server dies.
    int writeEnd = ::fcntl(ready[1], F_DUPFD, 3);  // without O_CLOEXEC: the server keeps it
    // TrueColor, so that a capture holds the colours themselves.
    m_pid = Spawn({"Xvfb", "-displayfd", std::to_string(writeEnd), "-screen", "0", screen, "-cc", "4", "-nolisten",
                   "tcp"},
                  "", "");
    ::close(writeEnd);
    ::close(ready[1]);
    std::string number;
    auto start = std::chrono::steady_clock::now();
    // The number may arrive in pieces, such as "1" and then "2\n", so only the newline marks it
    // complete. The 100 ms poll lets the deadline be checked while nothing arrives.
    while (m_pid > 0 && number.find('\n') == std::string::npos && !Elapsed(start, kServerStartMs)) {
        pollfd wait{ready[0], POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) continue;
        char chunk[16];
        ssize_t got = ::read(ready[0], chunk, sizeof chunk);
        if (got <= 0) break;  // the server ended without a display
        number.append(chunk, static_cast<size_t>(got));
    }
    ::close(ready[0]);
    if (number.find('\n') != std::string::npos) {
        m_display = ":" + number.substr(0, number.find('\n'));
        return;
    }
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    // Keeps the destructor from signalling a pid that has already been reaped.
    m_pid = -1;
}

XServer::~XServer() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        WaitFor(m_pid, 3000);
    }
}

XProgram::XProgram(const std::string& display, const std::string& folder, const std::vector<std::string>& argv)
    : m_pid(Spawn(argv, display, folder)) {}

// A program still running gets practically no grace period: the zero timeout leads to SIGKILL.
XProgram::~XProgram() {
    if (m_pid > 0) WaitFor(m_pid, 0);
}

// Gives the exit code once; clearing the pid makes later calls return -1 and leaves the destructor
// nothing to do.
int XProgram::Wait(int timeoutMs) {
    if (m_pid <= 0) return -1;
    int code = WaitFor(m_pid, timeoutMs);
    m_pid = -1;
    return code;
}

// The line is run by the shell, so quoting in command takes effect, and DISPLAY is set for that
// command alone. Only standard output is collected.
std::string RunOnDisplay(const std::string& display, const std::string& command, int* exitCode) {
    std::string line = "DISPLAY=" + display + " " + command;
    FILE* pipe = ::popen(line.c_str(), "r");
    std::string out;
    if (!pipe) {
        if (exitCode) *exitCode = -1;
        return out;
    }
    char buffer[512];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    int status = ::pclose(pipe);
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Packs red into the lowest byte, as COLORREF does, so values compare directly: red 0x12, green
// 0x34, blue 0x56 give 0x563412. The caller keeps x and y inside the capture.
uint32_t XCapture::Pixel(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return p[0] | p[1] << 8 | p[2] << 16;
}

// The xwd header: 25 big-endian 32-bit fields, then the window name, then
// the colour map (12 bytes an entry), then the rows.
bool ReadXwd(const std::string& path, XCapture* capture) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 25 fields of 4 bytes: below this size, field() would read past the end.
    if (data.size() < 100) return false;
    auto field = [&data](int n) { return BigEndian(&data[static_cast<size_t>(n) * 4]); };
    uint32_t headerSize = field(0), format = field(2), depth = field(3), width = field(4), height = field(5);
    uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12), visualClass = field(13);
    uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16), colours = field(19);
    constexpr uint32_t kZPixmap = 2, kTrueColor = 4, kDirectColor = 5;
    bool direct = visualClass == kDirectColor;
    if (format != kZPixmap || (visualClass != kTrueColor && !direct) || depth < 24 ||
        (bitsPerPixel != 32 && bitsPerPixel != 24) ||
        width == 0 || height == 0 || width > 16384 || height > 16384)
        return false;
    size_t start = headerSize + static_cast<size_t>(colours) * 12;
    if (data.size() < start + static_cast<size_t>(bytesPerLine) * height) return false;
    // Counts the zero bits below the mask: 0xFF0000 gives 16. The test for zero stops an empty
    // mask from looping forever.
    auto shiftOf = [](uint32_t mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return shift;
    };
    int red = shiftOf(redMask), green = shiftOf(greenMask), blue = shiftOf(blueMask);
    // A DirectColor window's channel values go through its colour map (an
    // entry: pixel, red, green, blue as 16 bits, flags, pad).
    uint8_t redOf[256], greenOf[256], blueOf[256];
    // Identity tables let TrueColor pixels take the same path as DirectColor ones.
    for (int i = 0; i < 256; ++i) redOf[i] = greenOf[i] = blueOf[i] = static_cast<uint8_t>(i);
    if (direct) {
        for (uint32_t n = 0; n < colours; ++n) {
            const unsigned char* entry = &data[headerSize + static_cast<size_t>(n) * 12];
            uint32_t pixel = BigEndian(entry);
            auto channel = [entry](int at) { return static_cast<uint8_t>(entry[at]); };  // high byte of 16 bits
            redOf[((pixel & redMask) >> red) & 0xFF] = channel(4);
            greenOf[((pixel & greenMask) >> green) & 0xFF] = channel(6);
            blueOf[((pixel & blueMask) >> blue) & 0xFF] = channel(8);
        }
    }
    // The capture is first touched here, so a rejected file leaves it unchanged.
    capture->width = static_cast<int>(width);
    capture->height = static_cast<int>(height);
    capture->rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    size_t bytes = bitsPerPixel / 8;
    for (uint32_t y = 0; y < height; ++y) {
        const unsigned char* row = &data[start + static_cast<size_t>(y) * bytesPerLine];
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = row + x * bytes;
            uint32_t value = 0;
            // Byte order 0 means least significant byte first. With 4 bytes, the first is shifted
            // by 0 in that order and by 24 in the other.
            for (size_t b = 0; b < bytes; ++b) value |= static_cast<uint32_t>(p[b]) << (byteOrder == 0 ? 8 * b : 8 * (bytes - 1 - b));
            uint8_t* out = &capture->rgb[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = redOf[((value & redMask) >> red) & 0xFF];
            out[1] = greenOf[((value & greenMask) >> green) & 0xFF];
            out[2] = blueOf[((value & blueMask) >> blue) & 0xFF];
        }
    }
    return true;
}
