#include "drivers/toshibacamdrv/toshibacamera.h"

#include <memory>

#include "common/qmtime.h"
#include "drivers/toshibacamdrv/toshibaanswers.h"
#include "platform/socket.h"
#include "varkel/links/httpexchange.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
constexpr const char* kSource = "toshibacam";
constexpr int kMarkerLength = sizeof CToshibaCamera::kMarker - 1;
}  // namespace

CToshibaCamera::CToshibaCamera(CSystemComponentDef* def) : CNetworkCamera(def, 1000, 2000, kSource) {
    SetCameraFlags(CapabilityWord(ComponentType()));
    StoreResMode(1);
    SetOptions(1, 1);
    SetFactoryLogin("Toshiba", "root", "zupf");
}

CToshibaCamera::~CToshibaCamera() { StopWorker(); }

int CToshibaCamera::CapabilityWord(int type) {
    switch (type) {
        case kWB11A: return 0x003;
        case kWB21A:
        case kWB15A: return 0x18B;
        default: return 0;
    }
}

int CToshibaCamera::ReadData(CQMFile* file, int version) {
    return CVideoSystem::ReadData(file, version) && ReadNetData(file, version) ? 1 : 0;
}

int CToshibaCamera::WriteData(CQMFile* file, int version) {
    return CVideoSystem::WriteData(file, version) && WriteNetData(file, version) ? 1 : 0;
}

int CToshibaCamera::GridPoint(int offset) { return offset == 0 ? 3 : (offset + 50) * 8 / 100; }

int CToshibaCamera::DirectMoveNumber(int x, int y) {
    const int h = ((x + 50) * 240 / 100) / 16, v = (y + 50) * 16 / 100;
    return h * 256 + v;
}

int CToshibaCamera::ProcessAudioPart(const std::uint8_t* part, int length) {
    int start = 0, bytes = 0;
    if (!WavePCM(part, length, &start, &bytes)) return 0;
    AddAudioData(part + start, bytes);
    return 1;
}

int CToshibaCamera::ThreadProcedure() {
    switch (ComponentType()) {
        case kWB11A: return PollingBody();
        case kWB21A:
        case kWB15A: return StreamBody();
        default: return -1;
    }
}

int CToshibaCamera::PollingBody() {
    while (!CGeneralCommThread::ShutDownFlag()) {
        const std::unique_ptr<CHTMLPage> picture(
            DoHTTPExchange(CQMString(AddressText().c_str()), PictureRequest().c_str(), "\xFF\xD9", 2, Port()));
        if (picture) {
            ProcessVideoChunk(reinterpret_cast<const std::uint8_t*>(picture->Data()), picture->NBytes(), -1, -1);
            QMSleep(0);  // the pass's pause, where a stepped worker stops
        } else {
            QMSleep(kNoPictureMs);
        }
        if (int mode = m_nPendingSize.load(); mode >= 0) {
            if (m_loginId.empty()) {
                m_loginId = Login();
            } else if (PostPictureSize(mode)) {
                // A size asked for meanwhile stays pending.
                m_nPendingSize.compare_exchange_strong(mode, -1);
            } else {
                m_loginId.clear();
            }
        }
        const int x = m_nPendingX.exchange(-1), y = m_nPendingY.exchange(-1);
        if (x >= 0 && y >= 0) SendDirectCommand("cont.cgi?contptpoint_" + std::to_string(x) + "_" + std::to_string(y) + "=1");
    }
    SetConnectionState(kClosed);
    Connected(0);
    Connecting(0);
    ConnectionError(0);
    return 0;
}

template <typename Take>
bool CToshibaCamera::TakeParts(CHTTPBuffer& buffer, Take take) {
    bool found = false;
    while (const int length = buffer.FindBoundary(kMarker, kMarkerLength)) {
        take(buffer.PartStart(), length);
        buffer.ResetBoundary(length);
        found = true;
    }
    if (found) return true;
    // A part larger than the buffer can never end in it: it is dropped, so that the stream goes on.
    const bool warn = buffer.NBytes() > kWarnBytes;
    if (buffer.Full()) buffer.Reset();
    return !warn;
}

int CToshibaCamera::StreamBody() {
    CHTTPBuffer video(kBufferBytes, 1), audio(kBufferBytes, 0);
    int socket = -1, audioSocket = -1;
    const auto picture = [this](const std::uint8_t* part, int length) { ProcessVideoChunk(part, length, -1, -1); };
    const auto sound = [this](const std::uint8_t* part, int length) { ProcessAudioPart(part, length); };
    while (!CGeneralCommThread::ShutDownFlag()) {
        bool heard = false;
        if (HasAudio() && AudioOn()) {
            if (audioSocket < 0) {
                audioSocket = Connect(true);
                if (audioSocket >= 0) {
                    SendAudioRequest(audioSocket);
                    audio.Reset();
                }
            } else if (const int n = audio.ReadFrom(audioSocket); n < 0) {
                AddNReceiveErrors(1);
                audioSocket = DropConnection(audioSocket, kLinkError);
            } else if (n > 0) {
                AddNReceives(1);
                AddNBytesReceived(n);
                TakeParts(audio, sound);
                heard = true;
            }
        } else if (audioSocket >= 0) {
            audioSocket = DropConnection(audioSocket, ConnectionState());
        }
        if (socket < 0) {
            socket = Connect(true);
            if (socket >= 0) {
                SendVideoRequest(socket);
                video.Reset();
            }
            QMSleep(kPassMs);
            continue;
        }
        if (!ReadyForData()) {
            QMSleep(kPassMs);
            continue;
        }
        const int n = video.ReadFrom(socket);
        if (n < 0) {
            AddNReceiveErrors(1);
            socket = DropConnection(socket, kLinkError);
            QMSleep(kPassMs);
            continue;
        }
        if (n == 0) {
            if (!heard) QMSleep(kPassMs);
            continue;
        }
        AddNReceives(1);
        AddNBytesReceived(n);
        if (!TakeParts(video, picture)) Trace("WARNING: No Boundary at 100k");
    }
    DropConnection(socket, kClosed);
    if (audioSocket >= 0) platform::CloseSocketHandle(audioSocket);
    Connected(0);
    Connecting(0);
    ConnectionError(0);
    return 0;
}
