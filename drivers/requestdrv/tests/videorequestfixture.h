// A core with a VideoReQuest on the simulated server: its control port on a loopback TCP port,
// its catalogue service on a loopback web server, and a panel client. For a pass of the control
// connection on its own, a loopback socket pair stands in for the server.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/requestdrv/sim/videorequestserver.h"
#include "drivers/requestdrv/videorequest.h"
#include "platform/tcpsocket.h"
#include "tests/support/devicewire.h"
#include "tests/support/discgenres.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {

class VideoRequestFixture : public PluginCoreTest {
protected:
    using Port = VideoRequestControlPort;

    void SetUp() override {
        ASSERT_TRUE(wire.IsOpen());
        ASSERT_TRUE(catalogue.Listening());
        films.Set({{7, "Heat", "Action", "\xFF\xD8 Heat \xFF\xD9"}, {512, "Arrival", "Science Fiction", ""},
                   {9, "Ronin", "Action", "\xFF\xD8 Ronin \xFF\xD9"}});
        CServerHost::AddClient(&panel);
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        if (m_server >= 0) platform::SocketClose(m_server);
        if (m_client >= 0) platform::SocketClose(m_client);
        StopCore();
        CServerHost::RemoveClient(&panel);
    }
    std::string House() const {
        return R"({ "trace": true, "components": [ { "name": "Movies", "type": 18010, "tcp": { "host": "127.0.0.1", "port": )" +
               std::to_string(wire.Port()) + R"( }, "settings": { "CataloguePort": ")" + std::to_string(catalogue.Port()) +
               R"(" } } ] })";
    }
    // The house with its VideoReQuest; its link runs in steps when told.
    bool Load(bool run = true) {
        if (!LoadHouse(QM_REQUESTDRV, House())) return false;
        movie = Component<CVideoRequest>("Movies");
        if (!movie) return false;
        if (run) system->StartStepping();
        return true;
    }
    // The first scan done, its library in place.
    bool Scanned(int scans = 1) {
        return PassUntil([&] { return TraceCount("---- Done Reading VideoRequest DVDs ----") >= scans && !movie->ScanRunning(); });
    }
    // Comm and idle passes until the server has taken that many frames since the mark. A pass
    // that sent a frame waits for the server to take it, so that the server times it as sent;
    // after one that sent none the fake clock moves 50 ms.
    bool Walk(std::size_t frames) {
        for (int i = 0; i < 5000 && Since().size() < frames; ++i) {
            const int queued = movie->NQueuedCommands();
            const std::size_t taken = Frames().size();
            system->CommPass();
            system->IdlePass();
            if (movie->NQueuedCommands() < queued)
                wire.WaitUntil([&] { return control.frames.size() > taken; });
            else
                Advance(50);
        }
        return Since().size() >= frames;
    }
    // Marks the frames the server has taken so far; Since gives those after the mark.
    void Mark() { m_nMark = Frames().size(); }
    std::vector<Port::Frame> Since() {
        const std::vector<Port::Frame> all = Frames();
        return std::vector<Port::Frame>(all.begin() + static_cast<long>(std::min(m_nMark, all.size())), all.end());
    }
    // The key codes of those frames (0x100 + the unit for frames that are not keys).
    static std::vector<int> Keys(const std::vector<Port::Frame>& frames) {
        std::vector<int> keys;
        for (const Port::Frame& frame : frames)
            keys.push_back(frame.bytes[2] == '\x0A' && frame.bytes[3] == 1 ? static_cast<unsigned char>(frame.bytes[11])
                                                                          : 0x100 + static_cast<unsigned char>(frame.bytes[2]));
        return keys;
    }
    // Connected, its start frame taken and the first scan done.
    bool Ready() {
        return PassUntil([&] { return !Frames().empty(); }) && Scanned();
    }
    std::vector<Port::Frame> Frames() {
        auto lock = wire.Lock();
        return control.frames;
    }
    std::vector<std::string> Genres() { return GenreNames(*movie); }

    // The socket pair: the component's end (for ServiceConnection) and the server's.
    bool OpenPair() {
        platform::TcpListener listener;
        if (!listener.Listen(0)) return false;
        m_client = platform::TcpConnect("127.0.0.1", listener.Port(), 2000);
        m_server = listener.Accept(2000);
        return m_client >= 0 && m_server >= 0;
    }
    int ComponentEnd() const { return m_client; }
    // Bytes from the server's end, there to be read before the pass goes on.
    void ServerSends(const std::string& bytes) {
        ASSERT_EQ(platform::SocketSend(m_server, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
        for (int i = 0; i < 2000 && platform::SocketBytesWaiting(m_client) < static_cast<int>(bytes.size()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // What reached the server's end: at least that many bytes, or what came within a few
    // turns when fewer are expected.
    std::string ServerReceived(std::size_t expected = 0) {
        std::string got;
        char bytes[4096];
        for (int i = 0; i < 2000 && (got.size() < expected || (expected == 0 && i < 20)); ++i) {
            for (int n; (n = platform::SocketRecv(m_server, bytes, sizeof bytes)) > 0;) got.append(bytes, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return got;
    }
    // The server closes its end, as a server that restarts.
    void CloseServerEnd() {
        platform::SocketClose(m_server);
        m_server = -1;
    }
    static std::string Bytes(const CVideoRequestCommand& command) {
        return std::string(reinterpret_cast<const char*>(command.bytes), static_cast<std::size_t>(command.length));
    }

    VideoRequestFilms films;
    Port control{films};
    DeviceWire wire{control, DeviceWire::Transport::kTcp, 0};
    VideoRequestCatalogue catalogue{films};
    CServerClient panel{7};
    CVideoRequest* movie = nullptr;

private:
    std::size_t m_nMark = 0;
    int m_client = -1;
    int m_server = -1;
};

}  // namespace qmtest
