#include "monitor/programupdate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "monitor/tests/errorlogreader.h"
#include "monitor/tests/installfixture.h"
#include "monitor/tests/recordingconsole.h"
#include "tests/support/immutablefile.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

struct ProgramUpdateTest : InstallFixture {
    CRecordingConsole console;

    ProgramUpdateTest() {
        Put("libvarkel.so", Library("old core"));
        Put("gateway", Program("old gateway"));
        Put("DRIVERS/kevadrv.so", Library("old keva"));
        Put("DRIVERS/denondrv.so", Library("old denon"));
    }
    void PutUpdates() const {
        Put("_libvarkel.so", Library("new core"));
        Put("_gateway", Program("new gateway"));
        Put("DRIVERS/_kevadrv.so", Library("new keva"));
    }
};

TEST_F(ProgramUpdateTest, WithBothUpdatesTheDriversThenTheCoreThenTheGatewayAreReplaced) {
    PutUpdates();
    UpdateProgramFiles(console);
    EXPECT_EQ(Get("DRIVERS/kevadrv.so"), Library("new keva"));
    EXPECT_EQ(Get("DRIVERS/denondrv.so"), Library("old denon"));
    EXPECT_EQ(Get("libvarkel.so"), Library("new core"));
    EXPECT_EQ(Get("gateway"), Program("new gateway"));
    for (const char* update : {"_libvarkel.so", "_gateway", "DRIVERS/_kevadrv.so"}) EXPECT_FALSE(fs::exists(Installed(update)));
    EXPECT_THAT(ErrorLogTexts(), ElementsAre("Updating KEVADRV.DLL->_KEVADRV.DLL", "New QM_CORE Found", "Rename VARKEL Success",
                                             "New Gateway Found", "Rename GATEWAY.EXE Success"));
    EXPECT_EQ(console.Text(),
              "T:(G): Renaming New File...\nT:(G): Success\r\n"
              "T:(G): New VARKEL.DLL Found...\r\nT:(G): Renaming New File...\nT:(G): Success\r\n"
              "T:(G): New GATEWAY.EXE Found...\r\nT:(G): Renaming New File...\nT:(G): Success\r\n");
}

TEST_F(ProgramUpdateTest, WithEitherUpdateMissingOnlyTheDriverUpdatesGo) {
    const struct {
        const char* present;
        const char* missing;
    } cases[] = {{"_libvarkel.so", "_gateway"}, {"_gateway", "_libvarkel.so"}};
    for (const auto& [present, missing] : cases) {
        PutUpdates();
        fs::remove(Installed(missing));
        fs::create_directories(Installed("DRIVERS/_folder.so"));
        UpdateProgramFiles(console);
        EXPECT_FALSE(fs::exists(Installed("DRIVERS/_kevadrv.so")));
        EXPECT_TRUE(fs::exists(Installed("DRIVERS/_folder.so")));  // folders are left alone
        EXPECT_TRUE(fs::exists(Installed(present)));
        EXPECT_EQ(Get("DRIVERS/kevadrv.so"), Library("old keva"));
        EXPECT_EQ(Get("libvarkel.so"), Library("old core"));
        EXPECT_EQ(Get("gateway"), Program("old gateway"));
        fs::remove(Installed(present));
    }
    EXPECT_TRUE(ErrorLogTexts().empty());
    EXPECT_EQ(console.Text(), "");
}

// Updates are found in a folder anyone may write to: only modules of the expected format go in.
TEST_F(ProgramUpdateTest, AnUpdateThatIsNotAModuleOfItsKindIsNeverInstalled) {
    PutUpdates();
    Put("_gateway", "#!/bin/sh\necho taken over\n");
    UpdateProgramFiles(console);
    EXPECT_EQ(Get("gateway"), Program("old gateway"));
    EXPECT_EQ(Get("libvarkel.so"), Library("old core"));
    EXPECT_FALSE(fs::exists(Installed("DRIVERS/_kevadrv.so")));  // as if the gateway update were missing
    EXPECT_TRUE(console.Shows("C:\\QUILLMONT\\_GATEWAY.EXE is not a valid module: not installed\n"));
    EXPECT_THAT(ErrorLogTexts(), ElementsAre("Update Rejected C:\\QUILLMONT\\_GATEWAY.EXE"));

    console.Clear();
    PutUpdates();
    Put("DRIVERS/_denondrv.so", Program("a program, not a plug-in"));
    UpdateProgramFiles(console);
    EXPECT_EQ(Get("DRIVERS/denondrv.so"), Library("old denon"));
    EXPECT_EQ(Get("DRIVERS/kevadrv.so"), Library("new keva"));
    EXPECT_EQ(Get("gateway"), Program("new gateway"));
    EXPECT_TRUE(console.Shows("C:\\QUILLMONT\\DRIVERS\\_DENONDRV.DLL is not a valid module: not installed\n"));
}

// A failed rename must never leave the controller without its core or gateway.
TEST_F(ProgramUpdateTest, AFailedRenameKeepsTheOldModuleAndTheGatewayStaysWithItsCore) {
    PutUpdates();
    qmtest::ImmutableFile stuck(Installed("_libvarkel.so"));
    if (!stuck.Marked()) GTEST_SKIP() << "this file system cannot make a file immutable";
    UpdateProgramFiles(console);
    EXPECT_EQ(Get("libvarkel.so"), Library("old core"));
    EXPECT_EQ(Get("gateway"), Program("old gateway"));
    EXPECT_EQ(Get("_gateway"), Program("new gateway"));  // kept for the next time
    EXPECT_EQ(Get("DRIVERS/kevadrv.so"), Library("new keva"));
    EXPECT_THAT(ErrorLogTexts(), ElementsAre("Updating KEVADRV.DLL->_KEVADRV.DLL", "New QM_CORE Found", "Rename VARKEL Failed"));
}

TEST_F(ProgramUpdateTest, AFailedDriverRenameKeepsThatDriverAndTheRestGoesOn) {
    PutUpdates();
    Put("DRIVERS/_denondrv.so", Library("new denon"));
    qmtest::ImmutableFile stuck(Installed("DRIVERS/_denondrv.so"));
    if (!stuck.Marked()) GTEST_SKIP() << "this file system cannot make a file immutable";
    UpdateProgramFiles(console);
    EXPECT_EQ(Get("DRIVERS/denondrv.so"), Library("old denon"));
    EXPECT_EQ(Get("DRIVERS/kevadrv.so"), Library("new keva"));
    EXPECT_EQ(Get("libvarkel.so"), Library("new core"));
    EXPECT_EQ(Get("gateway"), Program("new gateway"));
    EXPECT_TRUE(console.Shows("Error Renaming DLL\r\n"));
}

}  // namespace
