#include "tests/support/camerasim/camerasim.h"

#include "tests/support/picturesim/picturesim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

extern "C" {
#include <spandsp/telephony.h>
#include <spandsp/g726.h>
}

namespace qmtest {

std::vector<std::uint8_t> CameraPicture(int frame, int width, int height, CameraColour colour, const std::string& comment) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    const int bar = (frame * 4) % width;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            const bool white = x >= bar && x < bar + 8;
            p[0] = white ? 255 : colour.r;
            p[1] = white ? 255 : colour.g;
            p[2] = white ? 255 : colour.b;
        }
    return EncodeJpegSamples(rgb, width, height, 90, false, false, comment);
}

void ToneEncoder::FreeEncoder::operator()(g726_state_s* state) const { g726_free(state); }

ToneEncoder::ToneEncoder() { Restart(); }
ToneEncoder::~ToneEncoder() = default;

void ToneEncoder::Restart() {
    m_pEncoder.reset(g726_init(nullptr, 32000, G726_ENCODING_LINEAR, G726_PACKING_LEFT));
    m_sent.clear();
}

std::vector<std::int16_t> ToneEncoder::NextSamples(int n) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(m_sent.size() + static_cast<std::size_t>(i)) / kSampleRate;
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(kAmplitude * std::sin(2 * M_PI * kToneHz * t));
    }
    m_sent.insert(m_sent.end(), samples.begin(), samples.end());
    return samples;
}

std::string ToneEncoder::Codes(int samples) {
    const std::vector<std::int16_t> tone = NextSamples(samples);
    std::string codes(static_cast<std::size_t>(samples / 2), '\0');
    g726_encode(m_pEncoder.get(), reinterpret_cast<std::uint8_t*>(codes.data()), tone.data(), samples);
    return codes;
}

int ZeroCrossings(const std::vector<std::int16_t>& samples, std::size_t n) {
    int crossings = 0;
    for (std::size_t i = 1; i < n && i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings;
}

double RootMeanSquare(const std::vector<std::int16_t>& samples, std::size_t n) {
    n = std::min(n, samples.size());
    double energy = 0;
    for (std::size_t i = 0; i < n; ++i) energy += static_cast<double>(samples[i]) * samples[i];
    return n ? std::sqrt(energy / static_cast<double>(n)) : 0;
}

std::string HeaderValue(const std::string& request, const std::string& name) {
    const std::size_t at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    const std::size_t from = at + name.size() + 4;
    return request.substr(from, request.find("\r\n", from) - from);
}

RequestLine ParseRequestLine(const std::string& request) {
    const std::string line = request.substr(0, request.find("\r\n"));
    const std::size_t space = line.find(' ');
    const std::size_t end = line.rfind(' ');
    if (space == std::string::npos || end <= space) return {};
    const std::string target = line.substr(space + 1, end - space - 1);
    const std::size_t mark = target.find('?');
    return {line.substr(0, space), target.substr(0, mark), mark == std::string::npos ? "" : target.substr(mark + 1)};
}

std::string Base64(const std::string& text) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int value = 0, bits = -6;
    for (unsigned char c : text) {
        value = (value << 8) + c;
        for (bits += 8; bits >= 0; bits -= 6) out += kAlphabet[(value >> bits) & 0x3F];
    }
    if (bits > -6) out += kAlphabet[((value << 8) >> (bits + 8)) & 0x3F];
    while (out.size() % 4) out += '=';
    return out;
}

std::function<void()> LinksPrinter(std::function<int()> links) {
    return [links = std::move(links), shown = 0]() mutable {
        if (links() == shown) return;
        shown = links();
        std::printf("links %d\n", shown);
        std::fflush(stdout);
    };
}

}  // namespace qmtest
