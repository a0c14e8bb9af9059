/*
 * Answers HTTP requests as a camera would: a command is checked, recorded and applied, and the
 * image request opens an endless multipart stream. Respond sorts the requests; TakeCommand and
 * Move change the picture size and position, which NextPart puts into the next picture it builds.
 * These callbacks and the public methods share their state under m_lock. Respond and NextPart hold
 * that lock while they call TakeCommand, Move and AudioPart, so those three must not take it
 * themselves: the mutex is not recursive.
 */
#include "drivers/sonycamdrv/sim/sonysncsimulator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>


namespace qmtest {
namespace {

// The two dashes belong to the multipart syntax; the name after them must match the boundary given
// in Respond's header.
constexpr char kBoundary[] = "--myboundary\r\n";
constexpr int kFrameMs = 40;
// The tone that fills one frame's time, so sound and pictures keep pace. At 8000 samples a second
// it is 320; multiplying first keeps 40 / 1000 from becoming 0.
constexpr int kSamplesPerPart = ToneEncoder::kSampleRate * kFrameMs / 1000;
constexpr int kOversizedBytes = 200000;
constexpr int kUnitsPerPixel = 8;

// The steady clock does not jump when the system time is set, which would stall or rush the
// stream.
std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// Keeps the low 16 bits, so a position wraps and fits four hex digits: -80 becomes FFB0.
int Hex4(int value) { return value & 0xFFFF; }

}  // namespace

SonySncSimulator::SonySncSimulator(int model, std::uint16_t port, const std::string& user, const std::string& password)
    : m_nModel(model), m_user(user), m_password(password), m_server(1, port) {
    m_server.Answer([this](const std::string& request) { return Respond(request); });
}

// Takes the callback, which holds this, off the server. m_server is also declared last and so
// destroyed first, while the members its streams use still exist.
SonySncSimulator::~SonySncSimulator() { m_server.Answer(nullptr); }

std::vector<std::uint8_t> SonySncSimulator::Picture(int frame, int width, int height) {
    return CameraPicture(frame, width, height, {kRed, kGreen, kBlue});
}

std::optional<FakeHttpServer::Reply> SonySncSimulator::Respond(const std::string& request) {
    std::lock_guard<std::mutex> lock(m_lock);
    FakeHttpServer::Reply reply;
    if (m_bRefuse) {
        reply.closeWithoutReply = true;
        return reply;
    }
    // Only the request line is searched, so a path that appears in a header or body does not
    // count.
    const std::string line = request.substr(0, request.find("\r\n"));
    if (line.find(" /command/ptzf.cgi ") != std::string::npos) return TakeCommand("ptzf", request);
    if (line.find(" /command/camera.cgi ") != std::string::npos) return TakeCommand("camera", request);
    if (line.rfind("GET ", 0) != 0 || line.find("/image?speed=30&AudioIn=on HTTP/1.1") == std::string::npos) return std::nullopt;
    ++m_nStreams;
    // The tone and the leftover codes start afresh, so ToneSent matches the stream just opened.
    m_tone.Restart();
    m_audioLeft.clear();
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=myboundary\r\n\r\n";
    // Shared, so that copies of the stream function keep one due time. It starts at 0, which makes
    // the first part due at once.
    auto due = std::make_shared<std::uint64_t>(0);
    reply.stream = [this, due](std::string* part) { return NextPart(part, due.get()); };
    return reply;
}

FakeHttpServer::Reply SonySncSimulator::TakeCommand(const std::string& script, const std::string& request) {
    FakeHttpServer::Reply reply;
    reply.close = true;
    const std::size_t bodyAt = request.find("\r\n\r\n") + 4;
    const std::string length = HeaderValue(request, "Content-Length");
    std::string body = request.substr(bodyAt);
    // Compared before the closing CR LF is cut off below, so the Content-Length has to include it.
    const bool lengthRight = !length.empty() && std::strtoul(length.c_str(), nullptr, 10) == body.size();
    // Every camera command needs the login, but of the ptzf ones only those that begin with this
    // prefix.
    const bool loginNeeded = script == "camera" || body.rfind("visca=8101043F", 0) == 0;
    const bool loginRight = HeaderValue(request, "Authorization") == "Basic " + Base64(m_user + ":" + m_password);
    if (!lengthRight || (loginNeeded && !loginRight)) {
        ++m_nRefused;
        // When both the login and the length are wrong, the login decides and the answer is 401.
        reply.bytes = loginNeeded && !loginRight ? "HTTP/1.0 401 Unauthorized\r\nContent-Length: 0\r\n\r\n"
                                                 : "HTTP/1.0 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
        return reply;
    }
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) body.resize(body.size() - 2);
    m_commands.push_back({script, body});
    if (script == "camera") {
        const std::size_t size = body.find("ImageSize=");
        if (size != std::string::npos) {
            const int value = std::atoi(body.c_str() + size + 10);
            // Takes the codes 5, 6 and 7 or the width itself: 6 and 320 both give 320 by 240. Any
            // other value leaves the size as it is, though the command is still recorded and
            // answered with 204.
            const int width = value == 5 ? 640 : value == 6 ? 320 : value == 7 ? 160 : value;
            if (width == 160 || width == 320 || width == 640) {
                m_nWidth = width;
                m_nHeight = width * 3 / 4;
            }
        }
    } else {
        Move(body);
    }
    reply.bytes = "HTTP/1.0 204 No Content\r\nContent-Length: 0\r\n\r\n";
    return reply;
}

