/*
 * Serves string and integer lookups, writes and deletions by plug-in id, from the Profile that
 * OpenProfile loaded under that id. Until an open succeeds for an id, lookups give the caller's
 * default and writes return false.
 */
#include "ProfileStore.h"

#include <cstdlib>

bool ProfileStore::OpenProfile(UINT pluginId, const std::string& section, const std::string& path,
                               std::string* error) {
    // Loaded into a local first, so a failed reopen leaves the profile already held for this id as
    // it was.
    Profile profile;
    if (!profile.Load(path, section, error)) return false;
    m_profiles[pluginId] = std::move(profile);
    return true;
}

Profile* ProfileStore::FindProfile(UINT pluginId) {
    auto it = m_profiles.find(pluginId);
    return it == m_profiles.end() ? nullptr : &it->second;
}

const Profile* ProfileStore::FindProfile(UINT pluginId) const {
    auto it = m_profiles.find(pluginId);
    return it == m_profiles.end() ? nullptr : &it->second;
}

LPCSTR ProfileStore::GetProfileString(UINT pluginId, LPCSTR key, LPCSTR defaultValue) {
    const Profile* profile = FindProfile(pluginId);
    const std::string* value = (profile && key) ? profile->Find(key) : nullptr;
    // Copied, because Find's pointer ends with the next change to the profile; a null default is
    // answered as an empty string.
    m_profileAnswer = value ? *value : (defaultValue ? defaultValue : "");
    return m_profileAnswer.c_str();
}

bool ProfileStore::WriteProfileString(UINT pluginId, LPCSTR key, LPCSTR value) {
    Profile* profile = FindProfile(pluginId);
    if (!profile || !key || !*key) return false;
    // A null value deletes the key, as with the system's profile calls.
    return value ? profile->Write(key, value) : profile->Remove(key);
}

int ProfileStore::GetProfileInt(UINT pluginId, LPCSTR key, int defaultValue) {
    const Profile* profile = FindProfile(pluginId);
    const std::string* value = (profile && key) ? profile->Find(key) : nullptr;
    if (!value) return defaultValue;
    char* end = nullptr;
    long number = std::strtol(value->c_str(), &end, 10);
    // No digits were consumed: "12px" gives 12, but "px" gives the default.
    if (end == value->c_str()) return defaultValue;
    return static_cast<int>(number);
}
