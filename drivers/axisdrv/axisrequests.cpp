// The camera's requests: its streams, its sound, and the pan, zoom and preset requests that the
// worker sends from its queue. Each carries the Basic login.
#include <cstdio>
#include <string>

#include "drivers/axisdrv/axiscamera.h"
#include "varkel/links/httpheader.h"
#include "varkel/links/sendurl.h"

namespace {

// Arguments the format does not name are ignored, so one helper serves requests of up to four
// numbers. Text past 255 characters is cut.
std::string Format(const char* format, int a, int b = 0, int c = 0, int d = 0) {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

}  // namespace

std::string CAXISCamera::RequestText(const std::string& line, const std::string& body) {
    CHTTPHeader header;
    header.request = line;
    header.authorization = "Basic " + BasicCredentials();
    header.body = body;
    return header.CreateString();
}

// The quad view has a path of its own and names no camera. Any other port goes into the query:
// port 3 at 320x240 asks for resolution=320x240&camera=3.
int CAXISCamera::ProcessBeginVideo(int socket, int mode) {
    const std::string size = SizeText(mode);
    const int port = CameraPort();
    const std::string line = port == kQuadView ? "GET /mjpg/quad/video.mjpg?resolution=" + size
                                               : "GET /axis-cgi/mjpg/video.cgi?resolution=" + size + "&camera=" + std::to_string(port);
    const std::string text = RequestText(line);
    TraceRequest(text);
    return SendURL(this, socket, text);
}

// Asks for camera 1 whatever CameraPort() gives.
int CAXISCamera::SendAudioRequest(int socket) {
    const std::string text = RequestText("GET /axis-cgi/audio/receive.cgi?&camera=1");
    TraceRequest(text);
    return SendURL(this, socket, text);
}

std::string CAXISCamera::RecordText(const CRequest& request) {
    const std::string preset = "PRESET" + std::to_string(request.first);
    switch (request.kind) {
        case kMove: {
            const int width = XPixels(), height = YPixels();
            // The height goes before the width here, while the centre is x, then y. Each
            // coordinate is scaled by its own dimension, so the centre matches the image size sent
            // with it.
            return RequestText(Format("GET /axis-cgi/com/ptz.cgi?camera=1&imageheight=%d&imagewidth=%d&center=%d,%d", height, width,
                                      PercentOfPixels(request.first, width), PercentOfPixels(request.second, height)));
        }
        // Only the sign of first counts: 1 and 50 both give -2500, 0 and -1 both give 2500.
        case kZoom: return RequestText(Format("GET /axis-cgi/com/ptz.cgi?camera=1&rzoom=%d", request.first > 0 ? -2500 : 2500));
        // Any other kind is a preset: a nonzero second stores it, zero goes to it. First 3 with
        // second 0 posts gotoserverpresetname=PRESET3&camera=1.
        default:
            return request.second ? RequestText("POST /axis-cgi/com/ptzconfig.cgi", "camera=1&setserverpresetname=" + preset)
                                  : RequestText("POST /axis-cgi/com/ptz.cgi", "gotoserverpresetname=" + preset + "&camera=1");
    }
}
