#include "StagedOutput.h"

#include "ConvertError.h"
#include "SignalCleanup.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

StagedOutput::StagedOutput(const std::string& output) {
    fs::path parent = fs::path(output).parent_path();
    if (parent.empty()) parent = ".";
    m_parent = parent.string();
    std::error_code error;
    if (!fs::is_directory(parent, error)) throw ConvertError(output + ": no such folder: " + parent.string());
    for (int attempt = 0; attempt < 100 && m_folder.empty(); ++attempt) {
        fs::path candidate = parent / (".gdtconv-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
        if (fs::create_directory(candidate, error)) m_folder = candidate.string();
    }
    if (m_folder.empty()) throw ConvertError(output + ": cannot write in " + parent.string());
    RemoveOnSignal(m_folder);
}

StagedOutput::~StagedOutput() {
    std::error_code error;
    fs::remove_all(m_folder, error);
    ForgetOnSignal();
}

std::string StagedOutput::Stage(const std::string& finalPath) const {
    return (fs::path(m_folder) / fs::path(finalPath).filename()).string();
}

void StagedOutput::Commit() {
    std::error_code error;
    std::vector<fs::path> staged;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, error)) staged.push_back(entry.path());
    if (error) throw ConvertError(m_folder + ": " + error.message());
    for (const fs::path& path : staged) {
        fs::path final = fs::path(m_parent) / path.filename();
        fs::rename(path, final, error);
        if (error) throw ConvertError(final.string() + ": cannot be replaced: " + error.message());
    }
}
