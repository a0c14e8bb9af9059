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

void SendInts(CQMServer& panel, std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values) {
    CQMMSG record(sender, id);
    for (std::int32_t value : values) record.PutInt(value);
    panel.Send(&record);
}

std::unique_ptr<CQMMSG> AskInts(CQMServer& panel, RecordSink& sink, std::int16_t id, std::initializer_list<std::int32_t> values) {
    SendInts(panel, sink.ID(), id, values);
    return NextRecord(panel, sink, static_cast<std::int16_t>(id + 1));
}

}  // namespace qmtest
