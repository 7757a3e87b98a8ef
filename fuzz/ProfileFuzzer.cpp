// libFuzzer target: a plug-in's profile as any bytes. Every line it cannot
// read is named by its number, the text must be written back as text that
// parses to the same profile, and through the host's profile calls (the
// ones the plug-in reads its settings with) a setting written to a profile
// that loaded must load again and read back as it was written.
#include "ScratchFolder.h"

#include "HostServices.h"

#include <PluginIf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr UINT FUZZ_PLUGIN_ID = 7;
const char FUZZ_SECTION[] = "Draw";
// The keys the plug-in reads.
const char* const FUZZ_KEYS[] = {"DataFile", "LatLonEditLat", "LatLonEditLon"};
// A data file path as the plug-in stores it: code page 932 ("/地図/東京.gdt").
const char FUZZ_DATA_FILE[] = "/\x92\x6e\x90\x7d/\x93\x8c\x8b\x9e.gdt";

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "profile fuzzer: %s (%zu bytes of text)\n", what, text.size());
    std::abort();
}

const ScratchFolder& Scratch() {
    static ScratchFolder folder("velmora-fuzz-profile");
    return folder;
}

// Parse, write back, parse again: the same profile both times.
void CheckRoundTrip(const std::string& text) {
    Profile first;
    first.Parse(text);
    for (const std::string& unread : first.UnreadLines()) {
        if (unread.empty() || unread[0] < '1' || unread[0] > '9' || unread.find(": ") == std::string::npos) {
            Fail("a line it cannot read is not named by its number", text);
        }
    }
    std::string written = first.Serialize();
    Profile second;
    second.Parse(written);
    if (second.Serialize() != written) Fail("its own text parses to another profile", text);
    if (second.UnreadLines().size() != first.UnreadLines().size()) Fail("its own text reads otherwise", text);
}

// The host's calls on the file, as the plug-in makes them.
void CheckThroughHost(const std::string& text) {
    std::string path = Scratch().Path() + "/profile.ini";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    std::string error;
    if (!g_host.Profiles().OpenProfile(FUZZ_PLUGIN_ID, FUZZ_SECTION, path, &error)) return;
    for (const char* key : FUZZ_KEYS) {
        std::string value = HPI_GetProfileString(FUZZ_PLUGIN_ID, key, "");
        (void)HPI_GetProfileInt(FUZZ_PLUGIN_ID, key, -1);
        (void)value;
    }
    if (!HPI_WriteProfileString(FUZZ_PLUGIN_ID, "DataFile", FUZZ_DATA_FILE) ||
        !HPI_WriteProfileInt(FUZZ_PLUGIN_ID, "LatLonEditLat", 2)) {
        Fail("a setting could not be written", text);
    }
    if (!g_host.Profiles().OpenProfile(FUZZ_PLUGIN_ID, FUZZ_SECTION, path, &error)) {
        Fail(("the profile does not load after a setting was written: " + error).c_str(), text);
    }
    if (std::string(HPI_GetProfileString(FUZZ_PLUGIN_ID, "DataFile", "")) != FUZZ_DATA_FILE ||
        HPI_GetProfileInt(FUZZ_PLUGIN_ID, "LatLonEditLat", -1) != 2) {
        Fail("a written setting reads back otherwise", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(text);
    CheckThroughHost(text);
    return 0;
}
