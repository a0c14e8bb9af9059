// A minute of MP3 and of AAC through the internal player's decoder path (packets into the input
// buffer, frames through our framing and the library, PCM into the wave buffers, which a device
// that plays at once hands back), beside libmpg123 and libfaad decoding the same bytes directly:
// the difference is the cost of the buffering. A minute of 44.1 kHz stereo is 10.6 MB of PCM, so
// the bytes-per-second figures are to be read against 176,400 (real time).
#include <benchmark/benchmark.h>

#include <mpg123.h>
#include <neaacdec.h>

#include "drivers/playerdrv/decoder.h"
#include "drivers/playerdrv/m4adecoder.h"
#include "drivers/playerdrv/mp3decoder.h"
#include "drivers/playerdrv/qmplayer.h"
#include "drivers/playerdrv/tests/streamfixtures.h"
#include "platform/clock.h"
#include "platform/nullwavehooks.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

using qmtest::Bytes;

constexpr int kPacketBytes = 4096;
constexpr double kMinutePcmBytes = 60.0 * 176400;

const Bytes& MinuteOfMP3() {
    static const Bytes mp3 = qmtest::EncodeMP3(qmtest::Tone(44100, 2, 60.0), 44100, 2);
    return mp3;
}

const qmtest::AACStream& MinuteOfAAC() {
    static const qmtest::AACStream aac = qmtest::EncodeAAC(qmtest::Tone(44100, 2, 60.0), 44100, 2);
    return aac;
}

// The player's device plays on the fake clock: a sleep plays what it holds and hands it back.
void PlayOut(CQMPlayer& player, platform::FakeClock& clock) {
    CWAVEBuffer& buffers = player.WaveBuffers();
    while (player.WriteNextBuffer()) {
    }
    if (buffers.FreeCount() <= 3) clock.Sleep(4000);
}

void Feed(CDecoder& decoder, CQMPlayer& player, platform::FakeClock& clock, const std::uint8_t* data, int size) {
    while (!decoder.HasRoom()) {
        PlayOut(player, clock);
        decoder.Decode(0);
    }
    decoder.Feed(data, size);
    while (decoder.Decode(0)) PlayOut(player, clock);
    PlayOut(player, clock);
}

void BM_PlayerMP3(benchmark::State& state) {
    platform::FakeClock clock;
    const Bytes& mp3 = MinuteOfMP3();
    CSystemComponentDef def(CQMPlayer::kType, "Internal Player", "Device ID", 0, 0);
    for (auto _ : state) {
        platform::ResetNullWaveHooks();
        CQMPlayer player(&def);
        player.SetTraceOn(0);
        CMP3Decoder decoder(player, 0);
        for (std::size_t at = 0; at < mp3.size(); at += kPacketBytes) {
            const int n = static_cast<int>(std::min<std::size_t>(kPacketBytes, mp3.size() - at));
            Feed(decoder, player, clock, mp3.data() + at, n);
        }
        decoder.Stop();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMinutePcmBytes));
}
BENCHMARK(BM_PlayerMP3)->Unit(benchmark::kMillisecond);

void BM_LibMpg123(benchmark::State& state) {
    const Bytes& mp3 = MinuteOfMP3();
    for (auto _ : state) benchmark::DoNotOptimize(qmtest::DecodeMP3(mp3).size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMinutePcmBytes));
}
BENCHMARK(BM_LibMpg123)->Unit(benchmark::kMillisecond);

void BM_PlayerAAC(benchmark::State& state) {
    platform::FakeClock clock;
    const qmtest::AACStream& aac = MinuteOfAAC();
    CSystemComponentDef def(CQMPlayer::kType, "Internal Player", "Device ID", 0, 0);
    for (auto _ : state) {
        platform::ResetNullWaveHooks();
        CQMPlayer player(&def);
        player.SetTraceOn(0);
        CM4ADecoder decoder(player, 0);
        decoder.Feed(aac.config.data(), static_cast<int>(aac.config.size()));
        for (const Bytes& unit : aac.units) Feed(decoder, player, clock, unit.data(), static_cast<int>(unit.size()));
        decoder.Stop();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMinutePcmBytes));
}
BENCHMARK(BM_PlayerAAC)->Unit(benchmark::kMillisecond);

void BM_LibFaad(benchmark::State& state) {
    const qmtest::AACStream& aac = MinuteOfAAC();
    for (auto _ : state) {
        NeAACDecHandle decoder = NeAACDecOpen();
        unsigned long rate = 0;
        unsigned char channels = 0;
        NeAACDecInit2(decoder, const_cast<unsigned char*>(aac.config.data()), static_cast<unsigned long>(aac.config.size()),
                      &rate, &channels);
        std::size_t samples = 0;
        for (const Bytes& unit : aac.units) {
            NeAACDecFrameInfo info{};
            NeAACDecDecode(decoder, &info, const_cast<unsigned char*>(unit.data()), static_cast<unsigned long>(unit.size()));
            samples += info.samples;
        }
        NeAACDecClose(decoder);
        benchmark::DoNotOptimize(samples);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMinutePcmBytes));
}
BENCHMARK(BM_LibFaad)->Unit(benchmark::kMillisecond);

}  // namespace
