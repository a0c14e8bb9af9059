#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct g726_state_s;

namespace qmtest {

struct CameraColour {
    std::uint8_t r, g, b;
};

// A camera's picture as JPEG: a flat colour crossed by a white bar whose place moves with the
// frame number, so that no two pictures in a row are alike; with a comment segment holding the
// bytes given, when there are any.
std::vector<std::uint8_t> CameraPicture(int frame, int width, int height, CameraColour colour,
                                        const std::string& comment = "");

// A camera's sound: a tone at 8000 samples a second, encoded in G.726 at 32 kbit/s (two codes a
// byte, the first in the high nibble), keeping the samples it encoded since the last restart.
class ToneEncoder {
public:
    static constexpr int kSampleRate = 8000;
    static constexpr int kToneHz = 1000;
    static constexpr int kAmplitude = 8000;

    ToneEncoder();
    ~ToneEncoder();
    ToneEncoder(const ToneEncoder&) = delete;
    ToneEncoder& operator=(const ToneEncoder&) = delete;

    // A new stream: the encoder and the tone start again.
    void Restart();
    // The tone's next samples, raw (16-bit little-endian) or as their codes.
    std::vector<std::int16_t> NextSamples(int n);
    std::string Codes(int samples);
    const std::vector<std::int16_t>& Sent() const { return m_sent; }

private:
    struct FreeEncoder {
        void operator()(g726_state_s* state) const;
    };
    std::unique_ptr<g726_state_s, FreeEncoder> m_pEncoder;
    std::vector<std::int16_t> m_sent;
};

// The zero crossings among the first n samples (a 1 kHz tone at 8000 samples a second has n / 4)
// and their root mean square.
int ZeroCrossings(const std::vector<std::int16_t>& samples, std::size_t n);
double RootMeanSquare(const std::vector<std::int16_t>& samples, std::size_t n);

// The value of a request's header line ("" when it has none).
std::string HeaderValue(const std::string& request, const std::string& name);
// A request's first line in its parts: "GET /path?query HTTP/1.0" (all empty when it is no such line).
struct RequestLine {
    std::string method, path, query;
};
RequestLine ParseRequestLine(const std::string& request);
// Standard Base64 with "=" padding, as a Basic login carries its credentials.
std::string Base64(const std::string& text);
// A camera program's turn: prints "links N" whenever the count of its connections changes.
std::function<void()> LinksPrinter(std::function<int()> links);

}  // namespace qmtest
