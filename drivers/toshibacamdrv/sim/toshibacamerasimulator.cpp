#include "drivers/toshibacamdrv/sim/toshibacamerasimulator.h"

#include <chrono>
#include <cstdlib>
#include <memory>

namespace qmtest {
namespace {

constexpr char kMarker[] = "_getstream.cgi...";
constexpr int kSamplesPerPart = ToneEncoder::kSampleRate * ToshibaCameraSimulator::kFrameMs / 1000;

std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// The value of a field of a query or a cookie ("" when it has none).
std::string Field(const std::string& fields, const std::string& name, const std::string& separator) {
    std::size_t at = 0;
    while (at < fields.size()) {
        const std::size_t end = std::min(fields.find(separator, at), fields.size());
        const std::string field = fields.substr(at, end - at);
        if (field.rfind(name + "=", 0) == 0) return field.substr(name.size() + 1);
        at = end + separator.size();
    }
    return "";
}

std::string Unpadded(std::string base64) {
    base64.erase(base64.find_last_not_of('=') + 1);
    return base64;
}

void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

FakeHttpServer::Reply Answer(const std::string& bytes) {
    FakeHttpServer::Reply reply;
    reply.bytes = bytes;
    reply.close = true;
    return reply;
}

}  // namespace

ToshibaCameraSimulator::ToshibaCameraSimulator(int model, std::uint16_t port, const std::string& user, const std::string& password)
    : m_nModel(model), m_user(user), m_password(password), m_server(1, port) {
    m_server.Answer([this](const std::string& request) { return Respond(request); });
}

ToshibaCameraSimulator::~ToshibaCameraSimulator() { m_server.Answer(nullptr); }

std::vector<std::uint8_t> ToshibaCameraSimulator::Picture(int frame, int width, int height) {
    return CameraPicture(frame, width, height, kColour);
}

std::string ToshibaCameraSimulator::Wave(const std::vector<std::int16_t>& samples, bool withData) {
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string wave = "RIFF";
    PutLE(wave, 38 + bytes, 4);
    wave += "WAVEfmt ";
    PutLE(wave, 18, 4);
    PutLE(wave, 1, 2);      // PCM
    PutLE(wave, 1, 2);      // one channel
    PutLE(wave, 8000, 4);   // samples a second
    PutLE(wave, 16000, 4);  // bytes a second
    PutLE(wave, 2, 2);      // block align
    PutLE(wave, 16, 2);     // bits a sample
    PutLE(wave, 0, 2);      // no extra bytes
    wave += withData ? "data" : "list";
    PutLE(wave, bytes, 4);
    for (std::int16_t sample : samples) PutLE(wave, static_cast<std::uint16_t>(sample), 2);
    return wave;
}

std::optional<FakeHttpServer::Reply> ToshibaCameraSimulator::Respond(const std::string& request) {
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string line = request.substr(0, request.find("\r\n"));
    const std::size_t space = line.find(' '), end = line.rfind(' ');
    if (space == std::string::npos || end <= space) return Answer("HTTP/1.0 400 Bad Request\r\n\r\n");
    const std::string method = line.substr(0, space), target = line.substr(space + 1, end - space - 1);
    const std::string path = target.substr(0, target.find('?'));
    const std::string query = target.find('?') == std::string::npos ? "" : target.substr(target.find('?') + 1);
    return m_nModel == 8010 ? Polled(method, path, query, request) : Streamed(method, path, query, request);
}

FakeHttpServer::Reply ToshibaCameraSimulator::Polled(const std::string& method, const std::string& path, const std::string& query,
                                                     const std::string& request) {
    const std::string cookie = HeaderValue(request, "Cookie");
    if (method == "GET" && path == "/__live.jpg") {
        const std::vector<std::uint8_t> jpeg = Picture(m_nPictures++, m_nWidth, m_nWidth * 3 / 4);
        return Answer("HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\n\r\n" + std::string(jpeg.begin(), jpeg.end()));
    }
    if (method == "GET" && path == "/admin.htm") {
        const std::string name = m_bHideCookieName ? "user" : std::string("\"id") + kSuffix;
        return Answer("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html><script>var n = " + name +
                      "=\";</script></html>");
    }
    if (method == "GET" && path == "/adm_login.htm") {
        const std::string suffix = kSuffix;
        const bool right = Field(cookie, "id" + suffix, "; ") == Base64(m_user) && Field(cookie, "pass" + suffix, "; ") == Base64(m_password);
        if (!right) {
            ++m_nRefused;
            return Answer("HTTP/1.0 200 OK\r\n\r\n<html>login failed</html>");
        }
        ++m_nLogins;
        const std::string session = m_bHideSession ? "" : "document.cookie = \"admsesid" + suffix + "=" + kSession + "\";\r\n";
        return Answer("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html><script>\r\n" + session + "</script></html>");
    }
    if (method == "POST" && path == "/cmr.cgi") {
        // A request may end with a zero byte after its body, which is no part of the form.
        std::string body = request.substr(request.find("\r\n\r\n") + 4);
        if (!body.empty() && body.back() == '\0') body.pop_back();
        if (m_nRefusePosts > 0 || Field(cookie, "admsesid0AE3AF", "; ") != kSession) {
            m_nRefusePosts = std::max(m_nRefusePosts - 1, 0);
            ++m_nRefused;
            return Answer("HTTP/1.0 403 Forbidden\r\n\r\n<html></html>");
        }
        m_commands.push_back({"cmr", body});
        const int size = std::atoi(Field(body, "cam_1", "&").c_str());
        if (size >= 1 && size <= 3) SetWidth(160 << (size - 1));
        return Answer("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html>fine</html>");
    }
    if (method == "GET" && path == "/cont.cgi") {
        m_commands.push_back({"cont", query});
        FakeHttpServer::Reply reply;
        reply.silent = true;
        return reply;
    }
    return Answer("HTTP/1.0 404 Not Found\r\n\r\n");
}

bool ToshibaCameraSimulator::CookieLogin(const std::string& request) {
    const std::string cookie = HeaderValue(request, "Cookie");
    return Field(cookie, "TSBNWCAM_USERID", "; ") == Unpadded(Base64(m_user)) &&
           Field(cookie, "TSBNWCAM_PASSWD", "; ") == Unpadded(Base64(m_password));
}

bool ToshibaCameraSimulator::BasicLogin(const std::string& request) {
    return HeaderValue(request, "Authorization") == "Basic " + Base64(m_user + ":" + m_password);
}

FakeHttpServer::Reply ToshibaCameraSimulator::Streamed(const std::string& method, const std::string& path, const std::string& query,
                                                       const std::string& request) {
    if (!CookieLogin(request)) {
        ++m_nRefused;
        return Answer("HTTP/1.0 401 Unauthorized\r\n\r\n");
    }
    if (method == "GET" && path == "/user/cgi-bin/getstream.cgi") {
        if (query == "10&&&&0&0&0&0&0") {
            if (!BasicLogin(request)) {
                ++m_nRefused;
                return Answer("HTTP/1.0 401 Unauthorized\r\n\r\n");
            }
            return PictureStream();
        }
        const std::string sound = "7R5513F92E46121&381759904618372&" + Unpadded(Base64(m_user)) + "&" + Unpadded(Base64(m_password)) +
                                  "&1&1&1&0&60000";
        if (query == sound) return SoundStream();
        ++m_nRefused;
        return Answer("HTTP/1.0 401 Unauthorized\r\n\r\n");
    }
    if (method == "POST" && path == "/user/cgi-bin/cmr_general.cgi") {
        const std::string body = request.substr(request.find("\r\n\r\n") + 4);
        m_commands.push_back({"cmr_general", body});
        const int size = std::atoi(Field(body, "pic_size", "&").c_str());
        if (size >= 1 && size <= 3) SetWidth(160 << (size - 1));
        return Answer("HTTP/1.0 200 OK\r\n\r\n");
    }
    if (method == "GET" && (path == "/user/cgi-bin/directmoveapi.cgi" || path == "/user/cgi-bin/wbsetzoom.cgi" ||
                            path == "/admin/cgi-bin/presetapi.cgi")) {
        if (path == "/admin/cgi-bin/presetapi.cgi" && !BasicLogin(request)) {
            ++m_nRefused;
            return Answer("HTTP/1.0 401 Unauthorized\r\n\r\n");
        }
        m_commands.push_back({path.substr(path.rfind('/') + 1, path.find(".cgi") - path.rfind('/') - 1), query});
        return Answer("HTTP/1.0 200 OK\r\n\r\n");
    }
    return Answer("HTTP/1.0 404 Not Found\r\n\r\n");
}

FakeHttpServer::Reply ToshibaCameraSimulator::PictureStream() {
    ++m_nStreams;
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n";
    auto due = std::make_shared<std::uint64_t>(0);
    reply.stream = [this, due](std::string* part) {
        const std::uint64_t now = NowMs();
        if (now < *due) return true;
        *due = now + kFrameMs;
        std::lock_guard<std::mutex> lock(m_lock);
        const std::vector<std::uint8_t> jpeg = Picture(m_nPictures++, m_nWidth, m_nWidth * 3 / 4);
        *part = std::string(kMarker) + "\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(jpeg.size()) + "\r\n\r\n" +
                std::string(jpeg.begin(), jpeg.end()) + "\r\n";
        return true;
    };
    return reply;
}

FakeHttpServer::Reply ToshibaCameraSimulator::SoundStream() {
    ++m_nSoundStreams;
    m_tone.Restart();
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n";
    auto due = std::make_shared<std::uint64_t>(0);
    reply.stream = [this, due](std::string* part) {
        const std::uint64_t now = NowMs();
        if (now < *due) return true;
        *due = now + kFrameMs;
        std::lock_guard<std::mutex> lock(m_lock);
        const std::string wave = Wave(m_tone.NextSamples(kSamplesPerPart), !m_bWaveWithoutData);
        *part = std::string(kMarker) + "\r\nContent-Type: audio/wav\r\nContent-Length: " + std::to_string(wave.size()) + "\r\n\r\n" + wave;
        return true;
    };
    return reply;
}

void ToshibaCameraSimulator::SetWidth(int width) { m_nWidth = width; }

void ToshibaCameraSimulator::RefusePosts(int n) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nRefusePosts = n;
}
void ToshibaCameraSimulator::HideCookieName(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bHideCookieName = on;
}
void ToshibaCameraSimulator::HideSession(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bHideSession = on;
}
void ToshibaCameraSimulator::SendWaveWithoutData(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bWaveWithoutData = on;
}
std::vector<ToshibaCameraSimulator::Command> ToshibaCameraSimulator::Commands() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_commands;
}
int ToshibaCameraSimulator::Refused() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nRefused;
}
int ToshibaCameraSimulator::Logins() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nLogins;
}
int ToshibaCameraSimulator::Width() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nWidth;
}
int ToshibaCameraSimulator::PicturesSent() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nPictures;
}
int ToshibaCameraSimulator::StreamsServed() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nStreams;
}
int ToshibaCameraSimulator::SoundStreamsServed() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nSoundStreams;
}
std::vector<std::int16_t> ToshibaCameraSimulator::ToneSent() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_tone.Sent();
}

}  // namespace qmtest
