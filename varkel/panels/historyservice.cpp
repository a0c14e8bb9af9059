/*
 * Answers the panels' history requests along two paths. Requests listed in a fixed table get zero
 * counts at once. Climate requests are checked on the calling thread, and a faulty one is traced
 * and answered with an empty form straight away. A good one becomes a query copied into a worker
 * job, which reads the history log, builds the record and hands back a callback that sends it.
 */
#include "varkel/panels/historyservice.h"

#include <algorithm>
#include <memory>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "platform/utcclock.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/panels/climatehistory.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/workerpool.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr std::int16_t kMsgClimateSamples = climaterecords::kMsgHistory;
constexpr std::int16_t kMsgClimateSummary = 2104;
constexpr std::int16_t kMsgSamples = 2002;
constexpr std::int16_t kMsgSummary = 2003;

struct EmptyHistory {
    std::int16_t request;
    std::int16_t reply;
    int counts;  // how many empty lists the reply holds
};

// Security: states, events, zones. Pool heater: five value and five state series; chemistry: two
// and two. Irrigation: controllers and zones.
constexpr EmptyHistory kHistories[] = {{1076, 1077, 3}, {12534, 12502, 10}, {12596, 12506, 4}, {12049, 12050, 2}};

// Whole seconds, the unit of the query's start, end and now; the division drops the milliseconds.
std::int64_t Utc(const CQMTime& local) { return platform::EpochMsFromLocalTime(local.GetSystemTime()) / 1000; }

}  // namespace

// Lists the ids that Answer handles; a new row in kHistories is included here and answered there
// without further code.
std::vector<std::int16_t> CHistoryService::Records() const {
    std::vector<std::int16_t> ids{kMsgClimateSamples, kMsgClimateSummary};
    for (const EmptyHistory& history : kHistories) ids.push_back(history.request);
    return ids;
}

void CHistoryService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    if (record.MessageID() == kMsgClimateSamples || record.MessageID() == kMsgClimateSummary) return Climate(link, record);
    for (const EmptyHistory& history : kHistories) {
        if (history.request != record.MessageID()) continue;
        CQMMSG answer(record.SenderID(), history.reply);
        // Each 0 is the count of one empty list: request 12534 gets record 12502 with ten zeros.
        for (int i = 0; i < history.counts; ++i) answer.PutInt(0);
        return link.Send(answer);
    }
}

// {thermostat id, start, end, sink id}; the answer goes to the sink the record names.
void CHistoryService::Climate(CClientLink& link, CQMMSG& record) {
    const bool samples = record.MessageID() == kMsgClimateSamples;
    // The asker's own sink stands in until the record's fourth value is read.
    std::int32_t id = 0, sink = record.SenderID();
    CQMTime start, end;
    // The values must be read in this order; && stops at the first one missing.
    const bool whole = record.GetInt(&id) && record.GetTime(start) && record.GetTime(end) && record.GetInt(&sink);
    // A sink beyond 16 bits falls back to the sender: 40000 would otherwise wrap to -25536.
    const std::int16_t to = static_cast<std::int16_t>(sink >= INT16_MIN && sink <= INT16_MAX ? sink : record.SenderID());
    CHVACSystem* thermostat = whole ? climaterecords::ThermostatByID(id) : nullptr;
    climatehistory::Query query{id, Utc(start), Utc(end), platform::UtcNowMs() / 1000, CHVACServer::Scale(), {}};
    // The series stay empty without a thermostat, and PutNoSamples below is given them that way.
    if (thermostat) query.series = climaterecords::HistoryChannels(*thermostat);
    // The first fault that applies is the one traced. Equal start and end pass.
    const char* fault = !whole ? "cut short" : !thermostat ? "names no thermostat" : query.end < query.start ? "ends before it starts" : nullptr;
    if (fault) {
        m_faults.Trace(link.Client().ID(), record.MessageID(), fault);
        CQMMSG none(to, samples ? kMsgSamples : kMsgSummary);
        if (samples) {
            climatehistory::PutNoSamples(none, query.series);
        } else {
            none.PutString(CQMString(""));
            none.PutString(CQMString(""));
        }
        return link.Send(none);
    }
    // Too long a span keeps its end and loses its oldest part: of 500 days asked for, the last 400
    // are read.
    query.start = std::max(query.start, query.end - climatehistory::kMaxSpanSeconds);
    CServerClient* client = &link.Client();
    CHistoryLog& log = m_log;
    // The job takes copies of the query and the sink, because the link and the record belong to
    // this call. It holds the log by reference, not the service.
    m_workers.Post(client, [client, to, samples, query, &log] {
        auto answer = std::make_shared<CQMMSG>(to, samples ? kMsgSamples : kMsgSummary);
        if (samples) climatehistory::PutSamples(*answer, log, query);
        else climatehistory::PutSummary(*answer, log, query);
        // Sharing the answer keeps it alive in the callback after the job itself has returned.
        return CWorkerPool::Done([client, to, answer] { CServerHost::SendToClient(client, to, *answer); });
    });
}
