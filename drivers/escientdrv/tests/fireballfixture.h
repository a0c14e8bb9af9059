// A core with an E-120 on the simulated Fireball server, in step mode, and a panel client that
// browses through the component as the core's media service would hand its requests on.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/qmmsg.h"
#include "common/widetext.h"
#include "platform/rootfolder.h"
#include "drivers/escientdrv/escientmp3.h"
#include "drivers/escientdrv/sim/fireballserver.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {

class FireballFixture : public PluginCoreTest {
protected:
    static constexpr std::int16_t kSink = 300;

    void SetUp() override {
        ASSERT_TRUE(wire.IsOpen());
        CServerHost::AddClient(&panel);
        ASSERT_TRUE(LoadHouse(QM_ESCIENTDRV, House()));
        music = Component<CEscientMP3>("Fireball");
        ASSERT_NE(music, nullptr);
        system->StartStepping();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
        CServerHost::RemoveClient(&panel);
    }
    virtual int Type() const { return CEscientMP3::kE120; }
    virtual std::string House() {
        return R"({ "trace": true, "components": [ { "name": "Fireball", "type": )" + std::to_string(Type()) +
               R"(, "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(wire.Port()) + R"( } } ] })";
    }

    template <typename F>
    auto Server(F read) {
        auto lock = wire.Lock();
        return read();
    }
    std::vector<FireballServer::Command> Sent(int messageClass, int code) {
        return Server([&] { return server.Commands(messageClass, code); });
    }
    // The three group lists loaded, as after every connection.
    bool Ready() {
        return PassUntil([&] {
            return music->MusicGroups().Loaded() && music->AllTrackGroups().Loaded() && music->RadioGroups().Loaded();
        });
    }
    std::vector<std::vector<std::uint8_t>> Replies(std::int16_t id) {
        std::vector<std::vector<std::uint8_t>> found;
        for (const auto& bytes : panel.Received())
            if (reinterpret_cast<const QMT_HEADER*>(bytes.data())->nMessageID == id) found.push_back(bytes);
        return found;
    }
    // Asks for a list and waits for its size to reach the panel: the list, or null.
    std::shared_ptr<CDBQuery> Browse(int type, int a, int b) {
        const std::size_t before = Replies(CDBQuery::kListReply).size();
        music->HandleSortRequest(type, a, b, 0, &panel, kSink, 0);
        if (!PassUntil([&] { return Replies(CDBQuery::kListReply).size() > before; })) return nullptr;
        return music->FindQuery(type, a, b);
    }
    static std::vector<std::string> Texts(const CDBQuery& query) {
        std::vector<std::string> texts;
        for (int i = 0; i < query.NData(); ++i) texts.push_back(query.Data(i)->Text());
        return texts;
    }
    bool Push(const std::string& line) { return wire.Send(line); }
    // Sends the play status again until done() holds: the album's lists load on demand, and the
    // server's next reports find them.
    bool PushUntil(const std::string& status, const std::function<bool()>& done) {
        for (int i = 0; i < 20; ++i) {
            if (!Push(status)) return false;
            for (int pass = 0; pass < 200; ++pass) {
                system->CommPass();
                system->IdlePass();
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return false;
    }
    // A Windows path of the system below the root.
    static std::filesystem::path Mapped(const std::string& path) { return platform::MapPath(WideText(CQMString(path.c_str()))); }

    FireballServer server;
    DeviceWire wire{server, DeviceWire::Transport::kTcp, 0};
    CServerClient panel{7};
    CEscientMP3* music = nullptr;
};

}  // namespace qmtest
