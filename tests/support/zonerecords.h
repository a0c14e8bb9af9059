#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fakecontroller.h"
#include "tests/support/wirerecord.h"

// The controller's records of an audio zone, as it sends them to a panel's zone model.
namespace zonerecords {

struct BrowseEntry {
    std::int32_t id = 0;
    std::string name;
    std::int32_t kind = 0;
    std::string icon;
    std::string third;
};

struct Track {
    std::string first;
    std::string second;
    std::string title;
    std::int32_t duration = 65535;
    std::int32_t status = 0;
};

// 4079 (answer) or 4004 (push): source id, source word, source token, an int, browse list.
qmtest::WireRecord ZoneState(std::int16_t sender, std::int32_t sourceId, std::int32_t sourceWord, std::int32_t token,
                     const std::vector<BrowseEntry>& browse = {}, std::int16_t messageId = 4079);
// 4083 (answer) or 4005 (push): level, mute, mode.
qmtest::WireRecord Volume(std::int16_t sender, std::int32_t level, std::int32_t mute, std::int32_t mode,
                  std::int16_t messageId = 4083);
// 4315 (answer) or 4003 (push).
qmtest::WireRecord TrackList(std::int16_t sender, const std::vector<Track>& tracks, std::int16_t messageId = 4315);
// 4327 (answer) or 4002 (push) of a queue player (kind 3000): repeat, shuffle, state, index,
// progress, disabled buttons.
qmtest::WireRecord QueuePlayerInfo(std::int16_t sender, const std::vector<std::int32_t>& values, std::int16_t messageId = 4327);
// Of a stream player (kind 3001).
struct StreamInfo {
    std::string title, text1, text2, text4;
    std::int32_t numbers[4] = {};
    std::int32_t red = 0, green = 0, blue = 0;
    std::int32_t number5 = 0;
};
qmtest::WireRecord StreamPlayerInfo(std::int16_t sender, const StreamInfo& info, std::int16_t messageId = 4327);
qmtest::WireRecord TunerInfo(std::int16_t sender, std::int32_t band, std::int32_t frequency, std::int32_t preset,
                     const std::string& text1, const std::string& text2, const std::string& text3,
                     std::int16_t messageId = 4327);
// 4063 to a track's sink.
qmtest::WireRecord TrackDetails(std::int16_t sender, const Track& track);
qmtest::WireRecord ArtKey(std::int16_t sender, const std::string& key);                         // 4100
qmtest::WireRecord ArtBytes(std::int16_t sender, const std::vector<std::uint8_t>& image);       // 11000
// A record of ints only: 4001, 4006, 4008, 4009, 4781 and the like.
qmtest::WireRecord Ints(std::int16_t sender, std::int16_t messageId, const std::vector<std::int32_t>& values);

// A small zone the controller keeps: it answers 4078, 4082, 4314 and 4326 from it and notes the
// sink that 4086 named, so that a test can push to it.
struct Zone {
    std::int32_t sourceId = 7;
    std::int32_t sourceWord = 3000;
    std::int32_t token = 0;
    std::vector<BrowseEntry> browse;
    std::int32_t level = 20, mute = 0, mode = 3;
    std::vector<Track> tracks;
    std::vector<std::int32_t> playerValues{0, 1, 4001, 0, 50, 0};
    // A stream player answers with this instead of the queue's values.
    std::optional<StreamInfo> stream;
};

class ZoneResponder {
public:
    // Answers with a copy of the zone as it is now.
    ZoneResponder(qmtest::FakeController& controller, const Zone& zone);
    // The sink of the latest 4086, -1 before one came.
    std::int16_t Sink() const { return m_pSink->load(); }
    // Sends the records to the subscribed sink (their sender ids are replaced) in one write, so
    // that no answer of the controller's comes between them.
    void Push(std::vector<qmtest::WireRecord> records);
    void Push(qmtest::WireRecord record) { Push(std::vector<qmtest::WireRecord>{std::move(record)}); }

private:
    qmtest::FakeController& m_controller;
    std::shared_ptr<const Zone> m_pZone;
    std::shared_ptr<std::atomic<std::int16_t>> m_pSink = std::make_shared<std::atomic<std::int16_t>>(-1);
};

}  // namespace zonerecords
