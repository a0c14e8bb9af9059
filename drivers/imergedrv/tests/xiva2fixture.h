// A core with the series-2 link on the simulated server, and panel clients that browse through
// the link as the series-2 component hands their requests on.
#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/imergedrv/imerge2interface.h"
#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/sim/xiva2server.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {

class XiVA2Fixture : public PluginCoreTest {
protected:
    static constexpr std::int16_t kSink = 300;

    void SetUp() override {
        ASSERT_TRUE(wire.IsOpen());
        CServerHost::AddClient(&panel);
        CServerHost::AddClient(&second);
        ASSERT_TRUE(LoadHouse(QM_IMERGEDRV, House()));
        system->StartStepping();
        link = dynamic_cast<CImerge2InterfaceTCP*>(system->LinkByName("Tomra"));
        ASSERT_NE(link, nullptr);
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
        CServerHost::RemoveClient(&panel);
        CServerHost::RemoveClient(&second);
    }
    std::string House() {
        return R"({ "trace": true, "links": [ { "name": "Tomra", "interface": 21, "tcp": { "host": "127.0.0.1", "port": )" +
               std::to_string(wire.Port()) + " } } ]" + (components.empty() ? "" : R"(, "components": )" + components) + " }";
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
    // Connected, subscribed and the cover-art export read.
    bool Started() {
        return PassUntil([&] { return link->CoverArt().IsRead() && link->NCommands() == 0; });
    }
    std::vector<std::vector<std::uint8_t>> Records(std::int16_t id, CServerClient& client) {
        std::vector<std::vector<std::uint8_t>> found;
        for (const auto& bytes : client.Received())
            if (reinterpret_cast<const QMT_HEADER*>(bytes.data())->nMessageID == id) found.push_back(bytes);
        return found;
    }
    std::vector<std::vector<std::uint8_t>> Records(std::int16_t id) { return Records(id, panel); }
    // Asks for a list and waits for its size to reach the panel: the list, or null.
    CImergeInterface::QueryPtr Browse(int type, int p1, int p2, CServerClient* client = nullptr) {
        CServerClient& asking = client ? *client : panel;
        const std::size_t before = Records(CDBQuery::kListReply, asking).size();
        link->HandleSortRequest(type, p1, p2, 0, &asking, kSink, 0);
        // Held here: the series-2 cache lets a delivered drill-down list go at once.
        CImergeInterface::QueryPtr query = link->FindQuery(type, p1, p2);
        if (!PassUntil([&] { return Records(CDBQuery::kListReply, asking).size() > before; })) return nullptr;
        return query;
    }
    static std::vector<std::string> Texts(const CDBQuery& query) {
        std::vector<std::string> texts;
        for (int i = 0; i < query.NData(); ++i) texts.push_back(query.Data(i)->Text());
        return texts;
    }
    // The ints and the text of a record.
    static std::pair<int, std::string> IntAndText(const std::vector<std::uint8_t>& bytes) {
        CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
        const int value = msg.X_GetInt();
        CQMString text = msg.GetString();
        text.ConvertTochar();
        return {value, static_cast<const char*>(text)};
    }

    // The house's components, as its JSON list (none when empty).
    std::string components;
    XiVA2Server server;
    DeviceWire wire{server, DeviceWire::Transport::kTcp, 0};
    CServerClient panel{7};
    CServerClient second{8};
    CImerge2InterfaceTCP* link = nullptr;
};

}  // namespace qmtest
