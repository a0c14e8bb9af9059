// The update of the program files under every fault of the disk layer: each module is always its
// old or its new self, a failed step is reported, and the next update finishes what is left,
// also when the monitor stopped half way.
#include <gtest/gtest.h>

#include <filesystem>

#include "monitor/programupdate.h"
#include "monitor/tests/errorlogreader.h"
#include "monitor/tests/installfixture.h"
#include "monitor/tests/recordingconsole.h"
#include "tests/support/diskfaultrun.h"

namespace {

namespace fs = std::filesystem;

struct ProgramUpdateFaults : InstallFixture {
    // Each module with its update; "denon" has none.
    const std::vector<std::pair<std::string, std::string>> modules = {
        {"libvarkel.so", "core"}, {"gateway", "gateway"}, {"DRIVERS/kevadrv.so", "keva"}, {"DRIVERS/denondrv.so", "denon"}};

    static bool IsProgram(const std::string& name) { return name == "gateway"; }
    std::string Module(const std::string& name, const std::string& tag) const {
        return IsProgram(name) ? Program(tag) : Library(tag);
    }
    static std::string UpdateOf(const std::string& name) {
        const fs::path path(name);
        std::string update = "_";
        update += path.filename().string();
        return (path.parent_path() / update).string();
    }

    void Prepare() const {
        fs::remove(Installed("UPDATE.RUN"));
        fs::remove(Installed("ERRORS.LOG"));
        for (const auto& [name, tag] : modules) {
            Put(name, Module(name, "old " + tag));
            if (tag != "denon") Put(UpdateOf(name), Module(name, "new " + tag));
        }
    }

    // Reported success: no error on the console and none in the error log.
    bool Attempt() const {
        fs::remove(Installed("ERRORS.LOG"));
        CRecordingConsole console;
        UpdateProgramFiles(console);
        for (const std::string& text : ErrorLogTexts())
            if (text.find("Failed") != std::string::npos) return false;
        return !console.Shows("Error");
    }

    // New once every update is in and nothing of the update is left; broken when any module is
    // neither its old nor its new self.
    qmtest::Stored Stored() const {
        bool allNew = !fs::exists(Installed("UPDATE.RUN"));
        for (const auto& [name, tag] : modules) {
            const std::string now = Get(name);
            const bool updated = tag != "denon" && now == Module(name, "new " + tag);
            if (!updated && now != Module(name, "old " + tag)) return qmtest::Stored::Broken;
            allNew = allNew && (tag == "denon" || (updated && !fs::exists(Installed(UpdateOf(name)))));
        }
        return allNew ? qmtest::Stored::New : qmtest::Stored::Old;
    }
};

TEST_F(ProgramUpdateFaults, EveryModuleSurvivesEveryFailingStepAndTheNextUpdateFinishes) {
    qmtest::DiskFaultRun run([&] { Prepare(); }, [&] { return Attempt(); }, [&] { return Stored(); });
    run.Run();
}

// The gateway's rename fails after the core went in: the next pass, with only the gateway
// update left, installs it rather than dropping it.
TEST_F(ProgramUpdateFaults, AnUpdateCutShortIsFinishedWithWhatIsLeft) {
    Prepare();
    platform::PlanDiskFault(platform::DiskStep::Rename, 3);  // keva, core, then the gateway
    EXPECT_FALSE(Attempt());
    platform::ClearDiskFaults();
    EXPECT_EQ(Get("libvarkel.so"), Library("new core"));
    EXPECT_EQ(Get("gateway"), Program("old gateway"));
    EXPECT_TRUE(fs::exists(Installed("UPDATE.RUN")));
    EXPECT_TRUE(Attempt());
    EXPECT_EQ(Get("gateway"), Program("new gateway"));
    EXPECT_EQ(Stored(), qmtest::Stored::New);
}

}  // namespace
