#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "tests/support/scriptedcore.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/playlistsink.h"
#include "varkel/runtime/serverhost.h"

// A music source of the controller for the remotes' and keypads' music windows: its services, its
// flags and what plays, which it tells the playlist sinks; a scripted answerer of its lists' rows.
namespace qmtest {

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

// Each row's text a list asks for (4066) is answered with 4067: ids 10 + row, 20 + row, 30 + row
// and "Row n\tBy n"; row 2 with 4068 "Only"; row 3 is not answered.
inline void AnswerMusicRows(ScriptedCore& core) {
    core.reply = [](CServerClient& c, CQMMSG& r) {
        if (r.MessageID() != 4066) return;
        r.ResetRead();
        std::int32_t v[4] = {};
        for (std::int32_t& x : v) r.GetInt(&x);
        const int row = v[3];
        if (row == 3) return;
        CQMMSG answer = row == 2 ? Reply(r.SenderID(), 4068, {}, {"Only"})
                                 : Reply(r.SenderID(), 4067, {10 + row, 20 + row, 30 + row},
                                         {"Row " + std::to_string(row) + "\tBy " + std::to_string(row)});
        CServerHost::SendToClient(&c, r.SenderID(), answer);
    };
}

}  // namespace qmtest
