// The camera's requests: the stream on the worker's socket, and the POSTs to its command
// scripts, each built whole and sent on a thread of its own.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "drivers/sonycamdrv/sonycamera.h"
#include "drivers/sonycamdrv/sonycampos.h"
#include "varkel/links/sendurl.h"
#include "varkel/system/system.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text is built in a buffer on the stack and cut at kTextBytes - 1 characters.
std::string Format(const char* format, ...) {
    char text[CCameraHTTPCommand::kTextBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Takes four values in this order: the host for the Referer, the host again, the body's length and
// the Basic credentials.
constexpr const char* kResolutionHeader =
    "POST /command/camera.cgi HTTP/1.1\r\n"
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, "
    "application/vnd.ms-powerpoint, application/msword, application/x-shockwave-flash, */*\r\n"
    "Referer: http://%s/en/l4/cs_camera_com.html\r\n"
    "Accept-Language: en-us\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n"
    "Accept-Encoding: gzip, deflate\r\n"
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.0.3705; .NET CLR 1.1.4322)\r\n"
    "Host: %s\r\n"
    "Content-Length: %d\r\n"
    "Connection: Keep-Alive\r\n"
    "Cache-Control: no-cache\r\n"
    "Authorization: Basic %s\r\n\r\n";

// The VISCA zoom position: each hexadecimal digit of the units after a "0".
std::string ViscaZoom(int zoom) {
    // The mask keeps the text at four digits even for a negative value. Full zoom, 16384 or
    // hexadecimal 4000, spreads to 04000000 and gives visca=8101044704000000FF.
    const std::string digits = Format("%04X", zoom & 0xFFFF);
    std::string spread;
    for (char digit : digits) spread += std::string("0") + digit;
    return "visca=81010447" + spread + "FF";
}

}  // namespace

int CSonyCamera::SendStreamRequest(int socket) {
    const std::string host = HostText();
    const std::string request = Format(
        "GET http://%s/image?speed=30&AudioIn=on HTTP/1.1\r\nHost: %s\r\nConnection: close\r\nCache-Control: no-cache\r\n\r\n",
        host.c_str(), host.c_str());
    TraceRequest(request);
    SendURL(this, socket, request);
    return 1;
}

std::string CSonyCamera::PostHeader(int bodyLength, bool login) const {
    const std::string host = HostText();
    std::string header = Format(
        "POST /command/ptzf.cgi HTTP/1.1\r\nUser-Agent: SNC ActiveX Viewer\r\nHost: %s\r\nContent-Length: %d\r\n"
        "Cache-Control: no-cache\r\n",
        host.c_str(), bodyLength);
    // The credentials line has to go in before the empty line that ends the header; after it, it
    // would count as body.
    if (login) header += "Authorization: Basic " + const_cast<CSonyCamera*>(this)->BasicCredentials() + "\r\n";
    return header + "\r\n";
}

CCameraHTTPCommand* CSonyCamera::PtzCommand(const std::string& body, bool login) const {
    // Content-Length covers the body alone, not the CR LF appended here. The callers pass the new
    // command to RunChain or link it behind another one.
    return new CCameraHTTPCommand(const_cast<CSonyCamera*>(this),
                                PostHeader(static_cast<int>(body.size()), login) + body + "\r\n");
}

CCameraHTTPCommand* CSonyCamera::ResolutionCommand(int width) const {
    std::string body;
    // The models differ in their field names. A doubled percent sign in the format leaves one, so
    // width 640 goes out as 640%2C2, where %2C is an encoded comma.
    switch (ComponentType()) {
        case kRZ25N:
        case kP1:
            body = Format("Color=color&ImageCodec=jpeg&ImageSize=%d%%2C2&AreaSelect=off&AudioIn=on&AudInCodec=g726_32"
                          "&AudioInVolume=0&AudioOut=off&ZoomMode=full&FocusMode=auto&reload=referer",
                          width);
            break;
        // This model takes a size code in place of the width: 320 gives 6, 640 gives 5, any other
        // width 7.
        case kRZ30N: body = Format("ImageSize=%d", width == 320 ? 6 : width == 640 ? 5 : 7); break;
        default:
            body = Format("ImageCodec=jpeg&JpImageSize=%d%%2C0&JpAreaSelect=off&JpFrameRate=30&JpQuality=5&JpBandwidth=0.0"
                          "&reload=referer",
                          width);
    }
    const std::string host = HostText();
    const std::string login = const_cast<CSonyCamera*>(this)->BasicCredentials();
    return new CCameraHTTPCommand(const_cast<CSonyCamera*>(this),
                                Format(kResolutionHeader, host.c_str(), host.c_str(), static_cast<int>(body.size()),
                                       login.c_str()) +
                                    body + "\r\n");
}

