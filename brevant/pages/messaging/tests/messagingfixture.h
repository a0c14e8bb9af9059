#pragma once
// The messaging test kit: the page fixture's panel logged in to the fake controller, with a font
// of solid glyphs (every text shows in its exact colour), icons served in one colour per name,
// and helpers that push records to a sink and wait until it took them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "brevant/graphics/fontserver.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/pages/messaging/voicemessagelist.h"
#include "brevant/ui/tests/iconfixture.h"
#include "common/qmmsg.h"
#include "platform/programpath.h"
#include "platform/wavetypes.h"
#include "tests/support/fontfilemaker.h"
#include "platform/nullwavehooks.h"
#include "tests/support/pagefixture.h"
#include "tests/support/waituntil.h"

namespace messagingtest {

using qmtest::WireRecord;

struct IconColour {
    const char* key;  // a part of the icon's name
    std::uint8_t r, g, b;
};

// A text as plain 8-bit characters, for comparing.
inline std::string Text(const CQMString& text) {
    CQMString copy = text;
    copy.ConvertTochar();
    return static_cast<const char*>(copy);
}

// A wave format as a record item, padded to 4 bytes.
inline std::vector<std::uint8_t> FormatBytes(const platform::WAVEFORMATEX& format) {
    std::vector<std::uint8_t> b(sizeof format);
    std::memcpy(b.data(), &format, sizeof format);
    b.resize(20, 0);
    return b;
}
// The audio replies of the form {format, int}.
inline std::vector<std::uint8_t> FormatThenInt(const platform::WAVEFORMATEX& format, std::int32_t value) {
    std::vector<std::uint8_t> b = FormatBytes(format);
    qmtest::AppendInt32(b, value);
    return b;
}

// Voice messages as the controller lists them (5065).
inline CQMTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    CQMTime time;
    time.SetRaw(year, month, 0, day, hour, minute, second, 0);
    time.SetDay(day);  // the weekday follows the date
    return time;
}

struct Message {
    std::int32_t id;
    CQMTime time;
    CQMTimeSpan length;
    const char* first;
    const char* second;
    std::int32_t flags;
};

inline void PutMessage(CQMMSG& reply, const Message& m) {
    reply.PutInt(m.id);
    reply.PutTime(m.time);
    reply.PutTimeSpan(m.length);
    reply.PutString(CQMString(m.first));
    reply.PutString(CQMString(m.second));
    reply.PutInt(5);
    reply.PutInt(m.flags);
}

inline CQMMSG Messages(std::int16_t sender, const std::vector<Message>& messages, int count = -1) {
    CQMMSG reply(sender, CVoiceMessageList::kMsgMessages);
    reply.PutInt(count < 0 ? static_cast<int>(messages.size()) : count);
    for (const Message& m : messages) PutMessage(reply, m);
    return reply;
}

// Messages of ids 1.. in order, new where the text says "n".
inline std::vector<Message> MessageRun(const std::string& kinds, std::int32_t firstId = 1) {
    std::vector<Message> messages;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        messages.push_back({firstId + static_cast<std::int32_t>(i), At(2026, 3, 5, 9, 7), CQMTimeSpan(0, 0, 0, 9, 0),
                            "From", "Caller", kinds[i] == 'n' ? 1 : 0});
    return messages;
}

class MessagingTest : public pagetest::PageTest {
protected:
    static constexpr COLORREF kFace = RGB(0, 0, 0);
    static constexpr COLORREF kText = RGB(255, 255, 255);
    static constexpr COLORREF kTile = RGB(0, 0, 160);

