#include "tests/support/panelpump.h"

#include "common/qmserver.h"
#include "tests/support/waituntil.h"

namespace qmtest {

bool PumpUntil(CQMServer& panel, const std::function<bool()>& done, int ceilingMs,
               const std::function<void()>& between) {
    return WaitUntil([&] {
        panel.Pump(5);
        if (between) between();
        return done();
    }, ceilingMs);
}

std::unique_ptr<CQMMSG> NextRecord(CQMServer& panel, RecordSink& sink, std::int16_t id,
                                   const std::function<bool(CQMMSG&)>& wanted, int ceilingMs) {
    std::unique_ptr<CQMMSG> found;
    PumpUntil(panel, [&] { return (found = sink.Take(id, wanted)) != nullptr; }, ceilingMs);
    return found;
}

}  // namespace qmtest
