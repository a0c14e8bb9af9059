#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "common/qmfile.h"
#include "drivers/displayframe/replywaitdisplay.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/system/system.h"

namespace qmtest {

// A core of its own in step mode on the fake clock, with a display plug-in loaded from a house
// file: the display "Display" (of the frame's class Display) on a pseudo-terminal with the display's simulator at the far end.
template <typename Simulator, typename Display = CReplyWaitDisplay>
class DisplayTest : public PluginCoreTest {
protected:
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulator it talks to
    }

    // The display of the type, at the address (its Display ID) when not 0; without a port when
    // onPort is false.
    void Start(const char* plugin, int type, int address = 0, bool onPort = true) {
        wire = std::make_unique<DeviceWire>(sim, DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        const std::string port = onPort ? R"(, "serial": { "port": "COM1" })" : "";
        ASSERT_TRUE(LoadHouse(plugin, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" }, "components": [
            { "name": "Display", "type": )" + std::to_string(type) + R"(, "address": )" + std::to_string(address) + port + " } ] }"));
        display = Component<Display>("Display");
        ASSERT_NE(display, nullptr);
        system->StartStepping();
        system->CommPass();
    }

    template <typename F>
    auto Device(F f) {
        auto lock = wire->Lock();
        return f(sim);
    }
    // The held answers go to the controller.
    void SendHeld() {
        const std::string held = Device([](Simulator& s) { return std::exchange(s.held, {}); });
        wire->Send(held);
    }
    void Feed(const std::string& bytes) {
        display->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    std::string Event(int number) const {
        return "RegisterEvent(" + std::to_string(display->ID()) + ", " + std::to_string(number) + ", 0)";
    }
    // The display's data, saved and read back into it.
    bool SaveAndRead() {
        {
            CQMFile file(u"\\display.dat");
            if (!file.Open(CQMFile::kWrite) || !display->WriteData(&file, CSystem::kDataVersion)) return false;
        }
        CQMFile file(u"\\display.dat");
        return file.Open(CQMFile::kRead) && display->ReadData(&file, CSystem::kDataVersion);
    }

    Simulator sim;
    std::unique_ptr<DeviceWire> wire;
    Display* display = nullptr;
};

}  // namespace qmtest
