// A core with the SMS3 link on the simulated media server and one stream (stream 1), and a panel
// client that browses through the stream as the core would hand its requests on.
#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/russounddrv/sim/sms3server.h"
#include "drivers/russounddrv/sms3interface.h"
#include "drivers/russounddrv/sms3stream.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {

// One record a client got: its ids and its ints and texts, read in order.
struct ClientRecord {
    std::int16_t sender = 0;
    std::int16_t id = 0;
    std::vector<std::uint8_t> bytes;

    std::vector<int> Ints(int n) const {
        CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
        std::vector<int> values;
        for (int i = 0; i < n; ++i) values.push_back(msg.X_GetInt());
        return values;
    }
    // The int then the text of a progress record.
    std::pair<int, std::string> IntAndText() const {
        CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
        const int value = msg.X_GetInt();
        CQMString text = msg.GetString();
        text.ConvertTochar();
        return {value, static_cast<const char*>(text)};
    }
};

class SMS3Fixture : public PluginCoreTest {
protected:
    static constexpr std::int16_t kSink = 300;

    void SetUp() override {
        ASSERT_TRUE(wire.IsOpen());
        CServerHost::AddClient(&panel);
        ASSERT_TRUE(LoadHouse(QM_RUSSOUNDDRV, House()));
        system->StartStepping();
        link = dynamic_cast<CSMS3Interface*>(system->LinkByName("SMS3"));
        stream = Component<CSMS3Stream>("Stream");
        ASSERT_NE(link, nullptr);
        ASSERT_NE(stream, nullptr);
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
        CServerHost::RemoveClient(&panel);
    }
    virtual std::string House() {
        return R"({ "trace": true, "links": [ { "name": "SMS3", "interface": 22, "tcp": { "host": "127.0.0.1", "port": )" +
               std::to_string(wire.Port()) +
               R"( } } ], "components": [ { "name": "Stream", "type": 5013, "link": "SMS3", "address": 1 } ] })";
    }

    template <typename F>
    auto Server(F read) {
        auto lock = wire.Lock();
        return read();
    }
    std::vector<std::string> Sent(const std::string& command) {
        return Server([&] { return server.DocumentsOf(command); });
    }
    // The totals read and the playlists loaded, as after every connection.
    bool Started() {
        return PassUntil([&] {
            auto playlists = link->FindQuery(6, 0, 0);
            return link->TrackTotal() == Server([&] { return server.Tracks(); }) &&
                   Traced(". NTotalPlaylists") && playlists && playlists->State() == CSMS3Query::kLoaded;
        });
    }
    std::vector<ClientRecord> Records(std::int16_t id, CServerClient& client) {
        std::vector<ClientRecord> found;
        for (const auto& bytes : client.Received()) {
            const auto* header = reinterpret_cast<const QMT_HEADER*>(bytes.data());
            if (header->nMessageID == id) found.push_back({header->nSenderID, header->nMessageID, bytes});
        }
        return found;
    }
    std::vector<ClientRecord> Records(std::int16_t id) { return Records(id, panel); }
    // Asks for a list through the stream and waits for its size to reach the panel: the list
    // loaded, or null when it did not come.
    std::shared_ptr<CSMS3Query> Browse(int type, int p1, int p2, std::int16_t sink = kSink) {
        const std::size_t before = Records(CDBQuery::kListReply).size();
        stream->HandleSortRequest(type, p1, p2, 0, &panel, sink, 0);
        if (!PassUntil([&] { return Records(CDBQuery::kListReply).size() > before; })) return nullptr;
        return link->FindQuery(type, p1, p2);
    }
    static std::vector<std::string> Texts(const CDBQuery& query) {
        std::vector<std::string> texts;
        for (int i = 0; i < query.NData(); ++i) texts.push_back(query.Data(i)->Text());
        return texts;
    }

    SMS3Server server;
    DeviceWire wire{server, DeviceWire::Transport::kTcp, 0};
    CServerClient panel{7};
    CSMS3Interface* link = nullptr;
    CSMS3Stream* stream = nullptr;
};

}  // namespace qmtest
