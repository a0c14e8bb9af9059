#include "varkel/panels/historyservice.h"

#include "common/qmmsg.h"
#include "varkel/panels/clientlink.h"

namespace {

struct EmptyHistory {
    std::int16_t request;
    std::int16_t reply;
    int counts;  // how many empty lists the reply holds
};

// Security: states, events, zones. Pool heater: five value and five state series; chemistry: two
// and two. Irrigation: controllers and zones.
constexpr EmptyHistory kHistories[] = {{1076, 1077, 3}, {12534, 12502, 10}, {12596, 12506, 4}, {12049, 12050, 2}};

}  // namespace

std::vector<std::int16_t> CHistoryService::Records() const {
    std::vector<std::int16_t> ids;
    for (const EmptyHistory& history : kHistories) ids.push_back(history.request);
    return ids;
}

void CHistoryService::Answer(CClientLink& link, CQMMSG& record) {
    for (const EmptyHistory& history : kHistories) {
        if (history.request != record.MessageID()) continue;
        CQMMSG answer(record.SenderID(), history.reply);
        for (int i = 0; i < history.counts; ++i) answer.PutInt(0);
        return link.Send(answer);
    }
}
