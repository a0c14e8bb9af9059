// The irrigation history as the controller sends it: one controller's state spans, then two
// zones, the second the rain sensor.
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

void WriteIrrigationHistorySeeds(const std::filesystem::path& root) {
    CQMTime start;
    start.SetRaw(2026, 6, 1, 15, 6, 0, 0, 0);
    CQMTime end = start;
    end.AddMinutes(30);
    CQMMSG reply(0, 12050);
    reply.PutInt(1);
    reply.PutString(CQMString("Front"));
    reply.PutInt(2);
    for (int state : {2, 1}) {
        reply.PutPackedTime(start);
        reply.PutPackedTime(end);
        reply.PutInt(state);
    }
    reply.PutInt(2);
    for (const char* zone : {"Lawn", "Rain"}) {
        reply.PutString(CQMString(zone));
        reply.PutInt(1);
        reply.PutPackedTime(start);
        reply.PutPackedTime(end);
    }
    WriteSeed(root, "irrigationhistory", "two-zones", std::vector<std::uint8_t>(reply.Data(), reply.Data() + reply.DataSize()));
}
