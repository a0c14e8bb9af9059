#include "drivers/axisdrv/axiscamera.h"

#include <memory>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "drivers/axisdrv/axismotion.h"
#include "platform/socket.h"
#include "varkel/displays/resolutionstreams.h"
#include "varkel/links/sendurl.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/system/system.h"

namespace {
constexpr const char* kSource = "axiscam";
constexpr int kMultiPortFlag = 0x8000;
}  // namespace

CAXISCamera::CAXISCamera(CSystemComponentDef* def) : CNetworkCamera(def, 1000, 10000, kSource) {
    SetCameraFlags(CapabilityWord(ComponentType()));
    if (ComponentType() == k240Q) SetSecondFlags(kMultiPortFlag);
    StoreResMode(0);
    SetOptions(1, 1);
    SetFactoryLogin("AXIS", "root", "plim");
}

CAXISCamera::~CAXISCamera() {
    StopWorker();
    while (!m_requests.IsEmpty()) delete static_cast<CRequest*>(m_requests.RemoveHead());
}

int CAXISCamera::CapabilityWord(int type) {
    switch (type) {
        case k216FD: return 0x1009;
        case k240Q: return 0x1001;
        case k214PTZ: return 0x118B;
        default: return 0;
    }
}

int CAXISCamera::ReadData(CQMFile* file, int version) {
    if (!CVideoSystem::ReadData(file, version) || !ReadNetData(file, version)) return 0;
    if (ComponentType() != k240Q) return 1;
    int port = 1;
    if (!file->ReadInt(port)) return 0;
    if (port >= 1 && port <= kQuadView) m_nCameraPort.store(port);
    return 1;
}

int CAXISCamera::WriteData(CQMFile* file, int version) {
    if (!CVideoSystem::WriteData(file, version) || !WriteNetData(file, version)) return 0;
    return ComponentType() != k240Q || file->WriteInt(CameraPort()) ? 1 : 0;
}

void CAXISCamera::SinkAdded(CComponentSink* viewer) {
    SetStreamMask(GetResMask());
    CNetworkCamera::SinkAdded(viewer);
}

void CAXISCamera::SinkRemoved(CComponentSink* viewer) {
    SetStreamMask(GetResMask());
    CNetworkCamera::SinkRemoved(viewer);
}

int CAXISCamera::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(CameraPort());
    msg->PutInt(kQuadView);
    for (int port = 1; port <= kPorts; ++port) {
        msg->PutString(CQMString(("Port #" + std::to_string(port)).c_str()));
        msg->PutInt(port);
    }
    msg->PutString(CQMString("Quad View"));
    msg->PutInt(kQuadView);
    return 1;
}

void CAXISCamera::SetConfigDropList(int value) {
    if (value < 1 || value > kQuadView) return;
    m_nCameraPort.store(value);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

int CAXISCamera::ResMode(int mode) {
    StoreResMode(mode);
    SetStreamMask(GetResMask());
    return CVideoSystem::ResMode(mode);
}

int CAXISCamera::MoveFrame(int x, int y, int, int) {
    PresetControl(0, kLeavePreset);
    Queue(kMove, x + 50, y + 50);
    return 1;
}

int CAXISCamera::ZoomInOut(int out) {
    PresetControl(0, kLeavePreset);
    Queue(kZoom, out, 0);
    return 1;
}

int CAXISCamera::PresetControl(int save, int index) {
    CVideoSystem::PresetControl(save, index);
    Queue(kPreset, index, save);
    return 1;
}

void CAXISCamera::Queue(int kind, int first, int second) { m_requests.AddTail(new CRequest{kind, first, second}); }

int CAXISCamera::NIncomingStreams() {
    return NResolutionStreams();
}

int CAXISCamera::ProcessExtractMotionData(const std::uint8_t* frame, int length) {
    const int level = ReadMotionLevel(frame, length);
    TraceMotion(level);
    return level;
}

void CAXISCamera::SendQueuedRequest() {
    std::unique_ptr<CRequest> request(static_cast<CRequest*>(m_requests.RemoveHead()));
    if (!request) return;
    const int socket = Connect(true);
    if (socket < 0) return;
    const std::string text = RecordText(*request);
    TraceRequest(text);
    SendURL(this, socket, text);
    platform::ShutdownSocketReceive(socket);
    platform::CloseSocketHandle(socket);
}

int CAXISCamera::ThreadProcedure() {
    CResolutionStreams streams(kBoundary);
    int portInUse = CameraPort();
    int audio = -1;
    m_audio.Restart();
    while (!CGeneralCommThread::ShutDownFlag()) {
        SendQueuedRequest();
        // A new camera port asks every stream anew.
        if (CameraPort() != portInUse) {
            portInUse = CameraPort();
            streams.CloseAll();
        }
        streams.Follow(StreamMask());
        int received = 0;
        streams.Pass(*this, *this, &received, 0);
        audio = SoundPass(
            audio, m_audio.Buffer(),
            [this](int socket) {
                SendAudioRequest(socket);
                m_audio.Restart();
            },
            [this] { m_audio.Decode([this](const std::uint8_t* pcm, int bytes) { AddAudioData(pcm, bytes); }); }, &received);
        if (!received) QMSleep(kPassMs);
    }
    streams.CloseAll();
    if (audio >= 0) platform::CloseSocketHandle(audio);
    return WorkerEnded();
}
