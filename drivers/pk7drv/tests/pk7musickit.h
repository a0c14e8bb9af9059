#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/pk7drv/tests/pk7layoutkit.h"
#include "drivers/pk7drv/tests/pk7windowfixture.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/playlistsink.h"

// A music source of the controller for the remote's music windows: its services, its flags and
// what plays, which it tells the playlist sinks; the core's list answerers are scripted.
namespace pk7test {

class FakeMusicSystem : public CAudioSystem {
public:
    FakeMusicSystem() : CAudioSystem(nullptr) {}
    void AddService(int id, int kind, const char* name) {
        services.push_back(std::make_unique<CAudioService>(id, this, kind, CQMString(name)));
    }
    void LoadServices(std::vector<CAudioService*>& list) override {
        for (const auto& service : services) list.push_back(service.get());
    }
    CAudioService* ServiceByID(int id) override {
        for (const auto& service : services)
            if (service->ID() == id) return service.get();
        return nullptr;
    }
    int HandleUpdateSink(CPlaylistSink* sink) override {
        ++updates;
        sink->OnLine1(lines[0]);
        sink->OnLine2(lines[1]);
        sink->OnLine3(lines[2]);
        sink->OnProgress(progress);
        return 1;
    }
    // What plays changed: every sink hears of it.
    void Tell(const std::function<void(CPlaylistSink&)>& call) { ForEachPlaylistSink(call); }

    std::vector<std::unique_ptr<CAudioService>> services;
    CQMString lines[3];
    int progress = 0;
    int updates = 0;
};

// A record to a sink as the core sends it: the ints, then the strings.
inline CQMMSG Reply(int sink, int id, const std::vector<int>& ints, const std::vector<std::string>& strings = {}) {
    CQMMSG record(static_cast<std::int16_t>(sink), static_cast<std::int16_t>(id));
    for (int v : ints) record.PutInt(v);
    for (const std::string& s : strings) record.PutString(CQMString(s.c_str()));
    record.ResetRead();
    return record;
}

// The remote awake on a house of one zone, current, whose source 42 plays; a media page of the
// remote's to put the windows on.
class MusicFixture : public WindowFixture {
protected:
    static constexpr int kSourceID = 42;
    MusicFixture() { zones = 1; }
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}}));
        controller->Zone(0)->RegisterCurrentSource(kSourceID);
        page = std::make_unique<CPK7BaseWindow>(device, CQMRect(0, 0, 240, 320), CPK7Device::kMediaPage, -1, CQMString(), CQMString());
        Forget();
    }
    void TearDown() override {
        page.reset();
        WindowFixture::TearDown();
    }
    std::string Zone() const { return std::to_string(ZoneID(0)); }
    int Count(const std::string& record) const { return static_cast<int>(std::count(core.records.begin(), core.records.end(), record)); }

    ScriptedCore core;
    FakeMusicSystem music;
    std::unique_ptr<CPK7BaseWindow> page;
};

}  // namespace pk7test
