/*
 * Makes the test streams in memory and decodes MP3 independently of the player, so that tests can
 * compare what was heard with a known result. Tone supplies interleaved 16-bit samples, which go
 * to AsBytes for plain PCM or to one of the two encoders. DecodeMP3 turns encoded bytes back into
 * the stereo PCM expected from the device. The functions share no data of their own, but EncodeAAC
 * sets libavcodec's process-wide log level. Both encoders must be flushed after the last samples,
 * or the end of the tone would be missing.
 */
#include "drivers/playerdrv/tests/streamfixtures.h"

#include <cmath>
#include <cstring>

#include <lame/lame.h>
#include <mpg123.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

namespace qmtest {

// Channel 0 gets 440 Hz and channel 1 gets 660 Hz, so swapped or merged channels can be told
// apart. The peak of 9000 is well inside the 16-bit range, which leaves room for coding errors
// without clipping.
std::vector<std::int16_t> Tone(int rate, int channels, double seconds) {
    const int frames = static_cast<int>(rate * seconds);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[static_cast<std::size_t>(i * channels + c)] =
                static_cast<std::int16_t>(9000 * std::sin(2 * M_PI * (440.0 + 220 * c) * i / rate));
    return pcm;
}

// The low byte goes first whatever the host's byte order, as WAV PCM needs: 0x1234 becomes 34 12,
// and -2 becomes FE FF.
Bytes AsBytes(const std::vector<std::int16_t>& pcm) {
    Bytes bytes(pcm.size() * 2);
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(pcm[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>((pcm[i] >> 8) & 0xFF);
    }
    return bytes;
}

Bytes EncodeMP3(const std::vector<std::int16_t>& pcm, int rate, int channels, int kbps, bool free) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, kbps);
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_free_format(lame, free ? 1 : 0);
    lame_init_params(lame);
    const int frames = static_cast<int>(pcm.size()) / channels;
    // Room for LAME's worst case of 1.25 bytes a sample frame plus 7200, with 16384 more for the
    // flush. One second at 44100 Hz gives 55125 + 7200 + 16384 = 78709 bytes.
    Bytes out(static_cast<std::size_t>(frames * 5 / 4 + 7200 + 16384));
    int n = 0;
    // The interleaved call is for two channels only. Mono goes through the call with separate
    // channels, where the right one is null.
    if (channels == 2)
        n = lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.data()), frames, out.data(),
                                           static_cast<int>(out.size()));
    else
        n = lame_encode_buffer(lame, pcm.data(), nullptr, frames, out.data(), static_cast<int>(out.size()));
    // LAME holds back samples until a frame is full; the flush writes these last frames directly
    // behind the n bytes already there.
    n += lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    lame_close(lame);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

Bytes DecodeMP3(const Bytes& mp3) {
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    // With gapless decoding off, the encoder's delay and padding stay in the output instead of
    // being trimmed.
    mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    // All output formats are cleared, then 16-bit stereo is allowed at each rate the library
    // knows. The stream's own rate is thus kept, while no other sample format can come out.
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t nRates = 0;
    mpg123_rates(&rates, &nRates);
    for (std::size_t i = 0; i < nRates; ++i) mpg123_format(h, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg123_open_feed(h);
    mpg123_feed(h, mp3.data(), mp3.size());
    Bytes pcm;
    for (;;) {
        off_t frame = 0;
        unsigned char* audio = nullptr;
        std::size_t bytes = 0;
        const int r = mpg123_decode_frame(h, &frame, &audio, &bytes);
        // A new format is announced without audio, so decoding goes on. Any other result but
        // MPG123_OK ends the loop, which includes the request for more data once the fed bytes are
        // used up.
        if (r == MPG123_NEW_FORMAT) continue;
        if (r != MPG123_OK) break;
        // The audio pointer leads into the library's own buffer, which the next decode overwrites,
        // so the bytes are copied at once.
        pcm.insert(pcm.end(), audio, audio + bytes);
    }
    mpg123_delete(h);
    return pcm;
}

AACStream EncodeAAC(const std::vector<std::int16_t>& pcm, int rate, int channels) {
    AACStream stream;
    av_log_set_level(AV_LOG_ERROR);  // not the encoder's statistics
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    ctx->sample_rate = rate;
    av_channel_layout_default(&ctx->ch_layout, channels);
    ctx->bit_rate = 64000 * channels;
    // This flag puts the configuration into extradata, from where it can be sent ahead of the raw
    // units.
    ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // On failure the stream comes back empty; a caller can tell by its empty config.
    if (avcodec_open2(ctx, codec, nullptr) < 0) return stream;
    stream.config.assign(ctx->extradata, ctx->extradata + ctx->extradata_size);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    const int total = static_cast<int>(pcm.size()) / channels;
    // One frame sent may yield no packet or several, so packets are taken until the encoder has
    // none ready.
    const auto drain = [&] {
        while (avcodec_receive_packet(ctx, packet) == 0) {
            stream.units.emplace_back(packet->data, packet->data + packet->size);
            av_packet_unref(packet);
        }
    };
    for (int at = 0; at < total; at += ctx->frame_size) {
        // The last frame may be shorter than frame_size. Sample count, format and channel layout
        // must be set before av_frame_get_buffer, which sizes the planes from them.
        frame->nb_samples = std::min(ctx->frame_size, total - at);
        frame->format = ctx->sample_fmt;
        av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout);
        frame->sample_rate = rate;
        av_frame_get_buffer(frame, 0);
        for (int c = 0; c < channels; ++c) {
            // The encoder takes planar floats, so the interleaved samples are split into one plane
            // per channel. Dividing by 32768 maps the 16-bit range to -1.0 up to just below 1.0.
            auto* plane = reinterpret_cast<float*>(frame->data[c]);
            for (int i = 0; i < frame->nb_samples; ++i)
                plane[i] = pcm[static_cast<std::size_t>((at + i) * channels + c)] / 32768.0f;
        }
        avcodec_send_frame(ctx, frame);
        av_frame_unref(frame);
        drain();
    }
    // A null frame tells the encoder that the input has ended; the drain after it collects the
    // units still held back.
    avcodec_send_frame(ctx, nullptr);
    drain();
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    return stream;
}

}  // namespace qmtest
