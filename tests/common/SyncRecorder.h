// A record of the calls that put a file on the disk (fsync, rename), made
// by any code of the test's process, in order. A test binary that links
// this takes the calls over from the C library and passes them on.
#pragma once

#include <string>
#include <vector>

struct SyncCall {
    std::string call;  // "fsync" or "rename"
    std::string path;  // the descriptor's file or folder; the new name
};

// The calls since the last ClearSyncCalls.
std::vector<SyncCall> SyncCalls();
void ClearSyncCalls();

// Where in calls the first call of that kind on that path is; -1 if none.
int IndexOfSyncCall(const std::vector<SyncCall>& calls, const std::string& call, const std::string& path);
