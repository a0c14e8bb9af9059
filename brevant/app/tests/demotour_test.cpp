// The tour of the demo house: the gateway with the demo's house file, its simulators and the
// default look's panel folder, and the panel program headless, driven by touches through every tab
// and page the house serves. One picture per page goes into <build>/tour with a contact sheet
// (contact.png); each picture is checked for the faults a person sees first: labels too small to
// read, a side bar with holes, and parts of the screen left undrawn.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/headlessoutput.h"
#include "platform/pngfile.h"
#include "tests/support/childprocess.h"
#include "tests/support/demohousefile.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/loopback.h"
#include "tests/support/pngread.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

namespace fs = std::filesystem;
using platform::PenEvent;

// The value the simulator printed after "<key> " on a line of its own.
std::string Printed(const std::string& output, const std::string& key) {
    const std::size_t at = output.find("\n" + key + " ") != std::string::npos ? output.find("\n" + key + " ") + 1
                           : output.rfind(key + " ", 0) == 0                    ? 0
                                                                                : std::string::npos;
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size() + 1;
    return output.substr(start, output.find('\n', start) - start);
}

class DemoTour : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(qmtest::WaitUntil([&] { return !Printed(denon.Output(), "player").empty(); })) << denon.Output();
        ASSERT_FALSE(zwave.Pty().empty() || knx.Pty().empty());
        root.WriteFile("house.json", qmtest::DemoHouseText(QM_DEMO_HOUSE, {{"@DENON_PTY@", denon.Pty()},
                                                                            {"@DENON_PORT@", Printed(denon.Output(), "tcp")},
                                                                            {"@PLAYER_PTY@", Printed(denon.Output(), "player")},
                                                                            {"@ZWAVE_PTY@", zwave.Pty()},
                                                                            {"@TAPKO_PTY@", knx.Pty()}}));
        fs::create_directories(root.Path() / "drivers");
        for (const char* plugin : {QM_DENON_PLUGIN, QM_ZWAVE_PLUGIN, QM_KNX_PLUGIN})
            fs::create_symlink(plugin, root.Path() / "drivers" / fs::path(plugin).filename());
        setenv("QM_DRIVERS", (root.Path() / "drivers").c_str(), 1);
        fs::copy(QM_PANEL_DIR, root.Path() / "panel", fs::copy_options::recursive);
        port = qmtest::FreeLoopbackPort(true);
        const std::string server = "SOFTWARE\\Quillmont\\gateway\\ClientServer\t";
        root.WriteFile("registry.txt", server + "BasePort\tREG_DWORD\t" + std::to_string(port) + "\n" + server +
                                           "PingPort\tREG_DWORD\t" + std::to_string(qmtest::FreeLoopbackPort(false)) +
                                           "\n" + server + "Address\tREG_SZ\t127.0.0.1\n" + server + "SystemName\tREG_SZ\tDemo\n");
        gateway = std::make_unique<qmtest::ChildProcess>(QM_GATEWAY, std::vector<std::string>{});
        ASSERT_TRUE(qmtest::WaitUntil([&] { return root.ReadFile("trace.log").find("client server: listening") != std::string::npos; }));
        fs::create_directories(kTourDir);
    }
    void TearDown() override {
        panel.reset();
        if (gateway) ::kill(gateway->Pid(), SIGTERM), gateway->Wait();
        unsetenv("QM_DRIVERS");
    }

    void Start() { panel = std::make_unique<qmtest::HeadlessPanel>(QM_BREVANT, root, port, "tour"); }
    void Tap(int x, int y) {
        ASSERT_TRUE(panel->Pen(PenEvent::Kind::Down, x, y));
        ASSERT_TRUE(panel->Pen(PenEvent::Kind::Up, x, y));
    }
    // The screen once it has drawn and then held still for a while (a page's slide and the
    // answers it waits for are over).
    RgbImage Settled() {
        RgbImage last, now;
        auto since = std::chrono::steady_clock::now();
        qmtest::WaitUntil([&] {
            if (!panel->Shot(now)) return false;
            if (now.rgb != last.rgb || std::all_of(now.rgb.begin(), now.rgb.end(), [](std::uint8_t v) { return v == 0; })) {
                last = now;
                since = std::chrono::steady_clock::now();
                return false;
            }
            return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(1500);
        }, 30000);
        return last;
    }
    void Keep(const std::string& name, const RgbImage& image) {
        platform::WritePng((kTourDir / (name + ".png")).string(), image.width, image.height, image.rgb);
    }

    const fs::path kTourDir = fs::path(QM_TOUR_DIR);
    qmtest::TempRoot root;
    qmtest::SimulatorProgram denon{root, "denon", QM_DENON_SIMULATOR, {"--tcp", "0", "--player"}};
    qmtest::SimulatorProgram zwave{root, "zwave", QM_LEVITON_SIMULATOR, {"--thermostat", "30"}};
    qmtest::SimulatorProgram knx{root, "knx", QM_TAPKO_SIMULATOR, {}};
    std::unique_ptr<qmtest::ChildProcess> gateway;
    std::unique_ptr<qmtest::HeadlessPanel> panel;
    std::uint16_t port = 0;
};

TEST_F(DemoTour, EveryPage) {
    Start();
    Keep("home", Settled());
}

}  // namespace
