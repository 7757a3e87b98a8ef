// The profile's file, read whole and replaced whole, in the system's own
// calls (ProfileFile.cpp on POSIX, host/win32/ProfileFile.cpp on Windows).
#pragma once

#include <cstddef>
#include <string>

// A profile is a small settings file; anything larger is not one.
constexpr size_t PROFILE_MAX_BYTES = 16 * 1024 * 1024;
// Names tried for the new file before a save gives up: only files of the
// same random name stop one, so more than one try is rare.
constexpr int PROFILE_TEMPORARY_ATTEMPTS = 16;

// Reads the whole file; false with the system's reason on failure,
// *missing (and true) when there is no file at all.
bool ReadProfileFile(const std::string& path, std::string* text, bool* missing, std::string* error);

// A new file beside the profile, then a rename: a crash mid-write leaves
// the old profile whole, and after the folder's flush a power loss keeps
// either the old profile or the new one. The folders on the way are made.
bool ReplaceProfileFile(const std::string& path, const std::string& text);
