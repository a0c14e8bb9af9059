#include "drivers/aviosysdrv/aviosys.h"

#include <algorithm>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/aviosysdrv/aviosysframe.h"
#include "drivers/aviosysdrv/aviosysinterface.h"
#include "varkel/displays/videocontroller.h"
#include "varkel/displays/videosink.h"
#include "varkel/house/eventserver.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/videodecoder.h"
#include "varkel/system/system.h"

namespace {

// The viewers of pictures: CVideoSinks that take JPEG frames (a sound tap is none).
template <typename F>
void ForEachPictureViewer(CVideoSystem& camera, F fn) {
    camera.ForEachViewer([&](CComponentSink* sink) {
        auto* viewer = dynamic_cast<CVideoSink*>(sink);
        if (viewer && (viewer->Flags() & CComponentSink::kTakesJPEG)) fn(*viewer);
    });
}

}  // namespace

CAvioSys::CAvioSys(CSystemComponentDef* def) : CVideoSystem(def), CTraceProducer(def->TypeName()) {
    SetCameraFlags(kCapabilities);
    SetSecondFlags(kSecondFlags);
    StoreResMode(0);
    SetOptions(1, 1);
}

CAvioSysInterface* CAvioSys::Server() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CAvioSysInterface*>(bridge->DeviceInterface()) : nullptr;
}

int CAvioSys::CameraFlags() const {
    int flags = CVideoSystem::CameraFlags() + (m_nAudio.load() ? kSoundBar : 0);
    CSystem* system = CSystem::Instance();
    const int controllerId = VideoControllerID();
    if (CVideoController* controller = system && controllerId ? system->VideoControllerByID(controllerId) : nullptr)
        flags += controller->m_nCapabilities;
    return flags;
}

int CAvioSys::ReadData(CQMFile* file, int version) {
    if (!CVideoSystem::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    if (version < kVersionAudio) return 1;
    std::int32_t audio = 0;
    if (!file->ReadInt(audio)) return 0;
    m_nAudio.store(audio == 1 ? 1 : 0);
    return 1;
}

int CAvioSys::WriteData(CQMFile* file, int version) {
    return CVideoSystem::WriteData(file, version) && WriteClientData(file, version) && file->WriteInt(m_nAudio.load()) ? 1 : 0;
}

int CAvioSys::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(m_nAudio.load());
    msg->PutInt(2);
    msg->PutString(CQMString("Disable Audio"));
    msg->PutInt(0);
    msg->PutString(CQMString("Enable Audio"));
    msg->PutInt(1);
    return 1;
}

void CAvioSys::SetConfigDropList(int value) {
    m_nAudio.store(value == 1 ? 1 : 0);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

// An input without a number takes the lowest one no other input of the server uses.
void CAvioSys::OnPostSystemInit() {
    CAvioSysInterface* server = Server();
    if (DeviceNetID() != 0 || !server) return;
    for (int number = 1; number <= aviosys::kInputs; ++number)
        if (!server->Input(number)) {
            SetDeviceNetID(number);
            break;
        }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void CAvioSys::RegisterEventServer() {
    CVideoSystem::RegisterEventServer();
    CEventServer::DeleteEvent(ID(), kFirstEvent);
    CEventServer::DeleteEvent(ID(), kSecondEvent);
}

void CAvioSys::SinkAdded(CComponentSink* viewer) {
    CVideoSystem::SinkAdded(viewer);
    if (CAvioSysInterface* server = Server()) server->FlagReevaluate();
}

void CAvioSys::SinkRemoved(CComponentSink* viewer) {
    CVideoSystem::SinkRemoved(viewer);
    if (CAvioSysInterface* server = Server()) server->FlagReevaluate();
}

int CAvioSys::ResMode(int mode) {
    CVideoSystem::ResMode(mode);
    if (CAvioSysInterface* server = Server()) server->SetResolution(std::clamp(mode, 0, 2));
    return 1;
}

int CAvioSys::ResMode() {
    CAvioSysInterface* server = Server();
    return server ? server->Resolution() : 0;
}

int CAvioSys::NStreamViewers() {
    int n = 0;
    ForEachPictureViewer(*this, [&](CVideoSink& viewer) { n += viewer.Thumbnail() ? 0 : 1; });
    return n;
}

int CAvioSys::NThumbnailViewers() {
    int n = 0;
    ForEachPictureViewer(*this, [&](CVideoSink& viewer) { n += viewer.Thumbnail() ? 1 : 0; });
    return n;
}

int CAvioSys::PreferredResolution(bool streamViewersOnly) {
    int best = -1;
    ForEachPictureViewer(*this, [&](CVideoSink& viewer) {
        if (!streamViewersOnly || !viewer.Thumbnail()) best = std::max(best, viewer.SizeClass());
    });
    return best;
}

void CAvioSys::TakeFrame(const std::uint8_t* jpeg, int length) {
    int width = 0, height = 0, components = 0;
    if (!CVideoDecoder::GetJPEGDimensions(jpeg, length, width, height, components)) {
        Trace("Not a JPEG picture (%d bytes)", length);
        return;
    }
    // The server's picture buffer holds no more than this; a larger picture is refused whole.
    if (static_cast<long long>(width) * height > aviosys::kMaxPixels) {
        Trace("JPEG of %dx%d is too large, dropped", width, height);
        FrameReady(-1);
        return;
    }
    if (!ProcessVideoChunk(jpeg, length, -1, -1)) Trace("No Free Frames Available");
}

void CAvioSys::OnComponentIdle() {
    CVideoSystem::OnComponentIdle();
    SendAudio(1000);
    CJPEGBuffer* frame = NextReadyFrame();
    if (!frame && NViewers() > 0 && StartTimer().Elapsed() > kFrameTimeoutMs) {
        Trace("Frame Timeout, ProcessDeadCamera()");
        ProcessDeadCamera();
        StartTimer().Restart();
    }
    for (; frame; frame = NextReadyFrame()) {
        if (TraceOn()) Trace("CAM %d JPEG FRAME %d bytes", DeviceNetID(), frame->NBytesData());
        ProcessFrame(frame, 0);
        StartTimer().Restart();
        PopReadyFrame();
        SendAudio(1000);
    }
}
