// A core with the series-1 link on the simulated server, a zone on it when the test asks, and the
// share's scans on the core's scan thread.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/imergedrv/audioshareimerge.h"
#include "drivers/imergedrv/imerges2000.h"
#include "drivers/imergedrv/imergetrack.h"
#include "drivers/imergedrv/imergexiva1interface.h"
#include "drivers/imergedrv/sim/xiva1server.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/narrowtext.h"

namespace qmtest {

class XiVA1Fixture : public PluginCoreTest {
protected:
    void SetUp() override { ASSERT_TRUE(wire.IsOpen()); }
    void TearDown() override {
        Finish();
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }
    // The link, and a zone of that Device ID on it (0: none).
    bool Load(int zoneAddress = 0) {
        std::string house = R"({ "trace": true, "links": [ { "name": "Tomra", "interface": 50, "tcp": { "host": "127.0.0.1", "port": )" +
                            std::to_string(wire.Port()) + " } } ]";
        if (zoneAddress)
            house += R"(, "components": [ { "name": "Zone", "type": 5012, "link": "Tomra", "address": )" + std::to_string(zoneAddress) +
                     " } ]";
        if (!LoadHouse(QM_IMERGEDRV, house + " }")) return false;
        system->StartStepping();
        link = dynamic_cast<CImergeXiVA1InterfaceTCP*>(system->LinkByName("Tomra"));
        zone = Component<CImergeS2000>("Zone");
        return link != nullptr;
    }
    template <typename F>
    auto Server(F read) {
        auto lock = wire.Lock();
        return read();
    }
    int Count(const std::string& prefix) {
        return Server([&] { return server.Count(prefix); });
    }
    std::vector<std::string> Bodies(const std::string& prefix = "") {
        return Server([&] { return server.Bodies(prefix); });
    }
    // The bodies of the requests to the zone, from the index on.
    std::vector<std::string> ZoneRequests(std::size_t from = 0) {
        return Server([&] { return ZoneBodies(server.requests, 1, from); });
    }
    std::size_t NRequests() {
        return Server([&] { return server.requests.size(); });
    }
    CAudioShareImerge* Share() { return dynamic_cast<CAudioShareImerge*>(CAudioServer::Instance()->ShareByID(link->ShareID())); }
    // The share's n-th scan has ended with that result; the clock moves on meanwhile, past the
    // silence that ends the playlists' phase.
    bool Scanned(int n = 1, int result = 1) {
        return ClockUntil([&] {
            return link->ShareID() > 0 &&
                   CCallLog::Count("ScanShare(" + std::to_string(link->ShareID()) + ") done " + std::to_string(result)) >= n;
        }) && Settled();
    }
    // Everything queued sent and acknowledged.
    bool Settled() { return PassUntil([&] { return link->NQueued() == 0 && link->OutstandingLetter() == 0; }); }
    // Connected, powered and its queue sent.
    bool Started() { return PassUntil([&] { return link->IsPoweredOn() && link->NQueued() == 0; }); }
    // Work that blocks on the link's answers, on a core thread of its own while the test passes.
    void Start(std::function<void()> work) {
        Finish();
        m_done = false;
        m_thread = std::thread([this, work] {
            work();
            m_done = true;
        });
    }
    bool Done(std::uint32_t step = 0) {
        if (!ClockUntil([&] { return m_done.load(); }, step)) return false;
        m_thread.join();
        return true;
    }
    void Finish() {
        if (!m_thread.joinable()) return;
        while (!m_done) {
            Advance(1000);
            system->CommPass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_thread.join();
    }
    // The house library's track of that server id as the play list's only entry, started as the
    // core starts it.
    bool Play(const std::string& trackId) {
        int artist = -1, album = -1, track = -1;
        if (!CAudioShareImerge::FindTrackByPath(CQMString(trackId.c_str()), *CAudioServer::Instance(), artist, album, track))
            return false;
        zone->MP3Source().RemoveAll(false);
        zone->MP3Source().AppendItem(artist, album, track);
        Start([this] { zone->MP3Source().ChangeToTrack(0); });
        return true;
    }
    // The zone's report, as its player sends it.
    static std::string Report(const std::string& items, int fromZone = 1) {
        return XiVA2Server::Frame("$UPDATE$" + items, '0', "qm", "Z0" + std::to_string(fromZone));
    }

    XiVA1Server server;
    DeviceWire wire{server, DeviceWire::Transport::kTcp, 0};
    CImergeXiVA1InterfaceTCP* link = nullptr;
    CImergeS2000* zone = nullptr;

private:
    std::thread m_thread;
    std::atomic<bool> m_done{false};
};

}  // namespace qmtest
