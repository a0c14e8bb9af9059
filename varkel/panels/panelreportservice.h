#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "varkel/panels/panelservice.h"

class CServerClient;

// What panels report of themselves goes to the controller's trace log, each line naming the panel
// (its client id and the name of its login): its status (26 {free memory, level, signal}, the
// first and then at most one every 10 minutes or when its level changes, and the last one when it
// leaves), its screen saver's page reports (130 {page type, value}, every one) and its assertion
// and trace texts (9501, 9502: cut at 512 characters, control characters escaped, at most 60 lines
// a minute per panel, then one line of how many were dropped). A text from a panel is data, never
// a format.
class CPanelReportService : public CPanelService {
public:
    static constexpr std::uint32_t kStatusEveryMs = 10 * 60 * 1000;
    static constexpr std::size_t kMaxText = 512;
    static constexpr int kTextsPerMinute = 60;

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void ClientGone(CServerClient* client) override;

    // The text as a trace line holds it.
    static std::string Escaped(const std::string& text);

private:
    struct Panel {
        std::string name;
        std::optional<std::vector<std::int32_t>> status;
        std::uint32_t statusTraced = 0;
        std::uint32_t minuteStart = 0;
        int textsThisMinute = 0;
        int dropped = 0;
    };
    void Status(Panel& panel, int id, CQMMSG& record, std::uint32_t now);
    void Text(Panel& panel, int id, CQMMSG& record, std::uint32_t now);

    std::map<CServerClient*, Panel> m_panels;
};
