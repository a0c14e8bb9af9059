// Voice mail through real processes: our gateway with one mailbox, one panel recording a message
// and another hearing of it, listing it and playing it back to its wave device.
#include <sndfile.h>

#include <algorithm>
#include <filesystem>

#include "gateway/tests/messagingroad.h"

namespace messagingroad {
namespace {

// Two seconds of 16-bit mono at 8000 Hz, no two neighbouring bytes alike.
std::vector<std::uint8_t> Recording() {
    std::vector<std::uint8_t> pcm(32000);
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    return pcm;
}

std::vector<std::uint8_t> WavSamples(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return {};
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(info.frames) * 2);
    samples.resize(static_cast<std::size_t>(sf_read_raw(file, samples.data(), static_cast<sf_count_t>(samples.size()))));
    sf_close(file);
    return samples;
}

const qmtest::WireRecord* Find(const std::vector<qmtest::WireRecord>& records, std::int16_t id) {
    const auto found = std::find_if(records.begin(), records.end(), [id](const auto& r) { return r.messageId == id; });
    return found == records.end() ? nullptr : &*found;
}

class VoiceMailRoad : public MessagingRoad {
protected:
    // The mailbox's list: (id, second text, flags, seconds long) of each message, newest first.
    std::vector<std::tuple<std::int32_t, std::string, std::int32_t, std::int64_t>> List(qmtest::RawClient& panel, std::int32_t mailbox) {
        Send(panel, 70, 5064, {mailbox});
        auto reply = panel.Next({5065});
        std::vector<std::tuple<std::int32_t, std::string, std::int32_t, std::int64_t>> list;
        if (!reply || reply->senderId != 70) return list;
        CQMMSG record = Read(*reply);
        std::int32_t count = 0;
        record.GetInt(&count);
        for (int i = 0; i < count; ++i) {
            std::int32_t id = 0, value = 0, flags = 0;
            CQMTime time;
            CQMTimeSpan span;
            CQMString first, second;
            if (!record.GetInt(&id) || !record.GetTime(time) || !record.GetTimeSpan(span) || !record.GetString(first) ||
                !record.GetString(second) || !record.GetInt(&value) || !record.GetInt(&flags))
                break;
            second.ConvertTochar();
            list.emplace_back(id, static_cast<const char*>(second), flags, span.TotalSeconds());
        }
        return list;
    }
};

TEST_F(VoiceMailRoad, ARecordedMessageReachesTheOtherPanelPlaysBackPacedAndOutlivesARestart) {
    auto hall = Panel("Hall");
    auto kitchen = Panel("Kitchen");
    const std::int32_t mailbox = MailboxItem(*kitchen);
    ASSERT_GT(mailbox, 1);
    Send(*kitchen, 41, 5050, {mailbox, 1});
    auto status = kitchen->Next({5051});
    ASSERT_TRUE(status);
    EXPECT_EQ(qmtest::Int32s(*status)[1], 0);

    const std::vector<std::uint8_t> pcm = Recording();
    Record(*hall, mailbox, pcm);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(root.Path() / "messages" / "Family"))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(WavSamples(files[0]), pcm);