// The camera moves at once: an area zoom pans by the offset of the area's centre in pixels.
void SonySncSimulator::Move(const std::string& body) {
    int x, y, w, h, speed, zoom;
    unsigned a, b;
    if (std::sscanf(body.c_str(), "AreaZoom=%d,%d,%d,%d", &x, &y, &w, &h) == 4) {
        // An offset of x = 10, y = 5 adds 80 to the pan and takes 40 from the tilt: y counts
        // downwards in the picture. The width and height must be present for the match but do not
        // change the zoom.
        m_nPan = Hex4(m_nPan + x * kUnitsPerPixel);
        m_nTilt = Hex4(m_nTilt - y * kUnitsPerPixel);
    } else if (std::sscanf(body.c_str(), "AbsolutePanTilt=%4x,%4x,%d", &a, &b, &speed) == 3) {
        m_nPan = static_cast<int>(a);
        m_nTilt = static_cast<int>(b);
    } else if (std::sscanf(body.c_str(), "AbsoluteZoom=%4x", &a) == 1) {
        m_nZoom = static_cast<int>(a);
    } else if (body.rfind("visca=81010447", 0) == 0 && body.size() >= 24) {
        zoom = 0;
        // Each byte after the 14 characters of the prefix carries one digit in its second
        // character, at 15, 17, 19 and 21: "01020304" gives 1234 hexadecimal.
        for (int i = 0; i < 4; ++i) zoom = zoom * 16 + static_cast<int>(std::strtol(body.substr(15 + 2 * i, 1).c_str(), nullptr, 16));
        m_nZoom = zoom;
    }
}

std::string SonySncSimulator::AudioPart() {
    const std::string codes = m_tone.Codes(kSamplesPerPart);
    // The payload ends at its first CR LF: codes after one go out in the next part.
    std::string payload = m_audioLeft + codes;
    const std::size_t crlf = payload.find("\r\n");
    // Cut between CR and LF, so that the payload itself holds no pair: "ab\r\ncd" sends "ab\r" and
    // keeps "\ncd". A further pair in the rest is found in the next part.
    m_audioLeft = crlf == std::string::npos ? "" : payload.substr(crlf + 1);
    if (crlf != std::string::npos) payload.resize(crlf + 1);
    if (m_bUnendedAudio) {
        m_bUnendedAudio = false;
        // One part only, with neither a Content-Length nor a CR LF after the payload, so nothing
        // marks its end.
        return std::string(kBoundary) + "Content-Type: audio/32kadpcm\r\n\r\n" + std::string(6000, 'A');
    }
    return std::string(kBoundary) + "Content-Type: audio/32kadpcm\r\nContent-Length: " + std::to_string(payload.size()) +
           "\r\n\r\n" + payload + "\r\n";
}

// True with the part left empty means that nothing is due yet; false ends the stream. The next due
// time counts from now, so a late call is not made up for by faster pictures.
bool SonySncSimulator::NextPart(std::string* part, std::uint64_t* due) {
    const std::uint64_t now = NowMs();
    if (now < *due) return true;
    *due = now + kFrameMs;
    std::lock_guard<std::mutex> lock(m_lock);
    // Refusing also ends streams that are already running, not just new requests.
    if (m_bRefuse) return false;
    const std::vector<std::uint8_t> jpeg = Picture(m_nFrames, m_nWidth, m_nHeight);
    char position[64];
    std::snprintf(position, sizeof position, "CamPos: 01,%04X%04X%04X\r\n", Hex4(m_nPan), Hex4(m_nTilt), Hex4(m_nZoom));
    std::string picture = m_bOversized ? std::string(kOversizedBytes, 'x') : std::string(jpeg.begin(), jpeg.end());
    m_bOversized = false;
    *part = std::string(kBoundary) + (m_bNoMarker ? "Content-Type: image/x-none\r\n" : "Content-Type: image/jpeg\r\n") +
            position + "Content-Length: " + std::to_string(picture.size()) + "\r\n\r\n" + picture + "\r\n";
    // Counted before the cut below, so a picture sent by half is included in FramesSent.
    ++m_nFrames;
    if (m_bDrop) {
        m_bDrop = false;
        part->resize(part->size() / 2);
        return false;
    }
    // Only these two models send sound; the audio part goes out right behind its picture.
    if (m_nModel == 8011 || m_nModel == 8013) *part += AudioPart();
    return true;
}

// Stays on until it is turned off, as LeaveOutMarker does; the other faults clear themselves after
// one part.
void SonySncSimulator::Refuse(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bRefuse = on;
}
void SonySncSimulator::DropMidPart() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bDrop = true;
}
void SonySncSimulator::LeaveOutMarker(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bNoMarker = on;
}
void SonySncSimulator::SendOversizedPart() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bOversized = true;
}
void SonySncSimulator::SendUnendedAudio() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bUnendedAudio = true;
}
// Returns a copy, so the caller can go through it while further commands come in.
std::vector<SonySncSimulator::Command> SonySncSimulator::Commands() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_commands;
}
int SonySncSimulator::Refused() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nRefused;
}
int SonySncSimulator::Pan() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nPan;
}
int SonySncSimulator::Tilt() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nTilt;
}
int SonySncSimulator::Zoom() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nZoom;
}
// The values are stored as given and cut to 16 bits only when a picture's header is written.
void SonySncSimulator::SetPosition(int pan, int tilt, int zoom) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nPan = pan;
    m_nTilt = tilt;
    m_nZoom = zoom;
}
int SonySncSimulator::Width() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nWidth;
}
int SonySncSimulator::FramesSent() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nFrames;
}
int SonySncSimulator::StreamsServed() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nStreams;
}
std::vector<std::int16_t> SonySncSimulator::ToneSent() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_tone.Sent();
}

}  // namespace qmtest
