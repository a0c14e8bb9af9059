/*
 * Tests how theme sounds are requested, unpacked from WAV bytes and played. The helpers assemble
 * small files byte by byte, which lets a test announce false sizes or cut a file at a chosen
 * offset. Files reach a sound either from the controller, over the real request path, or directly
 * through Deliver. Playback goes to a wave device with the null back end, which the fixture
 * installs in the global pointer for the length of a test.
 */
#include "brevant/ui/themesound.h"

#include <gtest/gtest.h>

#include <cstring>

#include "brevant/core/panelsettings.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "common/qmmsg.h"
#include "tests/support/waituntil.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first: 8000 is 0x1F40 and becomes 40 1F 00
// 00.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters without a terminator, which is why "fmt " carries its trailing
// space.
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A WAV file of 8-bit mono at 8000 Hz: RIFF header and format chunk, then the chunks given.
Bytes Wave(const std::function<void(Bytes&)>& chunks) {
    Bytes b;
    PutTag(b, "RIFF");
    // The RIFF size stays 0, so a sound that loads from these files cannot be relying on it.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    // Two 16-bit fields share the first and the last number: format 1 (PCM) with 1 channel, and
    // block size 1 with 8 bits. Between them stand samples and bytes per second. The chunks that
    // follow therefore start at offset 12 + 8 + 16 = 36.
    for (std::uint32_t v : {0x00010001u, 8000u, 8000u, 0x00080001u}) Put32(b, v);
    chunks(b);
    return b;
}

Bytes Samples(int n) {
    Bytes s;
    // The bytes wrap at 256, so sample 37 is 259 - 256 = 3. As 7 is odd, a value does not come
    // back for 256 samples, and data read from a shifted offset would differ.
    for (int i = 0; i < n; ++i) s.push_back(static_cast<std::uint8_t>(i * 7));
    return s;
}

// The announced size is separate from the real one, so a file can claim more samples than it
// holds.
Bytes WithData(const Bytes& samples, std::uint32_t announced) {
    return Wave([&](Bytes& b) {
        PutTag(b, "data");
        Put32(b, announced);
        b.insert(b.end(), samples.begin(), samples.end());
    });
}

Bytes WithFact(const Bytes& samples) {
    return Wave([&](Bytes& b) {
        PutTag(b, "fact");
        Put32(b, 4);
        Put32(b, static_cast<std::uint32_t>(samples.size()));
        PutTag(b, "data");
        Put32(b, static_cast<std::uint32_t>(samples.size()));
        b.insert(b.end(), samples.begin(), samples.end());
    });
}

Bytes Prefix(Bytes file, std::size_t n) {
    // For n up to the file's length this cuts; a larger n would pad with zeros instead.
    file.resize(n);
    return file;
}

class ThemeSounds : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Set after the base set-up and cleared before the base tear-down, so the global never
        // outlives the device member it points to.
        g_pWaveDevice = &device;
    }
    void TearDown() override {
        g_pWaveDevice = nullptr;
        HostTest::TearDown();
    }
    // The controller answers every sound request with the file.
    void ServeSound(const Bytes& file) {
        // The handler keeps its own copy of the file, since it answers requests after this call
        // has returned.
        controller.OnRequest(CThemeSound::kMsgSoundRequest, [file](const qmtest::WireRecord& request) {
            return std::vector<qmtest::WireRecord>{{request.senderId, CThemeSound::kMsgSound, file}};
        });
    }
    // The reply of a sound's own request, handed to it directly.
    static void Deliver(CThemeSound& sound, const Bytes& file) {
        CQMMSG reply(sound.ID(), CThemeSound::kMsgSound);
        reply.PutData(file.data(), static_cast<int>(file.size()));
        // Writing leaves the position behind the data; the sound has to read from the start.
        reply.ResetRead();
        sound.OnMessage(&reply);
    }

    CStreamWavDevice device{platform::WaveBackEnd::Null};
};

TEST_F(ThemeSounds, OneEntryAndOneRequestPerName) {
    LogInToController();
    CThemeSound* press = theme.GetSound(CQMString("press.wav"));
    EXPECT_EQ(theme.GetSound(CQMString("press.wav")), press);
    EXPECT_EQ(theme.FindSound(CQMString("press.wav")), press);
    EXPECT_EQ(theme.FindSound(CQMString("release.wav")), nullptr);
    theme.GetSound(CQMString("release.wav"));
    // Requests arrive at the controller some time after GetSound returns, so both are awaited
    // before the list is compared.
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        int requests = 0;
        for (const auto& r : controller.Received()) requests += r.messageId == CThemeSound::kMsgSoundRequest;
        return requests >= 2;
    }));
    std::vector<std::int16_t> senders;
    for (const auto& r : controller.Received())
        if (r.messageId == CThemeSound::kMsgSoundRequest) senders.push_back(r.senderId);
    // The exact list also proves that the repeated GetSound for "press.wav" sent nothing: a third
    // request would make the vectors differ.
    EXPECT_EQ(senders, (std::vector<std::int16_t>{press->ID(), theme.FindSound(CQMString("release.wav"))->ID()}));
}