    // The other panel hears of it: its tile's count, the lists' notice and the chime.
    const auto heard = kitchen->Drain(1500);
    const auto* pushed = Find(heard, 5051);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->senderId, 41);
    EXPECT_EQ(qmtest::Int32s(*pushed)[1], 1);
    ASSERT_TRUE(Find(heard, 5000));
    EXPECT_EQ(Find(heard, 5000)->senderId, 0x7fff);
    const auto* chime = Find(heard, 5500);
    ASSERT_TRUE(chime);
    EXPECT_EQ(chime->senderId, 0x7fff);
    EXPECT_FALSE(Find(hall->Drain(300), 5500));  // not the panel it was recorded on
    Send(*kitchen, 80, 5510, {qmtest::Int32s(*chime)[0], kDevice});
    auto format = kitchen->Next({5511, 13});
    ASSERT_TRUE(format);
    EXPECT_EQ(format->messageId, 5511);
    const Played chimed = Play(*kitchen);
    EXPECT_TRUE(chimed.ended);
    EXPECT_GT(chimed.bytes.size(), 1000u);

    const auto list = List(*kitchen, mailbox);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(std::get<1>(list[0]), "Hall");
    EXPECT_EQ(std::get<2>(list[0]), 1);
    EXPECT_EQ(std::get<3>(list[0]), 2);
    const std::int32_t id = std::get<0>(list[0]);

    // Played from the start: the recorded bytes, paced at the byte rate with a second's lead.
    Send(*kitchen, 90, 5066, {kDevice, id, 0});
    const auto started = ReadStreamStart(kitchen->Next({5067}));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->format.nSamplesPerSec, 8000u);
    EXPECT_EQ(started->length, 32000);
    const Played whole = Play(*kitchen);
    EXPECT_TRUE(whole.ended);
    EXPECT_EQ(whole.bytes, pcm);
    EXPECT_GT(whole.seconds, 0.7);  // two seconds of audio, at most one ahead
    EXPECT_LT(whole.seconds, 5.0);

    // From half way: the second half.
    Send(*kitchen, 90, 5066, {kDevice, id, 50});
    ASSERT_TRUE(kitchen->Next({5067}));
    EXPECT_EQ(Play(*kitchen).bytes, std::vector<std::uint8_t>(pcm.begin() + 16000, pcm.end()));

    // The device's stop ends the stream: no end of stream comes, and less than the whole.
    Send(*kitchen, 90, 5066, {kDevice, id, 0});
    ASSERT_TRUE(kitchen->Next({5067}));
    Send(*kitchen, kDevice, 5070);
    const auto stopped = kitchen->Drain(2500);
    EXPECT_FALSE(Find(stopped, 5014));

    // Every query of the page is answered at once.
    for (auto [id_, values] : std::vector<std::pair<std::int16_t, std::vector<std::int32_t>>>{
             {5078, {id}}, {5032, {}}, {5034, {}}, {5074, {kDevice}}, {5076, {}}, {5092, {7}}, {5106, {kDevice}}}) {
        CQMMSG record(95, id_);
        for (std::int32_t value : values) record.PutInt(value);
        kitchen->SendRecord(qmtest::WireRecord::From(record));
        auto reply = kitchen->Next({static_cast<std::int16_t>(id_ + 1)}, 2000);
        EXPECT_TRUE(reply) << id_;
    }

    // The message and its flag outlive a restart; a delete then empties the mailbox.
    hall.reset();
    kitchen.reset();
    EXPECT_EQ(gateway.Stop(), 0);
    ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    auto later = Panel("Kitchen");
    const auto kept = List(*later, mailbox);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::get<0>(kept[0]), id);
    EXPECT_EQ(std::get<2>(kept[0]), 1);
    Send(*later, 95, 5072, {id});
    ASSERT_TRUE(later->Next({5073}));
    EXPECT_TRUE(List(*later, mailbox).empty());
}

TEST_F(VoiceMailRoad, BadRecordsAreAnsweredWithTheirRefusedForms) {
    auto panel = Panel("Hall");
    const std::int32_t mailbox = MailboxItem(*panel);
    // A chunk without its start, a count past its bytes and an end twice keep nothing.
    Send(*panel, 60, 5082, {mailbox, 4}, {1, 2, 3, 4});
    EXPECT_TRUE(panel->Next({5083}));
    Send(*panel, 60, 5080, {mailbox}, FormatBytes(platform::PcmFormat(8000, 16)));
    EXPECT_TRUE(panel->Next({5081}));
    Send(*panel, 60, 5082, {mailbox, 4000}, {1, 2, 3, 4});
    EXPECT_TRUE(panel->Next({5083}));
    Send(*panel, 60, 5084, {mailbox});
    EXPECT_TRUE(panel->Next({5085}));
    Send(*panel, 60, 5084, {mailbox});
    EXPECT_TRUE(panel->Next({5085}));
    // A format the panels do not play is refused (still answered).
    Send(*panel, 60, 5080, {mailbox}, FormatBytes(platform::PcmFormat(96000, 24)));
    EXPECT_TRUE(panel->Next({5081}));
    Send(*panel, 60, 5084, {mailbox});
    EXPECT_TRUE(panel->Next({5085}));
    EXPECT_TRUE(List(*panel, mailbox).empty());  // nothing was recorded
    // Unknown mailbox, message and stream.
    EXPECT_TRUE(List(*panel, 999).empty());
    Send(*panel, 90, 5066, {kDevice, 424242, 0});
    const auto none = ReadStreamStart(panel->Next({5067}));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->format.wFormatTag, 0);
    EXPECT_EQ(none->length, 0);
    Send(*panel, 80, 5510, {77, kDevice});
    auto refused = panel->Next({5511, 13});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->messageId, 13);
    Send(*panel, 90, 5066);  // cut short
    EXPECT_TRUE(panel->Next({5067}));
    EXPECT_TRUE(gateway.Traced("messaging: record 5082 of client"));
}

}  // namespace
}  // namespace messagingroad
