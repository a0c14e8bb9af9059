// The cameras' requests: the VS2403's picture stream of a server input, and the PZ6112's move,
// zoom and picture-size requests, which carry no login.
#include <string>

#include "drivers/vivotekdrv/vivotek.h"
#include "varkel/links/httpheader.h"
#include "varkel/links/sendurl.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";
// The PZ6112 takes a move's centre in the coordinates of a 352 x 240 picture.
constexpr int kMoveWidth = 352;
constexpr int kMoveHeight = 240;

std::string ControlText(const std::string& line) {
    CHTTPHeader header;
    header.request = line;
    header.contentType = kFormType;
    header.pragma = "no-cache";
    return header.CreateString();
}

// The camera's video_size of a resolution mode.
int VideoSize(int mode) {
    switch (mode) {
        case 0: return 2;
        case 1: return 3;
        case 2: return 5;
        default: return 0;
    }
}

}  // namespace

std::string CVivotek::MoveRequest(int x, int y) {
    return ControlText("GET /cgi-bin/camctrl.cgi?cam=1&x=" + std::to_string(x * kMoveWidth / 100 + kMoveWidth / 2) +
                       "&y=" + std::to_string(y * kMoveHeight / 100 + kMoveHeight / 2));
}

std::string CVivotek::ZoomRequest(int out) {
    return ControlText(out ? "GET /cgi-bin/camctrl.cgi?zoom=wide" : "GET /cgi-bin/camctrl.cgi?zoom=tele");
}

std::string CVivotek::PictureSizeRequest(int mode, const std::string& address) {
    CHTTPHeader header;
    header.request = "POST /cgi-bin/admin/setparam.cgi";
    header.referer = "http://" + address + "/setup/video.vspx";
    header.host = address;
    header.contentType = kFormType;
    header.pragma = "no-cache";
    header.body = "video_text=&video_color=1&video_size=" + std::to_string(VideoSize(mode)) +
                  "&vmodtype=0&video_maxframe=30&video_codectype=1&video_quant=4&video_flip=0&video_mirror=0"
                  "&video_udpslowstart=0&video_imprinttimestamp=0&return=%2Fsetup%2Fvideo.vspx";
    return header.CreateString();
}

std::string CVivotek::StreamRequest(int port, int mode) {
    int size = 0, quality = 2;
    switch (mode) {
        case 0: size = 1, quality = 4; break;
        case 1: size = 2, quality = 4; break;
        case 2: size = 3, quality = 3; break;
        default: break;
    }
    return "GET /cgi-bin/video.jpg?cam=" + std::to_string(port) + "&quality=" + std::to_string(quality) +
           "&size=" + std::to_string(size) + " HTTP/1.0\r\n\r\n";
}

int CVivotek::ProcessBeginVideo(int socket, int mode) {
    if (ComponentType() != kVS2403) {
        AssertWrap(kSource, __LINE__);
        return SendURL(this, socket, "");
    }
    const std::string text = StreamRequest(CameraPort(), mode);
    TraceRequest(text);
    return SendURL(this, socket, text);
}
