#include "drivers/panacamdrv/panacamera.h"

#include <bit>
#include <memory>

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "drivers/panacamdrv/panacammotion.h"
#include "drivers/panacamdrv/panacamtypes.h"
#include "platform/socket.h"
#include "varkel/displays/resolutionstreams.h"
#include "varkel/links/sendurl.h"
#include "varkel/links/waitresponse.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/system/system.h"

namespace {
constexpr const char* kSource = "panacam";
constexpr std::uint32_t kThreadPollMs = 25;
constexpr int kAnswerBytes = 4096;
}  // namespace

CPanaCamera::CPanaCamera(CSystemComponentDef* def) : CNetworkCamera(def, 1000, 10000, kSource) {
    SetCameraFlags(PanaCapabilityWord(ComponentType()) | kCommonBits);
    SetComponentType(kSeries);
    StoreResMode(0);
    SetOptions(1, 1);
    SetFactoryLogin("Panasonic", "Administrator", "quenlorb");
    // No move yet: the pictures are not taken while moving.
    m_moveTimer.SetElapsed(static_cast<std::int32_t>(kMovingMs));
}

CPanaCamera::~CPanaCamera() {
    StopWorker();
    if (m_pConfigThread) {
        if (m_nConfigThreadState.load() != kNoThread) {
            Trace("Waiting For Config Thread to ShutDown");
            AskConfigThreadToStop();
            for (const CQMTimer waiting; m_nConfigThreadState.load() != kNoThread && waiting.Elapsed() < kConfigWaitMs;)
                QMSleep(kThreadPollMs);
        }
        // Every wait of the thread ends at a stop request: it is at its end by now, or soon.
        QMJoinThread(m_pConfigThread);
    }
    // The control threads use the camera until they end; each is bounded by its connection's and
    // its answer's time-outs.
    while (m_nControlThreads.load() > 0) QMSleep(kThreadPollMs);
    while (!m_commands.IsEmpty()) delete static_cast<CPanaCommand*>(m_commands.RemoveHead());
}

std::array<std::uint8_t, 6> CPanaCamera::CameraMAC() const {
    std::lock_guard<std::mutex> lock(m_macLock);
    return m_mac;
}

int CPanaCamera::ReadData(CQMFile* file, int version) {
    if (!CVideoSystem::ReadData(file, version) || !ReadNetData(file, version)) return 0;
    if (version < kLoginVersion) SetFactoryLogin("Panasonic", "Administrator", "quenlorb");
    if (version < kMACVersion) {
        m_nConfigState.store(kConfigured);
        return 1;
    }
    std::array<std::uint8_t, 6> mac{};
    std::int32_t state = 0;
    if (!file->Read(mac.data(), static_cast<int>(mac.size())) || !file->ReadInt(state)) return 0;
    {
        std::lock_guard<std::mutex> lock(m_macLock);
        m_mac = mac;
    }
    m_nConfigState.store(state == kPushAddress || state == kWebSetUp ? state : kConfigured);
    if (version <= kCapabilityVersion) return 1;
    std::int32_t capability = 0;
    if (!file->ReadInt(capability)) return 0;
    SetCameraFlags(capability | kCommonBits);
    return 1;
}

int CPanaCamera::WriteData(CQMFile* file, int version) {
    const std::array<std::uint8_t, 6> mac = CameraMAC();
    return CVideoSystem::WriteData(file, version) && WriteNetData(file, version) &&
                   file->WriteBytes(mac.data(), static_cast<int>(mac.size())) && file->WriteInt(ConfigState()) &&
                   file->WriteInt(CameraFlags())
               ? 1
               : 0;
}

int CPanaCamera::SetSetting(const std::string& name, const std::string& value) {
    if (name != "lowerwhilemoving") return CNetworkCamera::SetSetting(name, value);
    if (value != "0" && value != "1") return 0;
    m_bLowerWhileMoving.store(value == "1");
    return 1;
}

void CPanaCamera::SinkAdded(CComponentSink* viewer) {
    SetStreamMask(GetResMask());
    CNetworkCamera::SinkAdded(viewer);
}

void CPanaCamera::SinkRemoved(CComponentSink* viewer) {
    SetStreamMask(GetResMask());
    CNetworkCamera::SinkRemoved(viewer);
}

void CPanaCamera::OnComponentIdle() {
    CNetworkCamera::OnComponentIdle();
    if (m_bLowered.load() && m_moveTimer.Elapsed() > kRestoreMs) {
        ResMode(2);
        m_bLowered.store(false);
    }
    LookAfterConfigThread();
}

void CPanaCamera::OnSystemStop() {
    CNetworkCamera::OnSystemStop();
    AskConfigThreadToStop();
}

void CPanaCamera::AskConfigThreadToStop() {
    int running = kThreadRunning;
    m_nConfigThreadState.compare_exchange_strong(running, kThreadStopping);
}

int CPanaCamera::ResMode(int mode) {
    StoreResMode(mode);
    SetStreamMask(GetResMask());
    return CVideoSystem::ResMode(mode);
}

int CPanaCamera::NIncomingStreams() {
    const int viewers = NViewers();
    return viewers == 0 ? 0 : std::min(viewers, std::popcount(static_cast<unsigned>(GetResMask() & 7)));
}

