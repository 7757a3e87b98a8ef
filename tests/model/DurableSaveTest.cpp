// A save survives a power loss: the new file's data reaches the disk before
// it is renamed over the drawing, and the folder holding the new name
// after.
#include "ModelFixture.h"
#include "SyncRecorder.h"
#include "model/WholeFileWrite.h"

using DurableSaveTest = ModelTest;

TEST_F(DurableSaveTest, TheDataIsFlushedThenRenamedThenTheFolderFlushed) {
    for (bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "over an old file" : "a new file");
        std::filesystem::path path = PathIn("file.gdt");
        if (replacing) WriteBytes(path, "old");
        std::string folder = std::filesystem::canonical(m_folder).string();
        ClearSyncCalls();
        ASSERT_EQ(WriteWholeFile(path.c_str(), {'d', 'r', 'a', 'w', 'n'}), 1);
        std::vector<SyncCall> calls = SyncCalls();
        int renamed = IndexOfSyncCall(calls, "rename", folder + "/file.gdt");
        ASSERT_GE(renamed, 1);
        // The file flushed before the rename is the one renamed: a file
        // of the folder that is not the drawing itself.
        ASSERT_EQ(calls[renamed - 1].call, "fsync");
        std::filesystem::path flushed = calls[renamed - 1].path;
        EXPECT_EQ(flushed.parent_path(), folder);
        EXPECT_NE(flushed.filename(), "file.gdt");
        int folderFlushed = IndexOfSyncCall(calls, "fsync", folder);
        EXPECT_GT(folderFlushed, renamed);
        std::filesystem::remove(path);
    }
}
