// The gateway program end to end: one instance, the plug-ins of its drivers folder, the house of
// its root folder, and a clean stop on SIGTERM. The program runs as a child of a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/pseudoterminal.h"
#include "tests/support/temproot.h"

namespace {

namespace fs = std::filesystem;

class Gateway : public testing::Test {
protected:
    // The plug-in has to be in place before Start(), since the test expects it to be counted in
    // the trace of the starting program.
    Gateway() {
        fs::create_directories(root.Path() / "drivers");
        fs::copy_file(QM_TEST_PLUGIN, root.Path() / "drivers" / "varkeltest.so");
    }
    // Ends a gateway that a failed assertion left running. The closing true hides the error when
    // no pid file exists or the process is gone.
    ~Gateway() override { Shell("kill -TERM $(cat pid) 2>/dev/null; true"); }

    // Runs in the root folder, so pid and the output files land there. The result is a raw wait
    // status: exit codes need WEXITSTATUS, though 0 still means success.
    int Shell(const std::string& command) const {
        const std::string line = "cd '" + root.Path().string() + "' && export QM_DRIVERS='" +
                                 (root.Path() / "drivers").string() + "' && " + command;
        return std::system(line.c_str());
    }
    // The status is that of echo, so 0 proves that the pid was written, not that the gateway came
    // up; tests wait for the trace instead.
    void Start() { ASSERT_EQ(Shell(std::string("{ '") + QM_GATEWAY + "' >stdout.txt 2>stderr.txt & }; echo $! > pid"), 0); }
    // Signal 0 delivers nothing and just tests whether the process exists.
    bool Running() const { return Shell("kill -0 $(cat pid) 2>/dev/null") == 0; }
    // Gives up after 10000 tries with a pause of 1 ms, so at least 10 seconds plus the time spent
    // in done().
    static bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 10000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool Traced(const std::string& text) const { return root.ReadFile("trace.log").find(text) != std::string::npos; }

    qmtest::TempRoot root;
};

TEST_F(Gateway, RunsTheHouseUntilAskedToStop) {
    platform::PseudoTerminal device;
    ASSERT_TRUE(device.Open());
    root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + device.DevicePath() + R"(" },
      "links": [ { "name": "Bus", "interface": 77, "serial": { "port": "COM1" } } ],
      "components": [ { "name": "Amp", "type": 90001, "link": "Bus" } ] })");
    Start();
    ASSERT_TRUE(WaitFor([&] { return Traced("started: 1 components"); })) << root.ReadFile("trace.log");
    EXPECT_TRUE(Traced("1 plug-ins loaded"));
    // A second gateway finds the mutex taken and leaves with -1.
    EXPECT_EQ(WEXITSTATUS(Shell(std::string("'") + QM_GATEWAY + "' >/dev/null 2>&1")), 255);
    ASSERT_EQ(Shell("kill -TERM $(cat pid)"), 0);
    ASSERT_TRUE(WaitFor([&] { return !Running(); }));
    EXPECT_TRUE(Traced("shutting down"));
    EXPECT_TRUE(fs::exists(root.Path() / "house.dat"));
}

TEST_F(Gateway, ABadHouseFileIsNamedWithItsLine) {
    root.WriteFile("house.json", "{\n \"links\": [ { \"name\": \"Bus\" } ]\n}");
    EXPECT_EQ(WEXITSTATUS(Shell(std::string("'") + QM_GATEWAY + "' >/dev/null 2>stderr.txt")), 1);
    EXPECT_NE(root.ReadFile("stderr.txt").find("house.json: line 2: \"interface\" is missing"), std::string::npos)
        << root.ReadFile("stderr.txt");
}

}  // namespace
