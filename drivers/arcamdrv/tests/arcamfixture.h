#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/arcamdrv/arcam.h"
#include "drivers/arcamdrv/arcamAVP700.h"
#include "drivers/arcamdrv/arcamAVP700Tuner.h"
#include "drivers/arcamdrv/arcamDVD.h"
#include "drivers/arcamdrv/sim/arcamav8.h"
#include "drivers/arcamdrv/sim/arcamavp700.h"
#include "drivers/arcamdrv/sim/arcamdv29.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/calllog.h"

// The plug-in loaded by a core of its own in step mode from a house of the three devices, each
// on its own line with its simulator at the other end, and the AVP700's tuner on its "T" input.
class ArcamTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(av8Wire.IsOpen() && avpWire.IsOpen() && dvdWire.IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + av8Wire.DevicePath() + R"(", "COM2": ")" +
                                  avpWire.DevicePath() + R"(", "COM3": ")" + dvdWire.DevicePath() + R"(" },
  "components": [
    { "name": "Lounge", "type": 10008, "serial": { "port": "COM1" } },
    { "name": "Cinema", "type": 10015, "serial": { "port": "COM2" },
      "sources": [ { "name": "TUNER", "component": "Radio" }, { "name": "TAPE" }, { "name": "CD" } ] },
    { "name": "Radio", "type": 11010 },
    { "name": "Player", "type": 18006, "serial": { "port": "COM3" } } ] })";
        ASSERT_TRUE(LoadHouse(QM_ARCAMDRV, house));
        system->StartStepping();
        av8 = Get<CARCAM>("Lounge");
        avp = Get<CArcamAVP700>("Cinema");
        tuner = Get<CArcamAVP700Tuner>("Radio");
        dvd = Get<CArcamDVD>("Player");
        ASSERT_TRUE(av8 && avp && tuner && dvd);
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulators it talks to
    }

    template <typename T>
    T* Get(const char* name) {
        return dynamic_cast<T*>(system->ComponentByName(name));
    }
    // The lines a device took, in order.
    static std::vector<std::string> Lines(qmtest::LineDevice& device, qmtest::DeviceWire& wire) {
        auto lock = wire.Lock();
        return device.Lines();
    }
    std::vector<std::string> Av8Lines() { return Lines(av8Sim, av8Wire); }
    std::vector<std::string> AvpLines() { return Lines(avpSim, avpWire); }
    std::vector<std::string> DvdLines() { return Lines(dvdSim, dvdWire); }
    // The device a test is about: what it took since the test began, and comm passes until it
    // took count more lines and its answers had time to come back.
    void Use(qmtest::LineDevice& device, qmtest::DeviceWire& wire) {
        m_pDevice = &device;
        m_pWire = &wire;
    }
    std::vector<std::string> Sent() {
        const std::vector<std::string> lines = Lines(*m_pDevice, *m_pWire);
        return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(m_nBase), lines.end());
    }
    bool Exchange(std::size_t count) {
        if (!CommUntil([&] { return Sent().size() >= count; })) return false;
        CommQuietly();
        return true;
    }
    // The device's first count lines (the start-up queries of the first idle pass) are answered
    // and read before the test begins.
    void Settle(std::size_t count) {
        system->IdlePass();
        ASSERT_TRUE(Exchange(count));
        system->IdlePass();
        m_nBase = count;
        CCallLog::Clear();
    }
    // A few passes with real pauses, for what must not happen (or has yet to arrive).
    void CommQuietly(bool idle = false) {
        for (int i = 0; i < 30; ++i) {
            system->CommPass();
            if (idle) system->IdlePass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool Logged(const char* name, const CAudioZone* zone, int value) const {
        return CCallLog::Contains(Call(name, zone->ID(), value));
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // Bytes handed to a port as its line would bring them.
    static int Deliver(CDeviceInterface* port, const std::string& bytes) {
        return port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    qmtest::ArcamAv8 av8Sim;
    qmtest::ArcamAvp700 avpSim;
    qmtest::ArcamDv29 dvdSim;
    qmtest::DeviceWire av8Wire{av8Sim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire avpWire{avpSim, qmtest::DeviceWire::Transport::kSerial};
    qmtest::DeviceWire dvdWire{dvdSim, qmtest::DeviceWire::Transport::kSerial};
    CARCAM* av8 = nullptr;
    CArcamAVP700* avp = nullptr;
    CArcamAVP700Tuner* tuner = nullptr;
    CArcamDVD* dvd = nullptr;

private:
    qmtest::LineDevice* m_pDevice = &av8Sim;
    qmtest::DeviceWire* m_pWire = &av8Wire;
    std::size_t m_nBase = 0;
};