int CPanaCamera::ProcessExtractMotionData(const std::uint8_t* frame, int length) {
    const int level = ReadPanaMotionLevel(frame, length);
    if (TraceOn()) {
        const std::string line = MotionLine(level);
        if (!line.empty()) Trace("%s", line.c_str());
    }
    return level;
}

void CPanaCamera::LowerWhileMoving() {
    if (!m_bLowerWhileMoving.load() || ResMode() <= 1) return;
    ResMode(1);
    m_bLowered.store(true);
}

int CPanaCamera::BaseStepOf(BaseStep base) {
    // The base's steps are moves to a point, which would send a second request here.
    if (base == &CVideoSystem::MoveUp) return CVideoSystem::MoveFrame(0, -25, 0, 0);
    if (base == &CVideoSystem::MoveDown) return CVideoSystem::MoveFrame(0, 25, 0, 0);
    if (base == &CVideoSystem::MoveLeft) return CVideoSystem::MoveFrame(-25, 0, 0, 0);
    return CVideoSystem::MoveFrame(25, 0, 0, 0);
}

int CPanaCamera::Step(BaseStep base, const char* direction) {
    BaseStepOf(base);
    LowerWhileMoving();
    Send(StepRequest(direction), "PanMove");
    return 1;
}

int CPanaCamera::MoveFrame(int x, int y, int w, int h) {
    CVideoSystem::MoveFrame(x, y, w, h);
    LowerWhileMoving();
    const int width = XPixels(), height = YPixels();
    char body[256];
    std::snprintf(body, sizeof body, "%s&Direction=Direct&PermitNo=100000&NewPosition.x=%d&NewPosition.y=%d\r\n",
                  BodyStart().c_str(), width / 2 + PercentOfPixels(x, width), height / 2 + PercentOfPixels(y, height));
    Send(PostRequest(body), "PanMove");
    return 1;
}

int CPanaCamera::ZoomInOut(int out) {
    CVideoSystem::ZoomInOut(out);
    LowerWhileMoving();
    Send(PostRequest(BodyStart() + "&Direction=" + (out == 0 ? "ZoomTele" : "ZoomWide") + "&PermitNo=100000\r\n"), "PanZoom");
    return 1;
}

int CPanaCamera::PresetControl(int save, int index) {
    if (!CVideoSystem::PresetControl(save, index)) return 0;
    if (save == 0) {
        LowerWhileMoving();
        Send(PostRequest(BodyStart() + "&Direction=Preset&PresetOperation=Move&Data=" + std::to_string(index + 1) +
                         "&PermitNo=100000\r\n"),
             "PanPreset");
        return 1;
    }
    m_nPresetToName.store(index);
    StartControl(PresetNameLines(index + 1), "PanPreset");
    return 1;
}

bool CPanaCamera::Send(const std::string& text, const char* threadName) {
    if (text.empty() || text.size() > kMaxCommandBytes) return false;
    m_commands.AddTail(new CPanaCommand{text});
    m_moveTimer.Restart();
    return StartControl({}, threadName);
}

namespace {

struct CPanaControlJob {
    CPanaCamera* camera;
    std::vector<std::string> lines;
};

}  // namespace

bool CPanaCamera::StartControl(std::vector<std::string> lines, const char* threadName) {
    m_nControlThreads.fetch_add(1);
    auto* job = new CPanaControlJob{this, std::move(lines)};
    CQMThread* thread = QMCreateThread(&CPanaCamera::RunControl, job, threadName);
    if (!thread) {
        delete job;
        m_nControlThreads.fetch_sub(1);
        return false;
    }
    QMCloseThread(thread);
    return true;
}

int CPanaCamera::RunControl(void* argument) {
    std::unique_ptr<CPanaControlJob> job(static_cast<CPanaControlJob*>(argument));
    CPanaCamera* camera = job->camera;
    std::unique_ptr<CPanaCommand> command;
    if (job->lines.empty()) command.reset(static_cast<CPanaCommand*>(camera->m_commands.RemoveHead()));
    if (command || !job->lines.empty()) {
        // A failed connection drops the request: the next one tries a new connection.
        const int socket = camera->Connect(false);
        if (socket >= 0) {
            if (command) job->lines = {command->text};
            for (const std::string& line : job->lines) {
                camera->TraceRequest(line);
                SendURL(camera, socket, line);
            }
            char answer[kAnswerBytes];
            WaitResponse(socket, answer, sizeof answer);
            platform::ShutdownSocketReceive(socket);
            platform::CloseSocketHandle(socket);
        }
    }
    // The camera's last use here: its destructor waits for this count.
    camera->m_nControlThreads.fetch_sub(1);
    return 0;
}

int CPanaCamera::ThreadProcedure() {
    CResolutionStreams streams(kBoundary);
    int audio = -1;
    m_audio.Restart();
    while (!CGeneralCommThread::ShutDownFlag()) {
        streams.Follow(StreamMask());
        int received = 0;
        streams.Pass(*this, *this, &received, 1);
        audio = SoundPass(
            audio, m_audio.Buffer(),
            [this](int socket) {
                BeginAudio(socket);
                m_audio.Restart();
            },
            [this] { m_audio.DecodeParts([this](const std::uint8_t* pcm, int bytes) { AddAudioData(pcm, bytes); }); }, &received);
        if (!received) QMSleep(kPassMs);
    }
    streams.CloseAll();
    if (audio >= 0) platform::CloseSocketHandle(audio);
    return WorkerEnded();
}
