#include "drivers/mpegcamdrv/netgator.h"

#include "drivers/mpegcamdrv/netgatoranswer.h"
#include "drivers/mpegcamdrv/netgatorinterface.h"
#include "varkel/house/eventserver.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/videodecoder.h"
#include "varkel/system/system.h"

CNetGator::CNetGator(CSystemComponentDef* def) : CVideoSystem(def), CTraceProducer(def->TypeName()) {
    SetCameraFlags(kCapabilities);
    StoreResMode(0);
    SetOptions(1, 1);
}

CNetGatorInterface* CNetGator::Server() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CNetGatorInterface*>(bridge->DeviceInterface()) : nullptr;
}

int CNetGator::ReadData(CQMFile* file, int version) {
    return CVideoSystem::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CNetGator::WriteData(CQMFile* file, int version) {
    return CVideoSystem::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

// An input without a number takes the lowest one no other input of the server uses.
void CNetGator::OnPostSystemInit() {
    CNetGatorInterface* server = Server();
    if (DeviceNetID() != 0 || !server) return;
    for (int number = 1; number <= netgator::kInputs; ++number)
        if (!server->Input(number)) {
            SetDeviceNetID(number);
            break;
        }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    CVideoSystem::OnPostSystemInit();
}

void CNetGator::RegisterEventServer() {
    CVideoSystem::RegisterEventServer();
    CEventServer::DeleteEvent(ID(), kFirstEvent);
    CEventServer::DeleteEvent(ID(), kSecondEvent);
}

void CNetGator::SinkAdded(CComponentSink* viewer) {
    CVideoSystem::SinkAdded(viewer);
    if (NViewers() > 0) m_bViewers.store(true);
}

void CNetGator::SinkRemoved(CComponentSink* viewer) {
    CVideoSystem::SinkRemoved(viewer);
    if (NViewers() == 0) m_bViewers.store(false);
}

int CNetGator::XPixels() {
    switch (ResMode()) {
        case 0: return 160;
        case 1: return 320;
        case 2: return 352;
        default: AssertWrap(".\\netgator", 309); return 0;
    }
}

int CNetGator::YPixels() {
    switch (ResMode()) {
        case 0: return 120;
        case 1:
        case 2: return 240;
        default: AssertWrap(".\\netgator", 328); return 0;
    }
}

void CNetGator::TakeAnswer(const std::vector<std::uint8_t>& answer, std::uint32_t elapsedMs) {
    const netgator::ImageAnswer image = netgator::ReadImageAnswer(answer.data(), static_cast<int>(answer.size()));
    Trace("Get JPEG Took %d msec HTML size %d bytes\r\n", static_cast<int>(elapsedMs), static_cast<int>(answer.size()));
    if (image.noVideo) {
        Trace("No Video Signal");
        m_bOffLine.store(true);
        return;
    }
    if (image.jpeg < 0) {
        Trace("ERROR: Couldn't find header");
        return;
    }
    m_bOffLine.store(false);
    const std::uint8_t* jpeg = answer.data() + image.jpeg;
    const int length = static_cast<int>(answer.size()) - image.jpeg;
    int width = 0, height = 0, components = 0;
    // A picture larger than the input's picture buffer is refused whole.
    if (!CVideoDecoder::GetJPEGDimensions(jpeg, length, width, height, components) ||
        static_cast<long long>(width) * height > kMaxPixels) {
        Trace("JPEG of %dx%d does not fit, dropped", width, height);
        return;
    }
    Trace("JPEG Size = %d Bytes\r\n", length);
    if (!ProcessVideoChunk(jpeg, length, -1, -1)) Trace("No Free Frames Available");
}

void CNetGator::OnComponentIdle() {
    CVideoSystem::OnComponentIdle();
    for (CJPEGBuffer* frame = NextReadyFrame(); frame; frame = NextReadyFrame()) {
        ProcessFrame(frame, 0);
        m_pictureTimer.Restart();
        StartTimer().Restart();
        PopReadyFrame();
    }
    if (NViewers() > 0 && StartTimer().Elapsed() > kFrameTimeoutMs) {
        ProcessDeadCamera();
        StartTimer().Restart();
    }
}
