// Audio and intercom records as the controller sends them, behind the byte that picks the record.
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// The pick bytes of fuzz_intercomrecords: its table's order.
enum Pick : std::uint8_t { kPcm, kPcmChunk, kMuLawChunk, kStreamEnd, kRemoteTalk, kRemoteTalkEnd, kNotice, kTargets };

// Puts the pick byte ahead of the record's data. Records without data skip this and are stored as
// the pick byte alone.
std::vector<std::uint8_t> Seed(Pick pick, const CQMMSG& record) {
    std::vector<std::uint8_t> bytes{pick};
    bytes.insert(bytes.end(), record.Data(), record.Data() + record.DataSize());
    return bytes;
}

// The announced size and the bytes carried are set apart, so a record can promise more than it
// holds: 4000 announced with 8 carried. The filler wraps at 256, so byte 7 is 259 - 256 = 3.
CQMMSG Chunk(std::int32_t announced, int carried) {
    CQMMSG record(0, 6004);
    record.PutInt(announced);
    for (int i = 0; i < carried; ++i) record.PutBYTE(static_cast<std::uint8_t>(i * 37));
    return record;
}

// The count is independent of the entries written, which lets one seed claim 100000 targets and
// list two. Ids run from 1.
CQMMSG Targets(std::int32_t count, int listed) {
    CQMMSG record(0, 5147);
    record.PutInt(count);
    for (std::int32_t id = 1; id <= listed; ++id) {
        record.PutData(&id, 4);
        record.PutString(CQMString("Kitchen"));
    }
    return record;
}

}  // namespace

void WriteIntercomSeeds(const std::filesystem::path& root) {
    const std::string target = "intercomrecords";
    WriteSeed(root, target, "pcm", Seed(kPcm, Chunk(64, 64)));
    WriteSeed(root, target, "pcm-chunk", Seed(kPcmChunk, Chunk(40, 40)));
    WriteSeed(root, target, "pcm-chunk-long", Seed(kPcmChunk, Chunk(4000, 8)));
    WriteSeed(root, target, "mulaw-chunk", Seed(kMuLawChunk, Chunk(33, 33)));
    WriteSeed(root, target, "stream-end", std::vector<std::uint8_t>{kStreamEnd});
    CQMMSG talk(0, 5128);
    talk.PutInt(12);
    // Fields are written low byte first: 0x11, 0x2B is 11025 and 0x22, 0x56 is 22050, twice as
    // much, matching the 2 that follows.
    const std::uint8_t format[18] = {1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x22, 0x56, 0, 0, 2, 0, 16, 0, 0, 0};
    talk.PutData(format, sizeof format);
    WriteSeed(root, target, "remote-talk", Seed(kRemoteTalk, talk));
    WriteSeed(root, target, "remote-talk-end", std::vector<std::uint8_t>{kRemoteTalkEnd});
    CQMMSG notice(0, 5141);
    notice.PutInt(1);
    WriteSeed(root, target, "notice", Seed(kNotice, notice));
    WriteSeed(root, target, "targets", Seed(kTargets, Targets(3, 3)));
    WriteSeed(root, target, "targets-overcounted", Seed(kTargets, Targets(100000, 2)));
}
