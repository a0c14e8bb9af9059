/*
 * Plays a video server that takes its settings by GET requests and then streams pictures or sound.
 * Respond parses each request, stores a setting or starts a stream, and holds m_lock throughout.
 * Video and Audio return callbacks that take the lock themselves when they later produce data. A
 * video stream fixes its inputs and size when it starts, so a changed setting shows in the next
 * stream, not in an open one.
 */
#include "drivers/aviosysdrv/sim/aviosys9100bsimulator.h"

#include <chrono>
#include <cstdlib>
#include <memory>

namespace qmtest {
namespace {

// In a JFIF file the marks and length take 6 bytes, the identifier 5, the version 2 and the unit
// 1, so byte 14 is the first density byte.
constexpr int kInputByte = 14;
// Samples for one kFrameMs interval, so the sound keeps real time: a rate of 8000 would give 8000
// * 20 / 1000 = 160.
constexpr int kSamplesPerChunk = ToneEncoder::kSampleRate * AvioSys9100BSimulator::kFrameMs / 1000;

std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

FakeHttpServer::Reply Header(const char* status, bool close) {
    FakeHttpServer::Reply reply;
    reply.bytes = std::string("HTTP/1.0 ") + status + "\r\nContent-Type: text/html\r\n\r\n";
    reply.close = close;
    return reply;
}

// Any type other than 2 or 3, including the initial 5, gives the smallest size.
void Size(int resType, int* width, int* height) {
    switch (resType) {
        case 2: *width = 320, *height = 240; break;
        case 3: *width = 640, *height = 480; break;
        default: *width = 160, *height = 120; break;
    }
}

}  // namespace

AvioSys9100BSimulator::AvioSys9100BSimulator(std::uint16_t port) : m_server(1, port) {
    m_server.Answer([this](const std::string& request) { return Respond(request); });
}

AvioSys9100BSimulator::~AvioSys9100BSimulator() { m_server.Answer(nullptr); }

// The mask with 3 keeps the colour lookup within its four entries, while the byte written is the
// input as passed.
std::vector<std::uint8_t> AvioSys9100BSimulator::Picture(int frame, int width, int height, int input) {
    std::vector<std::uint8_t> jpeg = CameraPicture(frame, width, height, kInputColours[input & 3]);
    // The server marks each picture with its input in the JFIF header's density field.
    if (jpeg.size() > kInputByte) jpeg[kInputByte] = static_cast<std::uint8_t>(input);
    return jpeg;
}

std::optional<FakeHttpServer::Reply> AvioSys9100BSimulator::Respond(const std::string& request) {
    const std::string line = request.substr(0, request.find("\r\n"));
    const std::size_t space = line.find(' '), end = line.rfind(' ');
    if (space == std::string::npos || end <= space || line.compare(0, space, "GET") != 0) return Header("400 Bad Request", true);
    // Skips the space and the slash: "GET /SetChannel.cgi?Channel=261 HTTP/1.0" gives
    // "SetChannel.cgi?Channel=261", then the path "SetChannel.cgi" and the value "261".
    const std::string target = line.substr(space + 2, end - space - 2);
    const std::string path = target.substr(0, target.find('?'));
    const std::string query = target.find('?') == std::string::npos ? "" : target.substr(target.find('?') + 1);
    // Without an equals sign find gives npos, and npos + 1 wraps to 0, so the whole query becomes
    // the value.
    const std::string value = query.substr(query.find('=') + 1);
    std::lock_guard<std::mutex> lock(m_lock);
    // Stream requests return before the list is extended, so Settings holds only accepted
    // settings.
    if (path == "GetData.cgi") return Video();
    if (path == "GetAudioData.cgi") return Audio();
    if (path == "SetChannel.cgi") m_nChannel = std::atoi(value.c_str());
    else if (path == "ChangeResolution.cgi") m_nResType = std::atoi(value.c_str());
    else if (path == "SetAudio.cgi") m_bAudio = value == "true";
    else return Header("404 Not Found", true);
    m_settings.push_back(target);
    // The settings are sent one after another on one keep-alive connection.
    return Header("200 OK", false);
}

// Called with m_lock held, so it must not lock here.
FakeHttpServer::Reply AvioSys9100BSimulator::Video() {
    ++m_nStreams;
    std::vector<int> inputs;
    // Below 0x100 the channel is one index; from there on it is a mask. 261 is 0x105, so bits 0
    // and 2 select inputs 0 and 2, and 256 selects none, which leaves the stream without pictures.
    if (m_nChannel < 0x100) inputs.push_back(m_nChannel & 3);
    else
        for (int index = 0; index < 4; ++index)
            if ((m_nChannel >> index) & 1) inputs.push_back(index);
    int width = 0, height = 0;
    Size(m_nResType, &width, &height);
    FakeHttpServer::Reply reply = Header("200 OK", false);
    auto due = std::make_shared<std::uint64_t>(0);
    // Shared between copies of the callback, so the inputs alternate: turns 0, 1, 2 over inputs 0
    // and 2 give 0, 2, 0.
    auto turn = std::make_shared<std::size_t>(0);
    reply.stream = [this, due, turn, inputs, width, height](std::string* part) {
        const std::uint64_t now = NowMs();
        if (inputs.empty() || now < *due) return true;
        *due = now + kFrameMs;
        std::lock_guard<std::mutex> lock(m_lock);
        std::string body;
        // A queued raw part takes the place of one picture without advancing the turn or the frame
        // number. The queue belongs to the simulator, so with two open streams the first one due
        // takes it.
        if (!m_raw.empty()) {
            body = m_raw.front();
            m_raw.erase(m_raw.begin());
        } else {
            const std::vector<std::uint8_t> jpeg = Picture(m_nFrames++, width, height, inputs[(*turn)++ % inputs.size()]);
            body.assign(jpeg.begin(), jpeg.end());
        }
        *part = "--WINBONDBOUDARY\r\nContent-Type: image/jpeg\r\n\r\n" + body + "\r\n";
        return true;
    };
    return reply;
}

// Also runs under the caller's lock. The tone generator is a member, so a new sound stream
// continues the tone rather than starting it again.
FakeHttpServer::Reply AvioSys9100BSimulator::Audio() {
    ++m_nAudioStreams;
    FakeHttpServer::Reply reply = Header("200 OK", false);
    auto due = std::make_shared<std::uint64_t>(0);
    reply.stream = [this, due](std::string* part) {
        const std::uint64_t now = NowMs();
        if (now < *due) return true;
        *due = now + kFrameMs;
        std::lock_guard<std::mutex> lock(m_lock);
        part->clear();
        for (std::int16_t sample : m_tone.NextSamples(kSamplesPerChunk)) {
            // Low byte first: 0x1234 goes out as 34 12, and -2 as FE FF.
            part->push_back(static_cast<char>(sample & 0xFF));
            part->push_back(static_cast<char>((sample >> 8) & 0xFF));
        }
        return true;
    };
    return reply;
}

std::vector<std::string> AvioSys9100BSimulator::Settings() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_settings;
}
int AvioSys9100BSimulator::Channel() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nChannel;
}
int AvioSys9100BSimulator::ResType() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nResType;
}
int AvioSys9100BSimulator::StreamsServed() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nStreams;
}
int AvioSys9100BSimulator::AudioStreamsServed() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nAudioStreams;
}
// Parts are sent in the order queued, one per picture interval, wrapped in the same boundary and
// header as a picture.
void AvioSys9100BSimulator::SendRawPart(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_raw.push_back(bytes);
}

}  // namespace qmtest
