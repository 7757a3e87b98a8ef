// Output that appears whole or not at all. Everything a conversion writes
// goes into a hidden folder beside the output first; Commit renames each
// file (or folder) onto its place, and a conversion that fails leaves no
// trace: the folder is removed with whatever is in it.
#pragma once

#include <string>

class StagedOutput {
public:
    // Throws ConvertError when the output's folder does not exist or takes
    // no new folder.
    explicit StagedOutput(const std::string& output);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Where to write what will be at finalPath (a path in the output's
    // folder): the same name inside the staging folder.
    std::string Stage(const std::string& finalPath) const;
    // Moves everything in the staging folder into the output's folder (a
    // shapefile's side files too), each on the disk before its rename and
    // the folder after them. All or nothing: when something cannot be moved
    // (a folder in the way that is not empty, say), every file moved before
    // it is put back as it was, and ConvertError is thrown.
    void Commit();

private:
    std::string m_parent;
    std::string m_folder;
};
