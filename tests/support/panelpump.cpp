/*
 * Runs the panel's connection from the calling thread. The waiting helpers all go through
 * PumpUntil, and NextRecord takes what the pumping brought to the sink. AskInts sends with the
 * sink's own ID as sender, and CameraID parses an answer got that way.
 */
#include "tests/support/panelpump.h"

#include "common/qmserver.h"
#include "tests/support/waituntil.h"

namespace qmtest {

bool PumpUntil(CQMServer& panel, const std::function<bool()>& done, int ceilingMs,
               const std::function<void()>& between) {
    return WaitUntil([&] {
        // Pumping comes before the look, so done() judges what this same round delivered.
        panel.Pump(5);
        if (between) between();
        return done();
    }, ceilingMs);
}

std::unique_ptr<CQMMSG> NextRecord(CQMServer& panel, RecordSink& sink, std::int16_t id,
                                   const std::function<bool(CQMMSG&)>& wanted, int ceilingMs) {
    std::unique_ptr<CQMMSG> found;
    // Take's result is kept by the assignment, so the record that ends the wait is also the one
    // returned.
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
    // A request 6008 waits for 6009; null after NextRecord's default ceiling.
    return NextRecord(panel, sink, static_cast<std::int16_t>(id + 1));
}

std::int32_t CameraID(CQMServer& panel, RecordSink& sink, const char* name, std::int32_t* flags) {
    std::unique_ptr<CQMMSG> list = AskInts(panel, sink, 6008, {});
    std::int32_t layout = 0, current = 0, count = 0, id = 0, cameraFlags = 0, options = 0;
    if (!list || !list->GetInt(&layout) || !list->GetInt(&current) || !list->GetInt(&count)) return 0;
    // Fields are read in sequence, so the name, flags and options of a camera that does not match
    // must still be consumed to reach the next id.
    for (int i = 0; i < count && list->GetInt(&id); ++i) {
        const CQMString cameraName = list->GetString();
        if (!list->GetInt(&cameraFlags) || !list->GetInt(&options)) break;
        if (cameraName != CQMString(name)) continue;
        if (flags) *flags = cameraFlags;
        return id;
    }
    return 0;
}

}  // namespace qmtest
