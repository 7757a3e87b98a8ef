// A profile written survives a power loss: its new text reaches the disk
// before it is renamed over the profile, and the folder after.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostTestSupport.h"
#include "Profile.h"
#include "SyncRecorder.h"

namespace {

TEST(ProfileOnDisk, TheTextIsFlushedThenRenamedThenTheFolderFlushed) {
    TempDir dir;
    std::string folder = std::filesystem::canonical(dir.Path()).string();
    std::string path = folder + "/Draw.ini";
    Profile profile;
    std::string error;
    ASSERT_TRUE(profile.Load(path, "Draw", &error)) << error;
    for (const char* value : {"1", "2"}) {
        SCOPED_TRACE(value);
        ClearSyncCalls();
        ASSERT_TRUE(profile.Write("width", value));
        std::vector<SyncCall> calls = SyncCalls();
        int renamed = IndexOfSyncCall(calls, "rename", path);
        ASSERT_GE(renamed, 1);
        ASSERT_EQ(calls[renamed - 1].call, "fsync");
        std::filesystem::path flushed = calls[renamed - 1].path;
        EXPECT_EQ(flushed.parent_path(), folder);
        EXPECT_NE(flushed.filename(), "Draw.ini");
        EXPECT_GT(IndexOfSyncCall(calls, "fsync", folder), renamed);
    }
}

}  // namespace
