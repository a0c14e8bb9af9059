// The players' MP3 fixture: seconds of a 440 Hz tone at 128 kbit/s, made with the encoder (empty
// when it cannot be set up). The demo's radio station plays it too.
#pragma once
#include <lame/lame.h>

#include <cmath>
#include <string>
#include <vector>

namespace qmtest {

inline std::string Tone(int seconds) {
    constexpr int kRate = 44100;
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 128);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return std::string();
    }
    std::vector<short> pcm(static_cast<std::size_t>(kRate * seconds));
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / kRate));
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), nullptr, static_cast<int>(pcm.size()), mp3.data(), static_cast<int>(mp3.size()));
    n += lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    lame_close(lame);
    return std::string(mp3.begin(), mp3.begin() + n);
}

}  // namespace qmtest
