// A core in step mode with an iPort on the dock simulator's pseudo-terminal, and a panel client
// that browses through the component as the core's media service hands its requests on.
#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/sonancedrv/iport.h"
#include "drivers/sonancedrv/sim/iportdock.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {

class IPortFixture : public PluginCoreTest {
protected:
    static constexpr std::int16_t kSink = 300;

    void SetUp() override {
        ASSERT_TRUE(wire.IsOpen());
        CServerHost::AddClient(&panel);
        CServerHost::AddClient(&otherPanel);
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
        CServerHost::RemoveClient(&panel);
        CServerHost::RemoveClient(&otherPanel);
    }
    std::string House() const {
        return R"({ "trace": true, "ports": { "COM1": ")" + wire.DevicePath() +
               R"(" }, "components": [ { "name": "iPort", "type": 5017, "serial": { "port": "COM1" } } ] })";
    }
    template <typename F>
    auto Dock(F read) {
        auto lock = wire.Lock();
        return read(dock);
    }
    // The house up and the line open; nothing is sent yet (the dock's hold).
    void Start() {
        ASSERT_TRUE(LoadHouse(QM_SONANCEDRV, House()));
        iport = Component<CIPort>("iPort");
        ASSERT_NE(iport, nullptr);
        system->StartStepping();
        ASSERT_TRUE(PassUntil([&] { return iport->IsConnected(); }));
    }
    // The iPod has reported its name and the hold after it has passed.
    void StartDocked() {
        Start();
        Advance(CIPort::kHoldMs);
        ASSERT_TRUE(PassUntil([&] { return iport->Present(); }));
        Advance(CIPort::kHoldMs);
    }
    // Docked, and the first status refresh has loaded the now-playing window.
    void StartPlaying() {
        StartDocked();
        Advance(CIPort::kReloadMs + 1);
        ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(19); }) >= 1 && iport->NQueued() == 0; }));
    }

    std::vector<int> Numbers() {
        return Dock([](IPortDock& d) {
            std::vector<int> numbers;
            for (const auto& command : d.Commands()) numbers.push_back(command.number);
            return numbers;
        });
    }
    // Bytes from the dock, at once.
    void FromDock(const std::string& bytes) { ASSERT_TRUE(wire.Send(bytes)); }
    std::vector<std::vector<std::uint8_t>> Replies(std::int16_t id, CServerClient& client) {
        std::vector<std::vector<std::uint8_t>> found;
        for (const auto& bytes : client.Received())
            if (reinterpret_cast<const QMT_HEADER*>(bytes.data())->nMessageID == id) found.push_back(bytes);
        return found;
    }
    std::vector<std::vector<std::uint8_t>> Replies(std::int16_t id) { return Replies(id, panel); }
    // Asks for a list and waits for its size to reach the panel: the list, or null.
    std::shared_ptr<CDBQuery> Browse(int type, int first, int second, CServerClient* client = nullptr) {
        client = client ? client : &panel;
        const std::size_t before = Replies(CDBQuery::kListReply, *client).size();
        iport->HandleSortRequest(type, first, second, 0, client, kSink, 0);
        if (!PassUntil([&] { return Replies(CDBQuery::kListReply, *client).size() > before; })) return nullptr;
        return iport->FindQuery(type, first, second);
    }
    static std::vector<std::string> Texts(const CDBQuery& query) {
        std::vector<std::string> texts;
        for (int i = 0; i < query.NData(); ++i) texts.push_back(query.Data(i)->Text());
        return texts;
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (int i = 0; i < iport->NowPlaying().NItems(); ++i) titles.push_back(iport->NowPlaying().Item(i)->title);
        return titles;
    }

    IPortDock dock;
    DeviceWire wire{dock, DeviceWire::Transport::kSerial};
    CServerClient panel{7};
    CServerClient otherPanel{8};
    CIPort* iport = nullptr;
};

}  // namespace qmtest