int CSonyCamera::ResMode(int mode) {
    StoreResMode(mode);
    RunChain(ResolutionCommand(XPixels()), "SonyRes");
    return CVideoSystem::ResMode(mode);
}

int CSonyCamera::MoveFrame(int x, int y, int w, int h) {
    CVideoSystem::MoveFrame(x, y, 0, 0);
    const int width = XPixels(), height = YPixels();
    // The frame goes out in percent of the picture, not in pixels. The CR LF in this text is part
    // of the body, so PtzCommand counts it in Content-Length.
    RunChain(PtzCommand(Format("AreaZoom=%d,%d,%d,%d\r\n", PercentOfPixels(x, width), PercentOfPixels(y, height),
                               PercentOfPixels(w, width), PercentOfPixels(h, height))),
             "SonyMove");
    return 1;
}

void CSonyCamera::SendPanTilt(int pan, int tilt, CCameraHTTPCommand* then, const char* threadName) {
    // Pan 63088 and tilt 828 give F670,033C; the masks hold each field at four digits. The command
    // in "then" follows on the same chain, and null means there is none.
    CCameraHTTPCommand* first = PtzCommand(Format("AbsolutePanTilt=%04X,%04X,24", pan & 0xFFFF, tilt & 0xFFFF));
    first->SetNext(then);
    RunChain(first, threadName);
}

int CSonyCamera::MoveAbs(int x, int y) {
    CVideoSystem::MoveAbs(x, y);
    // The base class is told of the move for every model, but only this one gets a request; the
    // others return 0.
    if (ComponentType() != kRZ50N) return 0;
    SendPanTilt(PanUnits(x), TiltUnits(y), nullptr, "SonyMoveAbs");
    return 1;
}

// Steps by 1024 units within 0 to 16384, then passes on a whole percent from which ZoomAbs
// computes the units again. From 0, one step in gives 1024 / 163 = 6 percent, and 6 * 16384 / 100
// = 983 is what is stored and sent.
int CSonyCamera::ZoomInOut(int out) {
    int zoom = Zoom() + (out ? -kZoomStep : kZoomStep);
    if (zoom > kMaxZoom - 1) zoom = kMaxZoom;
    if (zoom < 0) zoom = 0;
    m_nZoom.store(zoom);
    const int percent = zoom / 163;
    SetZoomPercent(percent);
    return ZoomAbs(percent);
}

void CSonyCamera::SendZoom() {
    const int zoom = Zoom();
    // kP1 matches neither branch, so no zoom request goes out for it.
    if (ComponentType() == kRZ25N) RunChain(PtzCommand(Format("AbsoluteZoom=%04X", zoom & 0xFFFF)), "SonyZoom");
    else if (ComponentType() == kRZ30N || ComponentType() == kRZ50N) RunChain(PtzCommand(ViscaZoom(zoom)), "SonyZoom");
}

int CSonyCamera::ZoomAbs(int percent) {
    CVideoSystem::ZoomAbs(percent);
    m_nZoom.store(percent * kMaxZoom / 100);
    SendZoom();
    return 1;
}

int CSonyCamera::PresetControl(int save, int index) {
    // The base class comes first and can refuse. The index check then keeps the table accesses
    // below within 0 to 7.
    if (!CVideoSystem::PresetControl(save, index) || index > kPresets - 1 || index < 0) return 0;
    switch (ComponentType()) {
        case kRZ25N:
            if (save) {
                // This model's presets live in the component's own tables, so a save sends nothing
                // to the camera: it copies the last known position and calls NotifyWrite.
                m_presetPan[index] = Pan();
                m_presetTilt[index] = Tilt();
                m_presetZoom[index] = Zoom();
                CSystem::Instance()->NotifyWrite();
                return 1;
            } else {
                const int zoom = m_presetZoom[index];
                m_nZoom.store(zoom);
                const int percent = zoom / 163;
                // Has to be worked out before SetZoomPercent replaces the old value.
                const bool changed = percent != ZoomPercent();
                SetZoomPercent(percent);
                if (changed) BroadcastCamPos();
                // The zoom command hangs behind the pan and tilt one, so both go out in that order
                // from one chain.
                SendPanTilt(m_presetPan[index], m_presetTilt[index], PtzCommand(Format("AbsoluteZoom=%04X", zoom & 0xFFFF)),
                            "SonyMoveAbs");
                return 0;
            }
        case kRZ30N:
        case kRZ50N:
            // The index is a single digit here, which keeps the VISCA text at whole bytes: saving
            // preset 3 sends 8101043F0103FF, recalling it 8101043F0203FF. Unlike the other PTZ
            // commands, these carry the login.
            RunChain(PtzCommand(Format(save ? "visca=8101043F010%dFF" : "visca=8101043F020%dFF", index), true), "SonyPres");
            return 0;
        default: return 0;
    }
}
