#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/bkdrv/sim/avrsimulator.h"
#include "drivers/bkdrv/sim/ct610simulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

namespace bktest {

// A CK1.2 page file as the keypads' setup tool writes it: device, page, page-name and button
// markers at their places, zeros between them.
class PageFile {
public:
    PageFile& Device(int id) { return Put({0x11, 0x10, 0x70, 0x00, static_cast<std::uint8_t>(id)}, 8); }
    PageFile& Page(int k) { return Put({0x12, 0x00, 0x70, 0x00, static_cast<std::uint8_t>(k)}, 8); }
    PageFile& PageName(const std::string& name) {
        Put({0x16, 0x00, 0x70}, 12);
        return Text(name, 4);
    }
    PageFile& Button(int n, const std::string& text) {
        Put({0x13, 0x00, 0x40, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(n)}, 48);
        return Text(text, 4);
    }
    PageFile& Text(const std::string& text, std::size_t zeros) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.insert(bytes.end(), zeros, 0);
        return *this;
    }
    std::string Bytes() const { return std::string(bytes.begin(), bytes.end()) + std::string(16, '\0'); }

    std::vector<std::uint8_t> bytes;

private:
    // The marker's bytes padded with zeros to the span it takes.
    PageFile& Put(std::vector<std::uint8_t> marker, std::size_t span) {
        marker.resize(span, 0);
        bytes.insert(bytes.end(), marker.begin(), marker.end());
        return *this;
    }
};

// The page file of the tests: MAIN with the devices' names on page 0, device 3 ("SAT") with two
// pages, and the favourites.
inline PageFile HousePages() {
    PageFile file;
    file.Device(20).Page(0).Button(1, "DVD").Button(2, "CD").Button(3, "TUNER").Button(4, "SAT");
    file.Page(1).Button(1, "LIGHTS");
    file.Device(3).Page(0).Button(1, "Play").Button(2, "Stop").PageName("Page 2").Button(1, "Guide");
    file.Device(21).Page(0).Button(1, "Jazz");
    return file;
}

// A core of its own for each test, in step mode on the fake clock, with bkdrv loaded from a house
// file and the DIP link on a simulator's pseudo-terminal; what every test of the link needs.
class DIPTest : public qmtest::PluginCoreTest {
protected:
    using Texts = std::vector<std::string>;

    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }

    // The house: the link on the device and the components' entries.
    static std::string House(const std::string& device, const std::string& components) {
        return R"({ "ports": { "COM1": ")" + device + R"(" },
  "links": [ { "name": "DIP", "interface": 11, "serial": { "port": "COM1" } } ],
  "components": [ )" + components + " ] }";
    }
    bool Load(const std::string& device, const std::string& components) {
        if (!LoadHouse(QM_BKDRV, House(device, components))) return false;
        link = system->LinkByName("DIP");
        system->StartStepping();
        return link != nullptr;
    }

    // Passes with real pauses, for what must not happen (or what is still on the line).
    void Quiet() {
        for (int i = 0; i < 40; ++i) {
            system->CommPass();
            system->IdlePass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    template <typename Device>
    bool SentTo(const Device& device, const std::string& message) {
        return PassUntil([&] { return device.Count(message) > 0; });
    }
    int Deliver(const std::string& bytes) {
        return link->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    CDeviceInterface* link = nullptr;
};

// The CT610 house: a CT610 with its internal tuner on the tuner input and the CK1.2 keypad on
// input 9, whose page file is in the root.
class BKTest : public DIPTest {
protected:
    static constexpr const char* kComponents = R"({ "name": "Tuner", "type": 11003 }, { "name": "Keypad", "type": 13000 },
    { "name": "CT", "type": 10002, "link": "DIP",
      "sources": [ { "name": "FM/AM Internal Tuner", "component": "Tuner" }, { "name": "IN 1" },
                   { "name": "IN 2" }, { "name": "IN 9", "component": "Keypad" } ] })";

    // Builds the house and runs the zone sync and the set-up against the simulator.
    void Start() {
        ASSERT_TRUE(sim.IsOpen());
        root.WriteFile("FILES/B&K/FJ40Config.mxf", HousePages().Bytes());
        ASSERT_TRUE(Load(sim.DevicePath(), kComponents));
        ct = Component<CAudioZoneCtlr>("CT");
        tuner = Component<CAudioTuner>("Tuner");
        ASSERT_TRUE(ct && tuner);
        ASSERT_TRUE(PassUntil([&] { return sim.Count("(0,G,Z03,13;)") > 0 && ct->Zone(2)->Name() == "Patio"; }));
        Advance(8001);
        ASSERT_TRUE(Sent("(0,G,S,ED,EE,EF,F0,F1,F2,F3,F4,F5,F6,F7,F8;)"));
        Quiet();
    }
    bool Sent(const std::string& message) { return SentTo(sim, message); }
    std::size_t Taken() const { return sim.Messages().size(); }
    Texts TakenAfter(std::size_t count) const {
        const Texts all = sim.Messages();
        return count < all.size() ? Texts(all.begin() + static_cast<std::ptrdiff_t>(count), all.end()) : Texts{};
    }

    qmtest::Ct610Simulator sim;
    CAudioZoneCtlr* ct = nullptr;
    CAudioTuner* tuner = nullptr;
};

}  // namespace bktest
