#pragma once
#include <algorithm>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drivers/nilesdrv/sim/gxr2system.h"
#include "tests/support/loopback.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/calllog.h"

// The plug-in loaded by a core of its own in step mode: a GXR2 Ethernet bound to 127.0.0.1 at a
// free port, the simulated system's units on 127.0.0.2 and up at the same port.
class GXR2EthTest : public qmtest::PluginCoreTest {
protected:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr int kSlot = 1;

    void SetUp() override {
        port = qmtest::FreeLoopbackPort();
        sim = std::make_unique<qmtest::GXR2System>(port, 2);
        ASSERT_TRUE(sim->IsOpen());
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
        sim.reset();
    }

    void Load(const std::string& settings = "") {
        const std::string house = R"({ "links": [ ], "components": [ { "name": "GXR2", "type": 10146,
  "settings": { "PrimaryIP": "127.0.0.1", "Port": ")" + std::to_string(port) + "\"" + settings + " } } ] }";
        ASSERT_TRUE(LoadHouse(QM_NILESDRV, house));
        gxr2 = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("GXR2"));
        ASSERT_NE(gxr2, nullptr);
        link = dynamic_cast<CGeneralCommThread*>(gxr2);
        system->StartStepping();
        ASSERT_TRUE(CommUntil([&] { return link->ConnectionState() == CGeneralCommThread::kOnline; }));
    }
    // Loaded, and configured by the first zone status: the system's zones and slots are there.
    void Start(const std::vector<qmtest::GXR2System::Slot>& slots = {}) {
        {
            auto lock = sim->Lock();
            sim->slots = slots;
        }
        Load();
        sim->SendZoneStatus(1, {});
        ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("BroadcastConfigUpdate(0"); }));
        ASSERT_EQ(gxr2->NZones(), 12) << "the configuration query went unanswered";
    }
    // What the units received since the mark, with that CMD, in the order the controller sent it
    // (by transaction id): datagrams to different units may arrive in either order.
    std::vector<qmtest::GXR2System::Datagram> Sent(std::uint8_t cmd, std::size_t mark = 0) {
        std::vector<qmtest::GXR2System::Datagram> found;
        const auto all = sim->Received();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].Cmd() == cmd) found.push_back(all[i]);
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return Tid(a) < Tid(b); });
        return found;
    }
    static std::uint8_t Tid(const qmtest::GXR2System::Datagram& datagram) {
        return datagram.bytes.size() > 1 ? datagram.bytes[1] : 0;
    }
    std::size_t Mark() { return sim->Received().size(); }
    bool SentNow(std::uint8_t cmd, std::size_t mark, std::size_t n = 1) {
        return PassUntil([&] { return Sent(cmd, mark).size() >= n; });
    }
    CAudioKeypad* Keypad(int slot = kSlot) {
        for (CSystemComponent* c : system->Components())
            if (auto* keypad = dynamic_cast<CAudioKeypad*>(c); keypad && c->Name() == CQMString(SlotName(slot).c_str()))
                return keypad;
        return nullptr;
    }
    static std::string SlotName(int slot) { return "Source " + std::to_string(slot); }
    static qmtest::GXR2System::Slot Slot(int slot, std::uint8_t type) {
        return {slot, 1, type, SlotName(slot), 0, 0};
    }

    std::uint16_t port = 0;
    std::unique_ptr<qmtest::GXR2System> sim;
    CAudioZoneCtlr* gxr2 = nullptr;
    CGeneralCommThread* link = nullptr;
};
