/*
 * Gives the messaging tests a fixture that starts a gateway on a one-mailbox house and talks to it
 * as raw panels over its port. A test logs in panels, looks up the mailbox's item id, and passes
 * that id to Record or to its own requests. Requests and answers pair up by sender and message id,
 * and Read turns an answer into a message whose fields are taken in order. After a play request,
 * ReadStreamStart takes the first answer, and Play then gathers the audio that follows on the
 * device's sender id. The gateway and its root folder belong to the fixture, while each panel
 * belongs to the test that opened it.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "platform/wavetypes.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/rawclient.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace messagingroad {

constexpr std::int16_t kDevice = 50;  // the panel's wave device sink

// Copies the struct as it lies in memory, the same layout ReadStreamStart reads back with sizeof
// format.
inline std::vector<std::uint8_t> FormatBytes(const platform::WAVEFORMATEX& format) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&format);
    return {bytes, bytes + sizeof format};
}

// Our gateway on a house with one voice mailbox, and panels that log in by machine name.
class MessagingRoad : public ::testing::Test {
protected:
    void SetUp() override {
        root.WriteFile("house.json", R"({ "messaging": { "mailboxes": [ { "name": "Family" } ] } })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    std::unique_ptr<qmtest::RawClient> Panel(const std::string& machineName) {
        auto panel = std::make_unique<qmtest::RawClient>(gateway.Port());
        EXPECT_TRUE(panel->LogIn("", "Local Config", 0, machineName));
        return panel;
    }
    static void Send(qmtest::RawClient& panel, std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values = {},
                     const std::vector<std::uint8_t>& bytes = {}) {
        panel.Send(sender, id, values, bytes);
    }
    static CQMMSG Read(const qmtest::WireRecord& record) { return qmtest::RawClient::Items(record); }
    // A play's answer: the format and the length in bytes, when it reads whole.
    struct StreamStart {
        platform::WAVEFORMATEX format{};
        // Stays apart from 0, which is a valid answer: a greeting without a file has a format and
        // no bytes.
        std::int32_t length = -1;
    };
    static std::optional<StreamStart> ReadStreamStart(const std::optional<qmtest::WireRecord>& answer) {
        if (!answer) return std::nullopt;
        CQMMSG record = Read(*answer);
        StreamStart start;
        if (!record.GetData(&start.format, sizeof start.format) || !record.GetInt(&start.length)) return std::nullopt;
        return start;
    }
    // The voice mailbox's item id on the messaging tab.
    std::int32_t MailboxItem(qmtest::RawClient& panel) {
        Send(panel, 40, 5040);
        auto tab = panel.Next({5041});
        if (!tab) return -1;
        CQMMSG record = Read(*tab);
        std::int32_t flags = 0, selected = 0, count = 0, id = 0, itemFlags = 0, unused = 0;
        record.GetInt(&flags);
        record.GetInt(&selected);
        record.GetInt(&count);
        for (int i = 0; i < count; ++i) {
            CQMString name;
            // The last field is unused but has to be read, or the next item would start at the
            // wrong place.
            if (!record.GetInt(&id) || !record.GetString(name) || !record.GetInt(&itemFlags) || !record.GetInt(&unused)) return -1;
            if (itemFlags == 0) return id;
        }
        return -1;
    }

    // Uploads a recording as the voice mail page does: its start, chunks and end, each answered.
    void Record(qmtest::RawClient& panel, std::int32_t mailbox, const std::vector<std::uint8_t>& pcm, std::int16_t first = 5080) {
        Send(panel, 60, first, {mailbox}, FormatBytes(platform::PcmFormat(8000, 16)));
        ASSERT_TRUE(panel.Next({static_cast<std::int16_t>(first + 1)}));
        // Two equal chunks are sent, so pcm needs an even size: 8000 bytes go as 4000 from offset
        // 0 and 4000 from offset 4000, while an odd last byte would be left out.
        const std::size_t half = pcm.size() / 2;
        for (std::size_t at : {std::size_t{0}, half}) {
            Send(panel, 60, static_cast<std::int16_t>(first + 2), {mailbox, static_cast<std::int32_t>(half)},
                 std::vector<std::uint8_t>(pcm.begin() + static_cast<std::ptrdiff_t>(at), pcm.begin() + static_cast<std::ptrdiff_t>(at + half)));
            ASSERT_TRUE(panel.Next({static_cast<std::int16_t>(first + 3)}));
        }
        Send(panel, 60, static_cast<std::int16_t>(first + 4), {mailbox});
        ASSERT_TRUE(panel.Next({static_cast<std::int16_t>(first + 5)}));
    }
    // The audio a play sends to the device until its end; the seconds from the first to the last.
    struct Played {
        std::vector<std::uint8_t> bytes;
        double seconds = 0;
        bool ended = false;
    };
    // Collects until 5014 arrives for the device. If Next gives nothing first, the loop ends too,
    // and ended stays false to tell the two apart. The clock starts on entry, so seconds includes
    // the wait for the first audio.
    static Played Play(qmtest::RawClient& panel) {
        Played played;
        const auto start = std::chrono::steady_clock::now();
        while (auto record = panel.Next({6004, 5014})) {
            if (record->senderId != kDevice) continue;
            if (record->messageId == 5014) {
                played.ended = true;
                break;
            }
            CQMMSG audio = Read(*record);
            std::int32_t length = 0;
            audio.GetInt(&length);
            const auto* at = audio.DataAtPosition();
            // The 4 is the size of the length field itself. A length beyond the bytes that follow
            // it is skipped, so the copy stays inside the record.
            if (length > 0 && length <= audio.DataSize() - 4) played.bytes.insert(played.bytes.end(), at, at + length);
            played.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        return played;
    }
    // Declared before gateway, which is built from it, and therefore destroyed after it.
    qmtest::TempRoot root;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {}};
};

}  // namespace messagingroad