TEST_F(ThemeSounds, AFileWithAFactChunkPlaysItsDataChunkOnTheWaveDevice) {
    const Bytes samples = Samples(400);  // 50 ms at 8000 bytes a second
    ServeSound(WithFact(samples));
    LogInToController();
    CThemeSound* sound = theme.GetSound(CQMString("press.wav"));
    ASSERT_TRUE(PumpUntil([&] { return sound->IsLoaded() != 0; }));
    EXPECT_EQ(sound->IsPending(), 0);
    EXPECT_EQ(sound->GetSamples(), samples);
    EXPECT_EQ(sound->GetFormat().nSamplesPerSec, 8000u);
    EXPECT_EQ(sound->GetFormat().wBitsPerSample, 8);
    EXPECT_EQ(sound->GetFormat().cbSize, 0);
    // The host is needed from here on because the volume comes from the main window's panel
    // settings.
    MakeHost();
    g_pMainWnd->GetPanelSettings()->m_dwOptionFlags = 0x1000;  // playback at 25 %
    EXPECT_EQ(sound->Play(0), 1);
    EXPECT_EQ(device.GetVolume(), 25);
    EXPECT_EQ(device.GetAutoClose(), 1);
    // Moves past the 50 ms that the samples last. The device counts bytes as played during its
    // idle calls, hence the polling.
    clock.Advance(100);
    EXPECT_TRUE(qmtest::WaitUntil([&] { device.OnIdle();
        return static_cast<std::size_t>(device.GetBytesPlayed()) == samples.size(); }));
}

TEST_F(ThemeSounds, FilesWithoutUsableSamplesNeverPlay) {
    const Bytes samples = Samples(20);
    const struct {
        const char* what;
        Bytes file;
        std::size_t played;  // 0: pending for ever
    } cases[] = {
        {"plain data chunk", WithData(samples, 20), 20},
        {"data announced longer than the file", WithData(samples, 1000), 20},
        {"empty data chunk", WithData({}, 0), 0},
        {"no tag", Wave([](Bytes& b) { b.insert(b.end(), 12, 'x'); }), 0},
        {"shorter than the format chunk", Prefix(WithData(samples, 20), 30), 0},
        {"cut inside the fact chunk", Prefix(WithFact(samples), 50), 0},
        {"cut inside the data chunk's size", Prefix(WithData(samples, 20), 42), 0},
    };
    // Even an unusable file counts as loaded, since a reply did come. What marks it is that it
    // stays pending with no samples, so Play returns 0. A data size of 1000 over 20 real bytes is
    // cut to those 20 and plays.
    for (const auto& c : cases) {
        CThemeSound sound{CQMString("")};
        Deliver(sound, c.file);
        EXPECT_EQ(sound.IsLoaded(), 1) << c.what;
        EXPECT_EQ(sound.IsPending(), c.played ? 0 : 1) << c.what;
        EXPECT_EQ(sound.GetSamples().size(), c.played) << c.what;
        EXPECT_EQ(sound.Play(0), c.played ? 1 : 0) << c.what;
    }
}

TEST_F(ThemeSounds, TheLinkMakesTheConnectEntriesUnlessItUsesTheChallengeLogin) {
    CQMMSG names(0, 9612);
    // The message ends after the names. A short reply keeps its sound names, and those are what
    // the connection change looks up.
    names.PutInt(3);
    names.PutInt(0);
    for (const char* text : {"font", "face", "u1", "u2", "u3", "u4", "picture", "press.wav", "release.wav", "up.wav",
                             "down.wav"})
        names.PutString(CQMString(text));
    names.ResetRead();
    theme.ParseReply(&names);
    MakeHost();
    server.SetLoginMode(1);
    theme.OnConnectionChanged(1);
    EXPECT_EQ(theme.FindSound(CQMString("up.wav")), nullptr);
    EXPECT_EQ(theme.FindSound(CQMString("down.wav")), nullptr);
    // Same call with the other login mode: now one link change creates both the connect and the
    // disconnect sound.
    server.SetLoginMode(0);
    theme.OnConnectionChanged(1);
    EXPECT_NE(theme.FindSound(CQMString("up.wav")), nullptr);
    EXPECT_NE(theme.FindSound(CQMString("down.wav")), nullptr);
}

}  // namespace