    void SetUp() override {
        PageTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{20, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c = u' '; c <= u'~'; ++c) layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 10, 20, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
        g_pIconCache = &icons;
        theme.SetColour(2, kFace);
        theme.SetColour(3, kText);
        for (int i : {18, 19, 28, 29}) theme.SetColour(i, kTile);
        theme.SetMetric(17, 0);  // no sheen over the tiles
        controller.OnRequest(CIcon::kMsgIconRequest, [](const WireRecord& request) {
            std::string asked;  // the name in either width
            for (std::uint8_t b : request.data)
                if (b) asked += static_cast<char>(b);
            for (const IconColour& icon : kIconColours)
                if (asked.find(icon.key) != std::string::npos)
                    return std::vector<WireRecord>{
                        icontest::IconReply(request.senderId, CIcon::kFormatPng, icontest::PlainPng(32, 32, icon.r, icon.g, icon.b, 255))};
            return std::vector<WireRecord>{{request.senderId, CIcon::kMsgFailed, {0, 0, 0, 0}}};
        });
        LogInToController();
        server.ProcessMessages(nullptr, kBroadcastSender, 0);  // the link's news reaches the sinks first
    }
    void TearDown() override {
        icons.DeleteAll();
        g_pIconCache = nullptr;
        g_pFontServer = nullptr;
        PageTest::TearDown();
        platform::OverrideProgramPath(u"");
    }

    // Sends the record to the panel and pumps until the condition holds.
    bool Deliver(CQMMSG& record, const std::function<bool()>& done) {
        controller.SendNow(qmtest::Frame({WireRecord::From(record)}));
        return PumpUntil(done);
    }
    // The ints of the controller's records of that id, from the first one on.
    std::vector<std::vector<std::int32_t>> IntsOf(std::int16_t id) {
        std::vector<std::vector<std::int32_t>> all;
        for (const WireRecord& r : controller.Received()) {
            if (r.messageId != id) continue;
            all.push_back(qmtest::Int32s(r));
        }
        return all;
    }
    int Count(std::int16_t id) { return static_cast<int>(IntsOf(id).size()); }

    static constexpr IconColour kIconColours[] = {
        {"CALLSETTINGS", 0, 255, 0}, {"CALLLOG", 255, 255, 0}, {"EMAIL", 255, 0, 255},
        {"GENRE", 0, 255, 255},      {"CALL", 255, 0, 0},      {"MARK MSSG", 255, 128, 0}};
    static COLORREF IconColourOf(const char* key) {
        for (const IconColour& icon : kIconColours)
            if (std::string(icon.key) == key) return RGB(icon.r, icon.g, icon.b);
        return 0;
    }

    CFontServer fonts;
    CIconCache icons;
};

// The kit with a host of panel size and the panel's null wave device, and a main loop of the
// link, the device and the window under test.
class MessagingAudioTest : public MessagingTest {
protected:
    void SetUp() override {
        MessagingTest::SetUp();
        theme.SetMetric(4, 20);
        MakeHost(800, 480);
        device = std::make_unique<CStreamWavDevice>(platform::WaveBackEnd::Null);
        g_pWaveDevice = device.get();
    }
    void TearDown() override {
        g_pWaveDevice = nullptr;
        device.reset();
        host.reset();
        MessagingTest::TearDown();
    }

    // One pass of the main loop: the link, the wave device, the window.
    void Pass(std::uint32_t ms = 10) {
        clock.Advance(ms);
        server.ProcessMessages(nullptr, kBroadcastSender, 2);
        device->OnIdle();
        if (idleWindow) idleWindow->OnIdle(0);
    }
    bool PassUntil(const std::function<bool()>& done) {
        return qmtest::WaitUntil([&] {
            Pass();
            return done();
        });
    }
    // A record from the controller to a sink, pumped until the condition holds.
    bool SendTo(std::int16_t sink, std::int16_t id, const std::vector<std::uint8_t>& data, const std::function<bool()>& done) {
        controller.SendNow(qmtest::Frame({{sink, id, data}}));
        return PumpUntil(done);
    }

    platform::NullWaveHookReset hooks;
    std::unique_ptr<CStreamWavDevice> device;
    CQMWindow* idleWindow = nullptr;  // the window the passes run
};

}  // namespace messagingtest
