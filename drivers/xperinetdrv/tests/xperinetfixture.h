// A core with Xperinet links on the simulated device: its text port on a loopback TCP port, its
// web server on a loopback web server, audio players on the link as the house file attaches them.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "drivers/xperinetdrv/sim/xperinetdevice.h"
#include "drivers/xperinetdrv/xperinetaudio.h"
#include "drivers/xperinetdrv/xperinetdvd.h"
#include "drivers/xperinetdrv/xperinetinterface.h"
#include "drivers/xperinetdrv/xperinettrack.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/narrowtext.h"
#include "tests/support/plugincoretest.h"

namespace qmtest {

class XperinetFixture : public PluginCoreTest {
protected:
    static constexpr const char* kPassword = "zq";

    void SetUp() override {
        ASSERT_TRUE(wire.IsOpen());
        ASSERT_TRUE(web.http.Listening());
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }
    // The link (29 server, 30 client) with players of those Device IDs, and a movie player of
    // its own Device ID when there is one.
    std::string House(int interface, const std::vector<int>& units, int movieUnit = 0) {
        std::string house = R"({ "trace": true, "links": [ { "name": "Xperinet", "interface": )" + std::to_string(interface) +
                            R"(, "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(wire.Port()) +
                            R"( }, "settings": { "WebPort": ")" + std::to_string(web.http.Port()) +
                            R"(", "Password": ")" + kPassword + R"(" } } ], "components": [ )";
        for (std::size_t i = 0; i < units.size(); ++i)
            house += (i ? ", " : "") + std::string(R"({ "name": "Player)") + std::to_string(i + 1) +
                     R"(", "type": 5015, "link": "Xperinet", "address": )" + std::to_string(units[i]) + " }";
        if (movieUnit)
            house += std::string(units.empty() ? "" : ", ") + R"({ "name": "Movies", "type": 18011, "link": "Xperinet", "address": )" +
                     std::to_string(movieUnit) + " }";
        return house + " ] }";
    }
    bool Load(int interface = CXperinetInterface::kServerId, const std::vector<int>& units = {1}, int movieUnit = 0) {
        if (!LoadHouse(QM_XPERINETDRV, House(interface, units, movieUnit))) return false;
        std::set<int> distinct(units.begin(), units.end());
        if (movieUnit) distinct.insert(movieUnit);
        m_nUnits = static_cast<int>(distinct.size());
        link = dynamic_cast<CXperinetInterface*>(system->LinkByName("Xperinet"));
        player = Component<CXperinetAudio>("Player1");
        movies = Component<CXperinetDVD>("Movies");
        if (!link) return false;
        system->StartStepping();
        return true;
    }
    template <typename F>
    auto Device(F read) {
        auto lock = wire.Lock();
        return read();
    }
    bool LoggedIn() {
        return CommUntil([&] { return link->IsLoggedIn() != 0; });
    }
    // Logged in and every login command answered, down to each unit's status report.
    bool Settled() {
        return LoggedIn() && CommUntil([&] { return link->NQueued() == 0 && TraceCount(":06:0") >= m_nUnits; });
    }
    bool DeviceGot(const std::string& line) {
        return CommUntil([&] { return Device([&] { return device.Count(line) > 0; }); });
    }
    bool Sends(const std::string& bytes) { return wire.Send(bytes); }
    // The device's library: three pages of artists, the one of the played song on the third.
    void FillLibrary() {
        device.library.clear();
        for (int i = 1; i <= 15; ++i)
            device.library.push_back({i, "Artist " + std::to_string(i), {{100 + i, "Album " + std::to_string(i), {{1000 + i, "Song " + std::to_string(i), 180}}}}});
        device.library.push_back({20, "Tom & Jerry", {{200, "Rock 'n' Roll", {}}}});
        XperinetArtist& band = device.library[14];
        band.albums.push_back({300, "Second", {}});
        for (int i = 1; i <= 9; ++i) band.albums[1].songs.push_back({3000 + i, "Track " + std::to_string(i), 60 * i});
    }

    // The device's films: nine genres, so that the list needs two lines beyond its first page;
    // the first genre's nine films do too, and the third holds six.
    static void FillFilms(XperinetDevice& target) {
        target.films.clear();
        for (int g = 1; g <= 9; ++g) {
            XperinetFilmGenre genre{"Genre " + std::to_string(g), {}};
            const int count = g == 1 ? 9 : g == 3 ? 6 : 1;
            for (int f = 1; f <= count; ++f) genre.films.push_back("G" + std::to_string(g) + " Film " + std::to_string(f));
            target.films.push_back(genre);
        }
    }

    XperinetDevice device{"MIRV", kPassword};
    DeviceWire wire{device, DeviceWire::Transport::kTcp, 0};
    XperinetWebServer web{device.library};
    CXperinetInterface* link = nullptr;
    CXperinetAudio* player = nullptr;
    CXperinetDVD* movies = nullptr;

private:
    int m_nUnits = 0;
};

// Logged in with the library scanned, and the player's commands run on a core thread of their own.
class XperinetPlayerFixture : public XperinetFixture {
protected:
    void SetUp() override {
        XperinetFixture::SetUp();
        FillLibrary();
        ASSERT_TRUE(Load());
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(Settled());
        ASSERT_TRUE(CommUntil([&] { return CCallLog::Contains("ScanShare(1) done 1"); }));
        Device([&] { return device.lines.clear(), 0; });
    }
    void TearDown() override {
        Finish();
        XperinetFixture::TearDown();
    }
    // A player command runs on a core thread of its own while the test passes the link.
    void Start(std::function<void()> work) {
        m_done = false;
        m_thread = std::thread([this, work] {
            work();
            m_done = true;
        });
    }
    // The command returned and the link sent all it queued: the last is always the hand-back.
    bool Done() {
        if (!CommUntil([&] { return m_done.load(); }, 50)) return false;
        m_thread.join();
        return CommUntil([&] { return link->NQueued() == 0; }) && DeviceGot("*01/set mode remote control") &&
               CommUntil([&] { return link->ControlMode() == CXperinetInterface::kModeRemote; });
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
    // The house library's track as the play list's only entry, started as the core starts it.
    bool Play(const std::string& artistName, const std::string& albumName, const std::string& title) {
        CAudioDatabase& house = CAudioServer::Instance()->Database();
        const int artist = house.FindArtist(CQMString(artistName.c_str()));
        const int album = house.FindAlbum(artist, CQMString(albumName.c_str()));
        int track = -1;
        for (int t : house.X_Album(album).tracks) {
            QMT_TRACK record;
            if (house.Track(t, &record) && NarrowText(record.Name()) == title) track = t;
        }
        if (track < 0) return false;
        player->MP3Source().RemoveAll(false);
        player->MP3Source().AppendItem(artist, album, track);
        Start([this] { player->MP3Source().ChangeToTrack(0); });
        return true;
    }
    // A track the device does not have, in the house library.
    void AddUnknownTrack(const char* artist, const char* album, const char* title) {
        QMT_TRACK record;
        record.nType = CXperinetTrack::kType;
        record.name = CQMString(title);
        record.path = record.tag = CQMString("9999");
        CAudioServer::Instance()->Database().AddTrackCopy(CQMString(artist), CQMString(album), CQMString("1"), record);
    }
    std::vector<std::string> Lines() {
        return Device([&] { return device.lines; });
    }
    int Count(const std::string& line) {
        return Device([&] { return device.Count(line); });
    }
    bool Reports(const std::string& messages) { return Sends(messages); }

private:
    std::thread m_thread;
    std::atomic<bool> m_done{false};
};

}  // namespace qmtest
