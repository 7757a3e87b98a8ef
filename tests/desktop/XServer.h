// A real X display for the tests: Xvfb on a display number of its own,
// programs started on it, xdotool to drive them, xwd to capture windows.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// An Xvfb server on a free display number it picks itself; stopped with the object.
class XServer {
public:
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return m_pid > 0; }
    // ":N"
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// A program started with DISPLAY set, in a working folder; waited for (or
// killed after a timeout) by Wait.
class XProgram {
public:
    XProgram(const std::string& display, const std::string& folder, const std::vector<std::string>& argv);
    ~XProgram();
    XProgram(const XProgram&) = delete;
    XProgram& operator=(const XProgram&) = delete;

    bool Started() const { return m_pid > 0; }
    // The exit code, or -1 when it had to be killed after timeoutMs.
    int Wait(int timeoutMs);

private:
    pid_t m_pid = -1;
};

// Runs a command line with DISPLAY set; its standard output, and its exit code in *exitCode.
std::string RunOnDisplay(const std::string& display, const std::string& command, int* exitCode = nullptr);

// A window captured with xwd, as 8-bit RGB rows.
struct XCapture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t Pixel(int x, int y) const;  // red | green << 8 | blue << 16
};
// Reads an xwd dump of a TrueColor window (24 or 32 bits a pixel).
bool ReadXwd(const std::string& path, XCapture* capture);
