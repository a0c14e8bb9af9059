#include "tessel/osimagestep.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "common/qmregistry.h"
#include "tessel/osversion.h"
#include "tessel/tests/osimagepeer.h"
#include "tessel/tests/tesselfixture.h"

namespace tesseltest {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The panel's OS image step against the fake controller, with the stub updater as the program
// the controller serves. The fake clock makes the updater's polling and the back-off immediate.
class OsImageStepTest : public TesselTest {
protected:
    void SetUp() override {
        TesselTest::SetUp();
        std::filesystem::create_directories(root.Path() / "NANDFLASH");
        state.firstConnection = 0;
        // The stub ends at once in real time; any fake time-out could pass before it did.
        CQMRegistry(CQMString("ProgramDefaults")).WriteInt(CQMString("OSUpdaterTimeoutMinutes"), 70000);
        // The panel program's version check after the step learns nothing and loads nothing.
        controller.OnRequest(8128, [](const qmtest::WireRecord& request) {
            return std::vector<qmtest::WireRecord>{{request.senderId, 8129, {}}};
        });
    }

    void InstalledVersion(const std::string& version) {
        root.WriteFile("windows/version.txt", "Build 12\r\nQuillmont SDK Version: " + version + "\r\n");
    }
    void ServeImage(const std::string& image) { ServeOsImage(controller, image); }
    void ServeUpdater(std::vector<std::uint8_t> bytes) { ServeOsUpdater(controller, std::move(bytes)); }
    void StubUpdaterDoes(const std::string& what) { root.WriteFile("stubupdater.txt", what); }
    // The stub's starts: its process id and how many arguments it had.
    std::vector<std::pair<int, int>> UpdaterStarts() const {
        std::ifstream in(root.Path() / "stubupdater-starts.txt");
        std::vector<std::pair<int, int>> starts;
        for (int pid = 0, arguments = 0; in >> pid >> arguments;) starts.emplace_back(pid, arguments);
        return starts;
    }
    std::vector<std::string> LogSince(std::size_t from) const {
        const auto log = Log();
        return {log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end()};
    }

};

TEST_F(OsImageStepTest, VersionCheckLogsTheFileAndComparesPackedVersions) {
    const struct {
        const char* file;  // nullptr: none
        bool older;
        std::vector<std::string> lines;
    } cases[] = {
        {nullptr, false, {"ERROR: version.txt not found"}},
        {"Build 12\r\nQuillmont SDK Version:   6.0.9\r\n", true,
         {"Build 12", "Quillmont SDK Version:   6.0.9", "OS Version Mismatch: Have 6.0.9 Want 6.0.10"}},
        {"Quillmont SDK Version: 6.0.10", false, {"Quillmont SDK Version: 6.0.10", "OS Version OK"}},
        {"Quillmont SDK Version: 7.0.0\n", false, {"Quillmont SDK Version: 7.0.0", "OS Version OK"}},
        {"Build 12\n", true, {"Build 12", "OS Version Mismatch: Have  Want 6.0.10"}},
        {"", true, {"OS Version Mismatch: Have  Want 6.0.10"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(root.Path() / "windows" / "version.txt");
        if (c.file) root.WriteFile("windows/version.txt", c.file);
        const std::size_t before = Log().size();
        EXPECT_EQ(CheckOsVersion(), c.older) << (c.file ? c.file : "(none)");
        EXPECT_EQ(LogSince(before), c.lines) << (c.file ? c.file : "(none)");
    }
    // A very long line, or binary bytes without a line end, are status lines like any other.
    for (const std::string& file : {"Quillmont SDK Version: 6.0." + std::string(20000, '9'), std::string("\x00\xff:\x01\x80", 5)}) {
        root.WriteFile("windows/version.txt", file);
        const std::size_t before = Log().size();
        CheckOsVersion();
        EXPECT_EQ(LogSince(before).size(), 2u);
    }
    root.WriteFile("windows/version.txt", std::string((1 << 20) + 1, 'x'));  // no version file is this large
    EXPECT_FALSE(CheckOsVersion());
    EXPECT_TRUE(Logged("ERROR: Can't Read version.txt"));
}

TEST_F(OsImageStepTest, ImageAndUpdaterArriveWithTheirRequests) {
    ServeImage("the new image");
    ServeUpdater(FileBytes(QM_STUB_UPDATER));
    const std::size_t before = Log().size();
    EXPECT_TRUE(DownloadOsImage());  // the request carried its four items
    EXPECT_EQ(root.ReadFile("NANDFLASH/NK.BIN"), "the new image");
    EXPECT_TRUE(DownloadOsUpdater());
    qmtest::WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(kMsgGetOsUpdater, &request));
    EXPECT_EQ(qmtest::Int32s(request), (std::vector<std::int32_t>{2, 12, 369}));
    EXPECT_EQ(FileBytes(root.Path() / "updater"), FileBytes(QM_STUB_UPDATER));
    EXPECT_EQ(LogSince(before), (std::vector<std::string>{"Downloading NK.BIN", "Download Sucess", "Downloading OS Updater",
                                                          "Download Success"}));
}

// An answer whose size is wrong, or an updater that is no program of this machine, fails its
// download and leaves the earlier file in place.
TEST_F(OsImageStepTest, AFailedDownloadKeepsTheEarlierFile) {
    root.WriteFile("NANDFLASH/NK.BIN", "the earlier image");
    controller.OnRequest(kMsgGetOsImage, [](const qmtest::WireRecord& request) {
        qmtest::WireRecord answer{request.senderId, 8131, {}};
        qmtest::AppendInt32(answer.data, 100);  // announces more than it carries
        qmtest::AppendInt32(answer.data, 0x64636261);
        return std::vector<qmtest::WireRecord>{answer};
    });
    EXPECT_FALSE(DownloadOsImage());
    EXPECT_TRUE(Logged("ERROR: Could not Download NK.BIN"));
    EXPECT_EQ(root.ReadFile("NANDFLASH/NK.BIN"), "the earlier image");

    std::filesystem::copy_file(QM_STUB_UPDATER, root.Path() / "updater");
    ServeUpdater(Bytes("#!/bin/sh\necho no program of this machine\n"));
    EXPECT_FALSE(DownloadOsUpdater());
    EXPECT_TRUE(Logged("ERROR: Could not OS Updater"));
    EXPECT_EQ(FileBytes(root.Path() / "updater"), FileBytes(QM_STUB_UPDATER));
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "_updater"));
}

