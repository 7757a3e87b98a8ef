/*
 * Looks up file sizes through GDAL's virtual file system and throws when a KML document is over
 * the limit. A .kml is measured by its own size, a .kmz by the unpacked size of each file in the
 * archive.
 */
#include "InputLimits.h"

#include "ConvertError.h"
#include "Formats.h"

#include <cpl_string.h>
#include <cpl_vsi.h>

#include <memory>

namespace {

void CheckSize(unsigned long long size, const std::string& what) {
    if (size > KML_DOCUMENT_LIMIT)
        throw ConvertError(what + " holds " + std::to_string(size) + " bytes of KML; gdtconv reads at most " +
                           std::to_string(KML_DOCUMENT_LIMIT >> 20) + " MiB of one KML document");
}

}  // namespace

void CheckKmlDocumentSize(const std::string& path) {
    std::string extension = ExtensionOf(path);
    VSIStatBufL info;
    if (extension == "kml") {
        if (VSIStatL(path.c_str(), &info) == 0) CheckSize(static_cast<unsigned long long>(info.st_size), path);
        return;
    }
    if (extension != "kmz") return;
    std::string archive = "/vsizip/" + path;
    std::unique_ptr<char*, void (*)(char**)> members(VSIReadDirRecursive(archive.c_str()), CSLDestroy);
    // Packed files count whatever their extension. The list is null when the archive cannot be
    // read, and the loop then does nothing.
    for (char** member = members.get(); member && *member; ++member) {
        std::string inside = archive + "/" + *member;
        if (VSIStatL(inside.c_str(), &info) == 0 && !VSI_ISDIR(info.st_mode))
            CheckSize(static_cast<unsigned long long>(info.st_size), path + ": " + *member + ", unpacked,");
    }
}
