#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "drivers/sonydrv/sim/sony7000sim.h"
#include "tests/support/devicewire.h"
#include "tests/support/fakedwyrnelgateway.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/disc.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/runtime/narrowtext.h"

using Simulator = qmtest::Sony7000Simulator;

// A core of its own for each test, in step mode on the fake clock, with sonydrv loaded and the
// Blu-ray changer (device number 2) on a pseudo-terminal with its simulator at the far end, and
// the content-service gateway scripted.
class BlurayTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        wire = std::make_unique<qmtest::DeviceWire>(sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }

    template <typename F>
    auto Sim(F f) {
        auto lock = wire->Lock();
        return f(sim);
    }

    // Builds the house (again: a restart reads what the last core saved), opens the port and
    // waits until the start-up packets are through.
    void Start() {
        ASSERT_TRUE(LoadHouse(QM_SONYDRV, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "components": [ { "name": "Changer", "type": 18017, "address": 2, "serial": { "port": "COM1" } } ] })"));
        changer = dynamic_cast<CDVDPlayer*>(system->ComponentByName("Changer"));
        ASSERT_NE(changer, nullptr);
        system->StartStepping();
        const int before = Packets();
        const int disc = Sim([](auto& s) { return s.currentDisc; });
        ASSERT_TRUE(PassUntil([&] { return Packets() >= before + 4 && changer->m_nCurrentDisc == disc; }));
        Passes(5);
    }

    // Sends what the changer reports unasked. Built under the lock: while the changer answers a
    // packet, its own packets take that packet's category.
    template <typename F>
    bool Report(F build) {
        return wire->Send(Sim(build));
    }

    int Packets() { return Sim([](auto& s) { return static_cast<int>(s.packets.size()); }); }
    int Count(std::uint8_t code) { return Sim([code](auto& s) { return s.Count(code); }); }
    std::string LastPacket() { return Sim([](auto& s) { return s.packets.empty() ? std::string() : s.packets.back(); }); }
    bool Took(int count) { return CommUntil([&] { return Packets() >= count; }); }

    int Traced(const std::string& text) const {
        const std::string log = TraceLog();
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    // The disc of a slot (0-399) in the changer's list, or null.
    CDisc* DiscOfSlot(int slot) {
        for (int i = 0; CDisc* disc = changer->Disc(i); ++i)
            if (disc->m_nNumber == slot) return disc;
        return nullptr;
    }
    int DiscCount() {
        int n = 0;
        while (changer->Disc(n)) ++n;
        return n;
    }

    static std::string Bytes(std::initializer_list<int> bytes) {
        std::string out;
        for (int b : bytes) out.push_back(static_cast<char>(b));
        return out;
    }

    qmtest::Sony7000Simulator sim{2};
    std::unique_ptr<qmtest::DeviceWire> wire;
    qmtest::FakeDwyrnelGateway gateway;
    CDVDPlayer* changer = nullptr;
};
