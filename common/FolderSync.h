// Making a rename survive a power loss: the folder that holds the new name
// is flushed to the disk after the rename, as its file's data was before.
#pragma once

#include <string>

// Flushes the folder that holds path (a file system path, UTF-8) to the
// disk; path itself need not exist. False when the folder cannot be opened
// or flushed.
bool SyncFolderOf(const std::string& path);
