#include "StagedOutput.h"

#include "ConvertError.h"
#include "Durable.h"
#include "SignalCleanup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Inside the staging folder: what the commit replaced, until it is done.
const char* const REPLACED_FOLDER = ".replaced";

// One output moved into place, and how to undo it.
struct Placed {
    fs::path staged;
    fs::path final;
    fs::path old;        // the file it replaced, kept here; empty for none
    bool emptyFolder;    // it replaced an empty folder
};

void Undo(const std::vector<Placed>& placed) {
    std::error_code error;
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (!it->old.empty()) {
            fs::rename(it->old, it->final, error);
        } else {
            fs::rename(it->final, it->staged, error);
            if (it->emptyFolder) fs::create_directory(it->final, error);
        }
    }
}

}  // namespace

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
    std::sort(staged.begin(), staged.end());
    // The data first, then the names.
    for (const fs::path& path : staged) SyncToDisk(path.string(), (fs::path(m_parent) / path.filename()).string());
    fs::path replaced = fs::path(m_folder) / REPLACED_FOLDER;
    std::vector<Placed> placed;
    // All or nothing: a move that fails puts back every one made before it.
    for (const fs::path& path : staged) {
        Placed move{path, fs::path(m_parent) / path.filename(), {}, false};
        fs::file_status there = fs::symlink_status(move.final, error);
        if (fs::is_directory(there)) {
            move.emptyFolder = true;
        } else if (fs::exists(there)) {
            // A second name for the old file keeps it while the new one takes
            // its place in one rename.
            fs::create_directory(replaced, error);
            move.old = replaced / path.filename();
            fs::create_hard_link(move.final, move.old, error);
            if (error) fs::rename(move.final, move.old, error);  // a file system without links
            if (error) {
                Undo(placed);
                throw ConvertError(move.final.string() + ": cannot be replaced: " + error.message());
            }
        }
        fs::rename(path, move.final, error);
        if (error) {
            std::string reason = error.message();
            if (!move.old.empty() && !fs::exists(fs::symlink_status(move.final, error))) fs::rename(move.old, move.final, error);
            Undo(placed);
            throw ConvertError(move.final.string() + ": cannot be replaced: " + reason);
        }
        placed.push_back(move);
    }
    SyncFolder(m_parent, m_parent);
}
