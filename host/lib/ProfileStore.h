// The plug-ins' profiles, one a plug-in id, and the HPI_ profile calls
// answered from them.
#pragma once

#include <PluginIf.h>

#include <map>
#include <string>

#include "Profile.h"

class ProfileStore {
public:
    bool OpenProfile(UINT pluginId, const std::string& section, const std::string& path, std::string* error);
    Profile* FindProfile(UINT pluginId);
    const Profile* FindProfile(UINT pluginId) const;
    // The answer stays valid until the next call.
    LPCSTR GetProfileString(UINT pluginId, LPCSTR key, LPCSTR defaultValue);
    bool WriteProfileString(UINT pluginId, LPCSTR key, LPCSTR value);
    int GetProfileInt(UINT pluginId, LPCSTR key, int defaultValue);

private:
    std::map<UINT, Profile> m_profiles;
    std::string m_profileAnswer;  // what HPI_GetProfileString hands out
};
