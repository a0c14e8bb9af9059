// The camera's requests: its streams and its sound on the worker's connections, and the step,
// move, zoom and preset requests that the control threads send, each with its body's length.
#include <arpa/inet.h>

#include <cstdio>
#include <string>
#include <vector>

#include "drivers/panacamdrv/panacamera.h"
#include "varkel/links/sendurl.h"

namespace {

constexpr const char* kQuality = "Standard";

}  // namespace

std::string CPanaCamera::AddressText() const {
    // The camera's dotted address; a host name stands as it is.
    in_addr address{};
    if (inet_pton(AF_INET, Host().c_str(), &address) != 1) return Host();
    const auto* octets = reinterpret_cast<const std::uint8_t*>(&address.s_addr);
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
    return text;
}

int CPanaCamera::ProcessBeginVideo(int socket, int mode) {
    const std::string text = "GET http://" + AddressText() + ":80/cgi-bin/nphContinuousServerPush?Resolution=" + SizeText(mode) +
                             "&Quality=" + kQuality + "&MDetect=Setting HTTP/1.0\r\nAuthorization: Basic " + BasicCredentials() +
                             "\r\n\r\n\r\n";
    TraceRequest(text);
    SendURL(this, socket, text);
    return 1;
}

int CPanaCamera::BeginAudio(int socket) {
    // The blank line ends the request: without it the camera waits for more header lines.
    const std::string text = "GET /nphAudio?Mode=Mixed HTTP/1.0\r\n\r\n";
    TraceRequest(text);
    return SendURL(this, socket, text);
}

std::string CPanaCamera::StepRequest(const char* direction) {
    return std::string("GET /nphControlCamera?Direction=") + direction + "&Mode=Refresh&Resolution=320x240&Quality=" + kQuality +
           "&Interval=30&Size=STD HTTP/1.1\r\nAccept: image/gif image/x-xbitmap\r\n\r\n\r\n";
}

std::string CPanaCamera::PostRequest(const std::string& body) {
    return "POST /nphControlCamera HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string CPanaCamera::BodyStart() {
    return "Width=" + std::to_string(XPixels()) + "&Height=" + std::to_string(YPixels()) + "&Language=0";
}

std::vector<std::string> CPanaCamera::PresetNameLines(int number) {
    const std::string n = std::to_string(number);
    return {"GET /Set?Func=PresetName&Kind=" + n + "&Data=" + n + " HTTP/1.0\r\n",
            "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
            "application/msword, application/x-shockwave-flash, */*\r\n",
            "Accept-Language: en-us\r\n",
            "Content-Type: application/x-www-form-urlencoded\r\n",
            "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.0.3705; .NET CLR 1.1.4322)\r\n",
            "Connection: Keep-Alive\r\n",
            "Pragma: no-cache\r\n",
            "Authorization: Basic " + BasicCredentials() + "\r\n",
            "\r\n"};
}
