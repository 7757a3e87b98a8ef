// Putting files on the disk before they are renamed into place, and the
// renames after them: a power loss then leaves the old output or the new
// one whole, never a new name over data that was not yet written.
#pragma once

#include <string>

// fsync of path, and of everything in it when it is a folder. Throws
// ConvertError (naming shownPath) when the system reports the data lost.
void SyncToDisk(const std::string& path, const std::string& shownPath);
// fsync of a folder, so that the renames made in it last.
void SyncFolder(const std::string& folder, const std::string& shownPath);
