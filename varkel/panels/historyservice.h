#pragma once
#include <cstdint>
#include <vector>

#include "varkel/panels/panelservice.h"
#include "varkel/panels/recordfaults.h"

class CHistoryLog;
class CWorkerPool;

// The pages' histories, read from the house's history (varkel/runtime/historylog.h) on the worker
// pool and sent to the asking sink: a thermostat's samples (2102 → 2002) and its heating and
// cooling time (2104 → 2003). The security (1076 → 1077), pool (12534 → 12502, 12596 → 12506)
// and irrigation (12049 → 12050) histories are answered in their empty forms (every count 0), at
// once, until drivers that write their channels land. A request that names nothing, is cut short,
// or ends before it starts gets the empty form; a span is at most 400 days.
class CHistoryService : public CPanelService {
public:
    CHistoryService(CWorkerPool& workers, CHistoryLog& log) : m_workers(workers), m_log(log) {}
    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;

private:
    void Climate(CClientLink& link, CQMMSG& record);

    CWorkerPool& m_workers;
    CHistoryLog& m_log;
    CRecordFaults m_faults{"history"};
};
