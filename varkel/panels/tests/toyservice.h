#pragma once
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/panelservice.h"

namespace clientservertest {

// A service of the tests' own: it answers its one record with the record's id + 1 and the number
// of records it has answered, lists the tabs it was given, and counts its ticks and the clients
// gone (read on the test's thread while the server's thread runs it).
class ToyService : public CPanelService {
public:
    ToyService(std::int16_t record, std::vector<PanelTab> tabs) : m_record(record), m_tabs(std::move(tabs)) {}

    std::vector<std::int16_t> Records() const override { return {m_record}; }
    void Answer(CClientLink& link, CQMMSG& record) override {
        CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(m_record + 1));
        answer.PutInt(++answered);
        link.Send(answer);
    }
    void Tick(std::uint32_t) override { ++ticks; }
    void ClientGone(CServerClient*) override { ++gone; }
    std::vector<PanelTab> Tabs() const override { return m_tabs; }

    std::atomic<int> answered{0};
    std::atomic<int> ticks{0};
    std::atomic<int> gone{0};

private:
    std::int16_t m_record;
    std::vector<PanelTab> m_tabs;
};

}  // namespace clientservertest