TEST_F(OsImageStepTest, TheUpdaterRunsWithoutArgumentsUntilItEnds) {
    EXPECT_FALSE(RunOsUpdater(OsUpdaterTimeoutMs()));  // none to start
    std::filesystem::copy_file(QM_STUB_UPDATER, root.Path() / "updater");
    StubUpdaterDoes("exit 7");
    const std::size_t before = Log().size();
    EXPECT_TRUE(RunOsUpdater(OsUpdaterTimeoutMs()));
    ASSERT_EQ(UpdaterStarts().size(), 1u);
    EXPECT_EQ(UpdaterStarts()[0].second, 0);
    EXPECT_TRUE(LogSince(before).empty());
}

// Fake time that stands still until the stub updater runs, so that the time-out ends a stub that
// really hangs and not one still starting.
class ClockOfTheStartedStub : public platform::FakeClock {
public:
    explicit ClockOfTheStartedStub(std::filesystem::path starts) : m_starts(std::move(starts)) {}
    void Sleep(std::uint32_t ms) override {
        if (std::filesystem::exists(m_starts))
            Advance(ms);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    std::filesystem::path m_starts;
};

TEST_F(OsImageStepTest, AHungUpdaterIsEndedAfterTheTimeOut) {
    CQMRegistry(CQMString("ProgramDefaults")).WriteInt(CQMString("OSUpdaterTimeoutMinutes"), 0);  // the default
    std::filesystem::copy_file(QM_STUB_UPDATER, root.Path() / "updater");
    StubUpdaterDoes("hang");
    ClockOfTheStartedStub stubClock(root.Path() / "stubupdater-starts.txt");
    const std::uint32_t startedAt = platform::TickCount();
    EXPECT_TRUE(RunOsUpdater(OsUpdaterTimeoutMs()));
    EXPECT_GE(platform::TickCount() - startedAt, 15u * 60000);
    EXPECT_TRUE(Logged("ERROR: OS Updater still running after 15 minutes: stopped"));
    ASSERT_EQ(UpdaterStarts().size(), 1u);
    EXPECT_NE(::kill(UpdaterStarts()[0].first, 0), 0);  // gone
}

// One pass: the step before the panel program's version check, each sub-step after the one
// before succeeded.
TEST_F(OsImageStepTest, AnOlderImageIsFetchedAndTheUpdaterRunBeforeTheVersionCheck) {
    state.build = &kPxa310InWallPanel;
    InstalledVersion("6.0.9");
    ServeImage("the new image");
    ServeUpdater(FileBytes(QM_STUB_UPDATER));
    StubUpdaterDoes("exit 0");
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(UpdaterStarts().size(), 1u);
    std::vector<std::int16_t> order;
    for (const auto& record : controller.Received())
        if (record.messageId == kMsgGetOsImage || record.messageId == kMsgGetOsUpdater || record.messageId == 8128)
            order.push_back(record.messageId);
    EXPECT_EQ(order, (std::vector<std::int16_t>{kMsgGetOsImage, kMsgGetOsUpdater, 8128}));
    EXPECT_TRUE(Logged("Getting Version Info..."));
}

TEST_F(OsImageStepTest, NothingIsFetchedForACurrentImageOrByTheX86Build) {
    for (const auto& [build, version] : {std::pair{&kPxa310InWallPanel, "6.0.10"}, std::pair{&kX86InWallPanel, "6.0.9"}}) {
        state.build = build;
        InstalledVersion(version);
        ASSERT_TRUE(loop.Pass());
    }
    EXPECT_EQ(Requests(kMsgGetOsImage), 0);
    EXPECT_EQ(Requests(8128), 2);
    state.build = &kPxa310InWallPanel;
    CTesselWnd::Live()->VersionText();
    EXPECT_EQ(Strings({CTesselWnd::Live()->Rows().back().second}), (std::vector<std::string>{"ARM PXA310 In-Wall Panel"}));
}

TEST_F(OsImageStepTest, AFailedImageDownloadEndsTheStepForThePass) {
    state.build = &kPxa310InWallPanel;
    InstalledVersion("6.0.9");
    controller.OnRequest(kMsgGetOsImage, [](const qmtest::WireRecord& request) {
        return std::vector<qmtest::WireRecord>{{request.senderId, 8131, {}}};  // no size
    });
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(Requests(kMsgGetOsUpdater), 0);
    EXPECT_TRUE(UpdaterStarts().empty());
    EXPECT_EQ(Requests(8128), 1);
}

// The updater that ends without restarting the panel is run again only after the back-off, and
// not at all after its third run.
TEST_F(OsImageStepTest, AnUpdaterThatEndsIsRunAgainAfterABackOffAtMostThreeTimes) {
    state.build = &kPxa310InWallPanel;
    InstalledVersion("6.0.9");
    ServeImage("the new image");
    ServeUpdater(FileBytes(QM_STUB_UPDATER));
    StubUpdaterDoes("exit 0");
    ASSERT_TRUE(loop.Pass());
    ASSERT_EQ(UpdaterStarts().size(), 1u);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(Requests(kMsgGetOsImage), 1);
    clock.Advance(DownloadBackoff::kFirstWaitMs);
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(UpdaterStarts().size(), 2u);
    clock.Advance(DownloadBackoff::kFirstWaitMs);
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(UpdaterStarts().size(), 2u);  // the wait doubled
    clock.Advance(DownloadBackoff::kFirstWaitMs);
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(UpdaterStarts().size(), 3u);
    EXPECT_TRUE(Logged("ERROR: OS Updater ran 3 times without a restart: no more tries for 6.0.10"));
    clock.Advance(DownloadBackoff::kLongestWaitMs);
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(UpdaterStarts().size(), 3u);
    EXPECT_EQ(Requests(kMsgGetOsImage), 3);
}

}  // namespace
}  // namespace tesseltest
