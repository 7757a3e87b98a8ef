// common/Cp932 on Windows (run under Wine): the cases the Linux test checks
// (Cp932Cases.h), one line a case and a closing "N passed, N failed"; or, with
// --table FILE, the table of every code as the system's own code page 932
// converts it, to compare with the one the Linux build writes.
#include "../Cp932Cases.h"

#include <windows.h>

#include <cstring>

namespace {

// The system's conversion of one code, strictly.
std::optional<std::string> SystemConvert(UINT from, UINT to, const std::string& input) {
    wchar_t wide[8];
    int units = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, input.data(), static_cast<int>(input.size()), wide, 8);
    if (units <= 0) return std::nullopt;
    char bytes[16];
    BOOL usedDefault = FALSE;
    int count = WideCharToMultiByte(to, to == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide, units,
                                    bytes, sizeof bytes, nullptr, to == CP_UTF8 ? nullptr : &usedDefault);
    if (count <= 0 || usedDefault) return std::nullopt;
    return std::string(bytes, static_cast<size_t>(count));
}

int WriteTable(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::perror(path);
        return 1;
    }
    cp932table::Write(
        file, [](const std::string& cp932) { return SystemConvert(932, CP_UTF8, cp932); },
        [](const std::string& utf8) { return SystemConvert(CP_UTF8, 932, utf8); });
    return std::fclose(file) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Wine takes the code page from the locale it is started in (LC_ALL=ja_JP.UTF-8).
    if (GetACP() != 932) {
        std::printf("the ANSI code page is %u, not 932: run with LC_ALL=ja_JP.UTF-8\n", GetACP());
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--table") == 0) return WriteTable(argv[2]);
    if (argc != 1) {
        std::printf("usage: cp932_windows_check [--table FILE]\n");
        return 2;
    }
    struct Check {
        const char* name;
        cp932cases::Faults (*run)();
    };
    const Check checks[] = {
        {"BadBytesAreReplacedOneByOneOrRefused", cp932cases::CheckToUtf8},
        {"CharactersCodePage932LacksAreRefusedOrMarked", cp932cases::CheckFromUtf8},
        {"FixedBuffersHoldWholeCharacters", cp932cases::CheckCopy},
        {"EveryCodeComesBack", cp932cases::CheckRoundTrips},
    };
    int passed = 0, failed = 0;
    for (const Check& check : checks) {
        cp932cases::Faults faults = check.run();
        std::printf("%s %s\n", faults.empty() ? "ok" : "FAILED", check.name);
        for (const std::string& fault : faults) std::printf("  %s\n", fault.c_str());
        ++(faults.empty() ? passed : failed);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
