/*
 * Builds the records of an audio zone and plays the controller's side of it for a test. Records
 * with texts are put together item by item in a CQMMSG and then converted, while those of plain
 * ints are written straight into the data. ZoneResponder uses these builders for its answers,
 * which go to the sender of each request; pushes go instead to the sink that a 4086 request named.
 * That sink is shared between the request handlers and the test, hence the atomic.
 */
#include "tests/support/zonerecords.h"

#include "common/qmmsg.h"

namespace zonerecords {

using qmtest::WireRecord;

namespace {

void PutText(CQMMSG& record, const std::string& text) { record.PutString(CQMString(text.c_str())); }

void PutInts(CQMMSG& record, std::initializer_list<std::int32_t> values) {
    for (std::int32_t value : values) record.PutInt(value);
}

}  // namespace

WireRecord ZoneState(std::int16_t sender, std::int32_t sourceId, std::int32_t sourceWord, std::int32_t token,
                     const std::vector<BrowseEntry>& browse, std::int16_t messageId) {
    CQMMSG record(sender, messageId);
    // The entry count is the last of five ints, and a reader needs it to know how many entries
    // follow. A zone with source 7, word 3000 and no entries gives 7, 3000, 0, 0, 0.
    PutInts(record, {sourceId, sourceWord, token, 0, static_cast<std::int32_t>(browse.size())});
    for (const BrowseEntry& entry : browse) {
        record.PutInt(entry.id);
        PutText(record, entry.name);
        record.PutInt(entry.kind);
        PutText(record, entry.icon);
        PutText(record, entry.third);
    }
    return WireRecord::From(record);
}

WireRecord Volume(std::int16_t sender, std::int32_t level, std::int32_t mute, std::int32_t mode,
                  std::int16_t messageId) {
    return Ints(sender, messageId, {level, mute, mode});
}

WireRecord TrackList(std::int16_t sender, const std::vector<Track>& tracks, std::int16_t messageId) {
    CQMMSG record(sender, messageId);
    record.PutInt(static_cast<std::int32_t>(tracks.size()));
    for (const Track& track : tracks) {
        PutText(record, track.first);
        PutText(record, track.second);
        // This int sits between the second text and the title here, but not in TrackDetails, so
        // the two layouts can't share one writer.
        record.PutInt(0);
        PutText(record, track.title);
        PutInts(record, {track.duration, track.status});
    }
    return WireRecord::From(record);
}

WireRecord QueuePlayerInfo(std::int16_t sender, const std::vector<std::int32_t>& values, std::int16_t messageId) {
    // The kind goes first, ahead of the caller's values: a Zone's default values go out as 3000,
    // 0, 1, 4001, 0, 50, 0.
    std::vector<std::int32_t> ints{3000};
    ints.insert(ints.end(), values.begin(), values.end());
    return Ints(sender, messageId, ints);
}

WireRecord StreamPlayerInfo(std::int16_t sender, const StreamInfo& info, std::int16_t messageId) {
    CQMMSG record(sender, messageId);
    record.PutInt(3001);
    for (const std::string* text : {&info.title, &info.text1, &info.text2, &info.text4}) PutText(record, *text);
    // The colour stands between the four numbers and number5, so the order of the fields matters
    // here.
    PutInts(record, {info.numbers[0], info.numbers[1], info.numbers[2], info.numbers[3], info.red, info.green,
                     info.blue, info.number5});
    return WireRecord::From(record);
}

WireRecord TunerInfo(std::int16_t sender, std::int32_t band, std::int32_t frequency, std::int32_t preset,
                     const std::string& text1, const std::string& text2, const std::string& text3,
                     std::int16_t messageId) {
    CQMMSG record(sender, messageId);
    // Unlike the two player records above, this one starts with the band and carries no leading
    // 3000 or 3001.
    PutInts(record, {band, frequency, preset});
    for (const std::string* text : {&text1, &text2, &text3}) PutText(record, *text);
    return WireRecord::From(record);
}

WireRecord TrackDetails(std::int16_t sender, const Track& track) {
    CQMMSG record(sender, 4063);
    for (const std::string* text : {&track.first, &track.second, &track.title}) PutText(record, *text);
    PutInts(record, {track.duration, track.status});
    return WireRecord::From(record);
}

WireRecord ArtKey(std::int16_t sender, const std::string& key) {
    CQMMSG record(sender, 4100);
    PutText(record, key);
    return WireRecord::From(record);
}

WireRecord ArtBytes(std::int16_t sender, const std::vector<std::uint8_t>& image) {
    // Two zero ints come first, so the image starts at byte 8 of the data. It is added as it is,
    // with neither a length nor padding.
    WireRecord record = Ints(sender, 11000, {0, 0});
    record.data.insert(record.data.end(), image.begin(), image.end());
    return record;
}

WireRecord Ints(std::int16_t sender, std::int16_t messageId, const std::vector<std::int32_t>& values) {
    WireRecord record{sender, messageId, {}};
    for (std::int32_t value : values) qmtest::AppendInt32(record.data, value);
    return record;
}

ZoneResponder::ZoneResponder(qmtest::FakeController& controller, const Zone& zone)
    : m_controller(controller), m_pZone(std::make_shared<const Zone>(zone)) {
    // The answers hold the zone and the sink themselves: the controller's thread may still be
    // answering a request while the responder goes.
    controller.OnRequest(4086, [sink = m_pSink](const WireRecord& request) {
        // The sink is the low half of the request's second int, little-endian: 2C 01 at bytes 4
        // and 5 gives 300. A request with under 8 bytes of data leaves the earlier sink in place.
        if (request.data.size() >= 8) sink->store(static_cast<std::int16_t>(request.data[4] | request.data[5] << 8));
        // The subscription gets no record in answer; it only changes where Push() sends.
        return std::vector<WireRecord>{};
    });
    controller.OnRequest(4078, [zone = m_pZone](const WireRecord& request) {
        return std::vector<WireRecord>{ZoneState(request.senderId, zone->sourceId, zone->sourceWord, zone->token,
                                                 zone->browse)};
    });
    controller.OnRequest(4082, [zone = m_pZone](const WireRecord& request) {
        return std::vector<WireRecord>{Volume(request.senderId, zone->level, zone->mute, zone->mode)};
    });
    controller.OnRequest(4314, [zone = m_pZone](const WireRecord& request) {
        return std::vector<WireRecord>{TrackList(request.senderId, zone->tracks)};
    });
    controller.OnRequest(4326, [zone = m_pZone](const WireRecord& request) {
        // A zone with a stream answers as a stream player, and its playerValues are then not used.
        if (zone->stream) return std::vector<WireRecord>{StreamPlayerInfo(request.senderId, *zone->stream)};
        return std::vector<WireRecord>{QueuePlayerInfo(request.senderId, zone->playerValues)};
    });
}

// Wait until Sink() is no longer -1 before pushing, or the records go out with -1 as their sender.
// The records are taken by value, so the caller's own keep their sender ids. The controller is
// held by reference and must outlive the responder's last push.
void ZoneResponder::Push(std::vector<WireRecord> records) {
    for (WireRecord& record : records) record.senderId = m_pSink->load();
    m_controller.SendNow(qmtest::Frame(records));
}

}  // namespace zonerecords
