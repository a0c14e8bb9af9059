// Messaging records as the controller sends them, behind the byte that picks the record.
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// The pick bytes of fuzz_messagingrecords: its table's order.
enum Pick : std::uint8_t { kItems, kStatus, kCallLogCount, kRings, kCallLog, kMessages, kGreeting };

std::vector<std::uint8_t> Seed(Pick pick, const CQMMSG& record) {
    std::vector<std::uint8_t> bytes{pick};
    bytes.insert(bytes.end(), record.Data(), record.Data() + record.DataSize());
    return bytes;
}

CQMMSG Items(std::int32_t count) {
    CQMMSG record(0, 5041);
    for (int v : {2, 3, count}) record.PutInt(v);
    const std::pair<int, int> items[] = {{3, 0}, {4, 0x20}, {5, 0x1000000}, {6, 0x2000000}, {7, 0x8000000}, {8, 0x40}};
    for (auto [id, flags] : items) {
        record.PutInt(id);
        record.PutString(CQMString("Mailbox"));
        record.PutInt(flags);
        record.PutInt(0);
    }
    return record;
}

CQMTime When() {
    CQMTime time;
    time.SetRaw(2026, 3, 4, 5, 13, 7, 9, 0);
    return time;
}

CQMMSG CallLog(std::int32_t count) {
    CQMMSG record(0, 5095);
    record.PutInt(count);
    for (int id : {1, 2, -1}) {
        record.PutInt(id);
        record.PutTime(When());
        record.PutTimeSpan(CQMTimeSpan(0, 0, 2, 5, 0));
        record.PutString(CQMString("555-0100"));
        record.PutString(CQMString("Front door"));
        record.PutInt(0);
        record.PutInt(0);
    }
    return record;
}

CQMMSG Messages(std::int32_t count) {
    CQMMSG record(0, 5065);
    record.PutInt(count);
    for (int id : {10, 11}) {
        record.PutInt(id);
        record.PutTime(When());
        record.PutTimeSpan(CQMTimeSpan(0, 1, 2, 5, 0));
        record.PutString(CQMString("555-0100"));
        record.PutString(CQMString("Ann"));
        record.PutInt(0);
        record.PutInt(id & 1);
    }
    return record;
}

}  // namespace

void WriteMessagingSeeds(const std::filesystem::path& root) {
    const std::string target = "messagingrecords";
    WriteSeed(root, target, "items", Seed(kItems, Items(6)));
    WriteSeed(root, target, "items-overcounted", Seed(kItems, Items(100000)));
    CQMMSG status(0, 5051);
    status.PutInt(3);
    status.PutInt(2);
    status.PutString(CQMString("MAIN\\96PT\\OVERVIEW\\CALL"));
    status.PutTime(When());
    WriteSeed(root, target, "status", Seed(kStatus, status));
    CQMMSG count(0, 5097);
    count.PutInt(4);
    WriteSeed(root, target, "call-log-count", Seed(kCallLogCount, count));
    CQMMSG rings(0, 5117);
    rings.PutInt(24);
    WriteSeed(root, target, "rings", Seed(kRings, rings));
    WriteSeed(root, target, "call-log", Seed(kCallLog, CallLog(3)));
    WriteSeed(root, target, "call-log-overcounted", Seed(kCallLog, CallLog(0x7FFFFFFF)));
    WriteSeed(root, target, "messages", Seed(kMessages, Messages(2)));
    WriteSeed(root, target, "messages-overcounted", Seed(kMessages, Messages(1000000)));
    CQMMSG greeting(0, 5101);
    greeting.PutInt(0);
    greeting.PutTime(When());
    WriteSeed(root, target, "greeting", Seed(kGreeting, greeting));
}
