// Writes the table of code page 932 as common/Cp932 converts it, to compare
// with the one the Windows check writes under Wine.
//   cp932_table FILE
#include "Cp932Table.h"

#include "common/Cp932.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp932_table FILE\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "w");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    cp932table::Write(
        file,
        [](const std::string& cp932) -> std::optional<std::string> {
            std::string utf8;
            return Cp932ToUtf8Exact(cp932, &utf8) ? std::optional(utf8) : std::nullopt;
        },
        [](const std::string& utf8) -> std::optional<std::string> {
            std::string cp932;
            return Utf8ToCp932(utf8, &cp932) ? std::optional(cp932) : std::nullopt;
        });
    return std::fclose(file) == 0 ? 0 : 1;
}
