/*
 * Plays a network camera's web server: each request reaches Respond, which splits it, picks a
 * branch by method and path, and returns a short reply or an endless multipart stream whose
 * callback makes a part when one is due. One mutex that is not recursive guards the state shared
 * by the server's callbacks and the test's calls. Respond holds it while it calls LoggedIn, Take,
 * Video and Sound, so those must not lock it; the stream callbacks, Closed and the setters and
 * getters here lock it themselves.
 */
#include "drivers/panacamdrv/sim/panacamerasimulator.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "tests/support/camerasim/cameraweb.h"

namespace qmtest {
namespace {

// Multiplied before dividing, so nothing is lost early: a rate of 8000 would give 8000 * 40 / 1000
// = 320.
constexpr int kSamplesPerChunk = ToneEncoder::kSampleRate * PanaCameraSimulator::kFrameMs / 1000;
// The camera's comment segment: 20 bytes of its own, the motion level in the low bits of the 14th.
constexpr int kCommentBytes = 20;
constexpr int kMotionAt = 13;

}  // namespace

// Shared by the copies of a picture stream's callback, so the stream leaves m_open when the last
// copy goes. A copy of this object would take off a second entry. It must not be destroyed under
// m_lock, which Closed takes.
struct PanaCameraSimulator::OpenStream {
    OpenStream(PanaCameraSimulator* camera, const std::string& stream) : sim(camera), name(stream) {}
    ~OpenStream() { sim->Closed(name); }
    OpenStream(const OpenStream&) = delete;
    OpenStream& operator=(const OpenStream&) = delete;
    PanaCameraSimulator* sim;
    std::string name;
    std::uint64_t due = 0;
};

PanaCameraSimulator::PanaCameraSimulator(std::uint16_t port, const std::string& user, const std::string& password)
    : m_user(user), m_password(password), m_server(1, port) {
    m_server.Answer([this](const std::string& request) { return Respond(request); });
}

// Takes away the handler, which holds this, before the members go. m_server is declared last and
// so destroyed first, while the lock and list that a closing stream uses still exist.
PanaCameraSimulator::~PanaCameraSimulator() { m_server.Answer(nullptr); }

// Levels past 15 wrap: 5 is sent as 0xA5, but 16 as 0xA0, the same as 0.
std::vector<std::uint8_t> PanaCameraSimulator::Picture(int frame, int width, int height, int motion) {
    std::string comment(kCommentBytes, '\x11');
    // The high bits are the camera's own: only the low 4 are the level.
    comment[kMotionAt] = static_cast<char>(0xA0 | (motion & 0x0F));
    return CameraPicture(frame, width, height, kColour, comment);
}

// The whole header value must match, so an empty one counts as refused too. The caller holds the
// lock that guards the count.
bool PanaCameraSimulator::LoggedIn(const std::string& request) {
    if (HeaderValue(request, "Authorization") == "Basic " + Base64(m_user + ":" + m_password)) return true;
    ++m_nRefused;
    return false;
}

std::optional<FakeHttpServer::Reply> PanaCameraSimulator::Respond(const std::string& request) {
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string line = request.substr(0, request.find("\r\n"));
    const std::size_t space = line.find(' ');
    const std::size_t end = line.rfind(' ');
    // The first and last spaces must differ: "GET /Set" has only one and gets a 400, while a space
    // inside the target stays part of it.
    if (space == std::string::npos || end <= space) return StatusReply("400 Bad Request");
    const std::string method = line.substr(0, space);
    std::string target = line.substr(space + 1, end - space - 1);
    // A request may name the camera's whole URL.
    if (target.rfind("http://", 0) == 0) {
        const std::size_t path = target.find('/', 7);
        target = path == std::string::npos ? "/" : target.substr(path);
    }
    const std::string path = target.substr(0, target.find('?'));
    const std::string query = target.find('?') == std::string::npos ? "" : target.substr(target.find('?') + 1);
    const std::size_t header = request.find("\r\n\r\n");
    // The body is as long as its Content-Length says (a sender may put a NUL after it).
    const std::string length = HeaderValue(request, "Content-Length");
    // The 4 skips the blank line. substr stops at the request's end, so too great a length gives
    // what is there; one that is not a number reads as 0 and gives an empty body.
    const std::string body = header == std::string::npos ? ""
                             : length.empty()          ? request.substr(header + 4)
                                                       : request.substr(header + 4, std::strtoul(length.c_str(), nullptr, 10));
    // Comes before the held paths and the logins: a path in both lists is closed, and no command
    // or refusal is recorded. A held request is recorded, though never answered.
    if (std::find(m_ignored.begin(), m_ignored.end(), path) != m_ignored.end()) {
        FakeHttpServer::Reply reply;
        reply.closeWithoutReply = true;
        return reply;
    }
    if (std::find(m_held.begin(), m_held.end(), path) != m_held.end()) {
        m_commands.push_back({method, path, body});
        FakeHttpServer::Reply reply;
        reply.silent = true;
        return reply;
    }
    if (method == "POST" && path == "/CgiKantan") return Take(method, path, body);
    if (method == "POST" && path == "/CgiAdministrator") {
        // The status is 200 even for a wrong login, so a client must read the page to learn of it.
        if (!LoggedIn(request)) {
            FakeHttpServer::Reply reply;
            reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 33\r\n\r\n<html>Unauthorized user.</html>\r\n";
            reply.close = true;
            return reply;
        }
        return Take(method, path, body);
    }
    if (method == "GET" && path == "/Set" && QueryField(query, "Func") == "Admin") {
        if (!LoggedIn(request)) return StatusReply("401 Unauthorized");
        return Take(method, path, query);
    }
    if (method == "POST" && path == "/CgiGeneralUserModify") {
        if (!LoggedIn(request)) return StatusReply("401 Unauthorized");
        return Take(method, path, body);
    }
    if (method == "GET" && path == "/cgi-bin/nphContinuousServerPush") {
        if (!LoggedIn(request)) return StatusReply("401 Unauthorized");
        return Video(QueryField(query, "Resolution"));
    }
    if (method == "GET" && path == "/nphAudio") return Sound();
    if (method == "GET" && path == "/nphControlCamera") return Take(method, path, query);
    if (method == "POST" && path == "/nphControlCamera") return Take(method, path, body);
    if (method == "GET" && path == "/Set" && QueryField(query, "Func") == "PresetName") {
        if (!LoggedIn(request)) return StatusReply("401 Unauthorized");
        return Take(method, path, query);
    }
    return StatusReply("404 Not Found");
}

std::optional<FakeHttpServer::Reply> PanaCameraSimulator::Video(const std::string& size) {
    int width = 0, height = 0;
    if (!StreamSize(size, &width, &height)) return StatusReply("400 Bad Request");
    m_open.push_back(size);
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=mybound\r\n\r\n";
    auto stream = std::make_shared<OpenStream>(this, size);
    // Runs after Respond has released the lock. Before a part is due it leaves part untouched; due
    // starts at 0, so the first picture goes at once.
    reply.stream = [this, stream, width, height](std::string* part) {
        const std::uint64_t now = SteadyMs();
        if (now < stream->due) return true;
        // Counted from now, so a late call moves the schedule on without a burst: a call at 100 ms
        // sets 140.
        stream->due = now + kFrameMs;
        std::lock_guard<std::mutex> lock(m_lock);
        const std::vector<std::uint8_t> jpeg = Picture(m_nFrames++, width, height, m_nMotion);
        *part = "--mybound\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(jpeg.size()) + "\r\n\r\n" +
                std::string(jpeg.begin(), jpeg.end()) + "\r\n";
        return true;
    };
    return reply;
}

FakeHttpServer::Reply PanaCameraSimulator::Sound() {
    ++m_nSoundStreams;
    // Sound streams share one encoder, so a new one restarts the tone for those still open too.
    m_tone.Restart();
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=mybound\r\n\r\n";
    auto due = std::make_shared<std::uint64_t>(0);
    reply.stream = [this, due](std::string* part) {
        const std::uint64_t now = SteadyMs();
        if (now < *due) return true;
        *due = now + kFrameMs;
        std::lock_guard<std::mutex> lock(m_lock);
        // Encoding advances the shared tone, hence the lock. The length below counts only the
        // codes; m_bCutHeaders leaves out the blank line before them.
        const std::string codes = m_tone.Codes(kSamplesPerChunk);
        *part = std::string("--mybound\r\nContent-Type: audio/32kadpcm\r\nContent-Length: ") + std::to_string(codes.size()) +
                (m_bCutHeaders ? "\r\n" : "\r\n\r\n") + codes;
        return true;
    };
    return reply;
}

FakeHttpServer::Reply PanaCameraSimulator::Take(const std::string& method, const std::string& path, const std::string& fields) {
    m_commands.push_back({method, path, fields});
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 2\r\n\r\nOK";
    reply.close = true;
    return reply;
}

void PanaCameraSimulator::Closed(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Streams of one size have equal entries, so erasing the first match gives the right list
    // whichever of them closed.
    const auto found = std::find(m_open.begin(), m_open.end(), name);
    if (found != m_open.end()) m_open.erase(found);
}

void PanaCameraSimulator::SetMotion(int level) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nMotion = level;
}
void PanaCameraSimulator::Ignore(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_ignored.push_back(path);
}
void PanaCameraSimulator::Hold(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_held.push_back(path);
}
void PanaCameraSimulator::CutSoundHeaders(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bCutHeaders = on;
}
// Returns a copy, which the caller can walk while new requests are added.
std::vector<PanaCameraSimulator::Command> PanaCameraSimulator::Commands() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_commands;
}
int PanaCameraSimulator::Refused() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nRefused;
}
std::vector<std::string> PanaCameraSimulator::OpenStreams() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_open;
}
int PanaCameraSimulator::SoundStreamsServed() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nSoundStreams;
}
std::vector<std::int16_t> PanaCameraSimulator::ToneSent() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_tone.Sent();
}

}  // namespace qmtest
