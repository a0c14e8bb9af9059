#include "drivers/aviosysdrv/aviosyscam.h"

#include <cstdio>
#include <vector>

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "platform/socket.h"
#include "varkel/links/httpbuffer.h"
#include "varkel/links/httpheader.h"
#include "varkel/links/sendurl.h"
#include "varkel/links/waitresponse.h"
#include "varkel/system/system.h"

namespace {
constexpr const char* kSource = "aviosys";
constexpr int kStreamBytes = 150000;
constexpr int kNoPictureWarning = 100000;
constexpr int kAnswerBytes = 4096;

// Masks the value after each of the names up to the end of its field.
void MaskField(std::string& text, const std::string& name, const char* ends) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const std::size_t value = at + name.size();
        const std::size_t end = text.find_first_of(ends, value);
        text.replace(value, (end == std::string::npos ? text.size() : end) - value, "****");
    }
}
}  // namespace

CAvioSysCam::CAvioSysCam(CSystemComponentDef* def) : CNetworkCamera(def, 100, 100, kSource) {
    SetCameraFlags(kCapabilities);
    StoreResMode(0);
    SetOptions(1, 0);
    SetFactoryLogin("AvioSys", "admin", "50718293");
}

CAvioSysCam::~CAvioSysCam() { StopWorker(); }

int CAvioSysCam::ReadData(CQMFile* file, int version) {
    return CVideoSystem::ReadData(file, version) && ReadNetData(file, version) ? 1 : 0;
}

int CAvioSysCam::WriteData(CQMFile* file, int version) {
    return CVideoSystem::WriteData(file, version) && WriteNetData(file, version) ? 1 : 0;
}

int CAvioSysCam::ResMode(int mode) {
    StoreResMode(mode);
    if (WorkerRunning()) {
        StopWorker();
        Trace("%s", kRestartName);
        StartWorker();
    }
    return CVideoSystem::ResMode(mode);
}

std::string CAvioSysCam::MaskedText(const std::string& text) {
    std::string masked = CNetworkCamera::MaskedText(text);
    MaskField(masked, "UserName=", "& \r\n");
    MaskField(masked, "Password=", "& \r\n");
    return masked;
}

bool CAvioSysCam::SendResolution() {
    const int socket = Connect(true);
    if (socket < 0) return false;
    char body[96];
    std::snprintf(body, sizeof body, "IMG_S_M=%04d%04d&IMG_S_C=50&IMG_S_0=060&server=+Submit+", XPixels(), YPixels());
    CHTTPHeader header;
    header.request = "POST /Liveview.html";
    header.contentType = "application/x-www-form-urlencoded";
    header.authorization = "Basic " + BasicCredentials();
    header.body = body;
    const std::string text = header.CreateString();
    TraceRequest(text);
    const bool sent = SendURL(this, socket, text) != 0;
    std::vector<char> answer(kAnswerBytes, 0);
    if (sent) WaitResponse(socket, answer.data(), kAnswerBytes);
    platform::ShutdownSocketReceive(socket);
    platform::CloseSocketHandle(socket);
    return sent;
}

int CAvioSysCam::BeginStream(int socket) {
    // The camera reads its login from the request's own text; the trace masks it.
    const std::string text = "GET /cgi-bin/Stream?Video?Authorization: Basic " + BasicCredentials() + "\r\nUserName=" + UserName() +
                             "&Password=" + Password() + " HTTP/1.1\r\nHost: " + HostText() + "\r\n\r\n";
    TraceRequest(text);
    return SendURL(this, socket, text);
}

int CAvioSysCam::ThreadProcedure() {
    const int mode = CVideoSystem::ResMode();
    if (mode != m_nLastResSent.load() && SendResolution()) m_nLastResSent.store(mode);
    CHTTPBuffer buffer(kStreamBytes, 1);
    int socket = -1;
    while (!CGeneralCommThread::ShutDownFlag()) {
        if (socket < 0) {
            socket = Connect(true);
            if (socket >= 0 && !BeginStream(socket)) socket = DropConnection(socket, kLinkError);
            buffer.Reset();
            if (socket < 0) {
                QMSleep(kPassMs);
                continue;
            }
        }
        if (ReadStream(buffer, socket) <= 0) continue;
        int start = 0, size = 0;
        while (CHTTPBuffer::FindJPEG(buffer.Data(), buffer.NBytes(), &start, &size)) {
            ProcessVideoChunk(buffer.Data() + start, size, -1, -1);
            buffer.RemoveData(start + size);
        }
        if (TraceOn() && buffer.NBytes() > kNoPictureWarning) Trace("WARNING: No Boundary at 100k");
        if (buffer.Full()) buffer.Reset();
        QMSleep(0);  // the pass's pause, where a stepped worker stops
    }
    if (socket >= 0) {
        platform::ShutdownSocketReceive(socket);
        platform::CloseSocketHandle(socket);
    }
    return WorkerEnded();
}
