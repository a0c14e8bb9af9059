#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/lightingservice.h"
#include "varkel/runtime/serverhost.h"

// A panel's link as the lighting service meets it in step mode: records go straight to the
// service, and what the service answers or pushes collects in the link's output.
class LightingPanel {
public:
    LightingPanel(CLightingService& service, int id) : m_service(service), m_link(id, m_accounts, nullptr, 0) {
        CServerHost::AddClient(&m_link.Client());
    }
    ~LightingPanel() { Leave(); }
    void Leave() {
        if (m_gone) return;
        m_gone = true;
        CServerHost::RemoveClient(&m_link.Client());
        m_service.ClientGone(&m_link.Client());
    }

    void Send(std::int16_t sender, std::int16_t id, const std::vector<std::int32_t>& values,
              std::optional<std::uint8_t> byte = std::nullopt) {
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        if (byte) record.PutBYTE(*byte);
        m_service.Answer(m_link, record);
    }
    // Every record received since the last call, in order.
    std::deque<std::unique_ptr<CQMMSG>>& Records() {
        const std::vector<std::uint8_t> bytes = m_link.TakeOutput();
        for (std::size_t at = 0; at + sizeof(QMT_HEADER) <= bytes.size();) {
            QMT_HEADER header;
            std::memcpy(&header, bytes.data() + at, sizeof header);
            const std::size_t size = sizeof header + static_cast<std::size_t>(header.nDataSize);
            if (header.nDataSize < 0 || at + size > bytes.size()) break;
            std::vector<std::uint8_t> copy(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size));
            const CQMMSG view(reinterpret_cast<const QMT_HEADER*>(copy.data()));
            m_records.push_back(std::make_unique<CQMMSG>(view));
            at += size;
        }
        return m_records;
    }
    // The first record of the id among those received (earlier ones of other ids are dropped).
    std::unique_ptr<CQMMSG> Next(std::int16_t id) {
        auto& records = Records();
        while (!records.empty()) {
            std::unique_ptr<CQMMSG> record = std::move(records.front());
            records.pop_front();
            if (record->MessageID() == id) return record;
        }
        return nullptr;
    }
    // Its ints, or none when no such record came.
    std::optional<std::vector<std::int32_t>> NextInts(std::int16_t id) {
        std::unique_ptr<CQMMSG> record = Next(id);
        if (!record) return std::nullopt;
        std::vector<std::int32_t> values;
        std::int32_t value;
        while (record->GetInt(&value)) values.push_back(value);
        return values;
    }
    int Count(std::int16_t id) {
        int n = 0;
        for (const auto& record : Records()) n += record->MessageID() == id ? 1 : 0;
        return n;
    }

private:
    CLightingService& m_service;
    CLoginAccounts m_accounts;
    CClientLink m_link;
    std::deque<std::unique_ptr<CQMMSG>> m_records;
    bool m_gone = false;
};
