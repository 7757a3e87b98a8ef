#include "SignalCleanup.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Folders inside folders deeper than this are not looked into (a
// conversion's staging folder holds files and at most a shapefile folder).
constexpr int CLEANUP_DEPTH = 8;
const int CLEANUP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler reads: set before g_armed, cleared after it.
volatile sig_atomic_t g_armed = 0;
int g_parent = -1;                 // the folder's parent, open
char g_name[NAME_MAX + 1] = {};   // the folder's name in it
bool g_installed = false;

// A directory entry as the kernel's getdents64 writes it.
struct KernelDirent {
    uint64_t inode;
    int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

// Removes name in the folder parent, and all it holds; false when it is
// still there. Only system calls: readdir and std::filesystem are not safe
// in a signal handler.
bool RemoveTree(int parent, const char* name, int depth) {
    if (::unlinkat(parent, name, 0) == 0) return true;
    if (errno != EISDIR) return errno == ENOENT;
    int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0 && depth < CLEANUP_DEPTH) {
        alignas(KernelDirent) char buffer[4096];
        // Removing entries while reading moves the rest: read from the start
        // again while a pass removes something.
        for (bool removed = true; removed;) {
            removed = false;
            ::lseek(folder, 0, SEEK_SET);
            long got;
            while ((got = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0) {
                for (long at = 0; at < got;) {
                    auto* entry = reinterpret_cast<KernelDirent*>(buffer + at);
                    at += entry->length;
                    if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0) continue;
                    if (RemoveTree(folder, entry->name, depth + 1)) removed = true;
                }
            }
        }
    }
    if (folder >= 0) ::close(folder);
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

void RemoveAndStop(int signal) {
    int saved = errno;
    if (g_armed) {
        g_armed = 0;
        RemoveTree(g_parent, g_name, 0);
    }
    errno = saved;
    // The handler was reset to the default (SA_RESETHAND): the signal, held
    // until this returns, then ends the program as it would have.
    ::raise(signal);
}

void Install() {
    if (g_installed) return;
    g_installed = true;
    struct sigaction action {};
    action.sa_handler = RemoveAndStop;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : CLEANUP_SIGNALS) sigaddset(&action.sa_mask, signal);
    for (int signal : CLEANUP_SIGNALS) {
        struct sigaction before {};
        // A signal ignored when the program started (nohup, a background
        // job's SIGINT) stays ignored.
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

void RemoveOnSignal(const std::string& folder) {
    ForgetOnSignal();
    std::filesystem::path path(folder);
    std::string name = path.filename().string();
    std::string parent = path.parent_path().string();
    if (name.empty() || name.size() > NAME_MAX) return;
    int descriptor = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    std::memcpy(g_name, name.c_str(), name.size() + 1);
    g_parent = descriptor;
    Install();
    g_armed = 1;
}

void ForgetOnSignal() {
    g_armed = 0;
    if (g_parent >= 0) ::close(g_parent);
    g_parent = -1;
}
