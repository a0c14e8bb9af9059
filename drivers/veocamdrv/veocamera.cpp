/*
 * Turns requests from viewers and the house into work for the camera's worker thread. Stream and
 * mode changes travel as codes through a queue under m_lock, which TakeCommand empties oldest
 * first, while movement skips the queue and is left as step counts and directions in atomics. The
 * queued order matters: a running stream is stopped, given its mode and started again. The
 * constructor and Install both look for the decompressor, since Install may just have registered
 * it.
 */
#include "drivers/veocamdrv/veocamera.h"

#include <cstdlib>

#include "platform/registrykey.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "veocam";
constexpr char16_t kDrivers32[] = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Drivers32";
constexpr int kCapabilities = 15;
constexpr int kStepScale = 30;
constexpr int kWorkerStopMs = 10000;
}  // namespace

CVeoCamera::CVeoCamera(CSystemComponentDef* def) : CNetworkCamera(def, 1000, 2000, kSource) {
    SetPort(kPort);
    SetCameraFlags(kCapabilities);
    StoreResMode(0);
    SetOptions(2, 0);
    SetAudioOn(1);
    SetFactoryLogin("Veo", "admin", "quenlorb");
    m_receive.reserve(veo::kMaxMessage);
    m_picture.reserve(veo::kMaxMessage);
    OpenDecompressor();
}

// The worker uses this object's members, so it is stopped before anything is released.
CVeoCamera::~CVeoCamera() {
    StopWorker();
    CloseDecompressor();
}

int CVeoCamera::ReadData(CQMFile* file, int version) {
    return CVideoSystem::ReadData(file, version) && ReadNetData(file, version) ? 1 : 0;
}

int CVeoCamera::WriteData(CQMFile* file, int version) {
    return CVideoSystem::WriteData(file, version) && WriteNetData(file, version) ? 1 : 0;
}

void CVeoCamera::Install() {
    std::unique_ptr<platform::RegistryKey> key = platform::RegistryKey::OpenForWriting(kDrivers32);
    if (!key) {
        AssertWrap(kSource, __LINE__);
        return;
    }
    const std::u16string codec = u"CAMFC.DLL";
    platform::RegistryValue value{platform::RegistryType::String, {}};
    // The value is stored as UTF-16, low byte first, with its terminating zero: 'C' becomes 43 00,
    // and the nine characters plus the zero make 20 bytes.
    for (const char16_t c : codec + u'\0') {
        value.data.push_back(static_cast<std::uint8_t>(c));
        value.data.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    key->SetValue(u"VIDC.XJPG", value);
    key.reset();
    OpenDecompressor();
    CNetworkCamera::Install();
}

void CVeoCamera::QueueCommand(int code) {
    std::lock_guard<std::mutex> lock(m_lock);
    // The test comes before the push, so up to 101 codes can wait. The next one clears them all
    // and is then the only code left.
    if (static_cast<int>(m_commands.size()) > kMaxCommands) {
        Trace("Dumping Commands, too many");
        m_commands.clear();
    }
    m_commands.push_back(code);
}

int CVeoCamera::NQueued() {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_commands.size());
}

int CVeoCamera::TakeCommand() {
    std::lock_guard<std::mutex> lock(m_lock);
    // Zero can stand for an empty queue because no command code is 0.
    if (m_commands.empty()) return 0;
    const int code = m_commands.front();
    m_commands.pop_front();
    return code;
}

std::vector<veo::Mode> CVeoCamera::Modes() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_modes;
}

void CVeoCamera::SinkAdded(CComponentSink*) {
    // Only the change from no viewer to one starts the stream; later viewers join the one already
    // running.
    if (NViewers() != 1) return;
    StartTimer().Restart();
    // The first viewer starts the worker, which then runs until the house stops.
    StartWorker();
    // Resolutions 0 to 2 map to codes 4 to 6. The mode is queued ahead of the start so that the
    // stream begins in it.
    QueueCommand(kMode0 + ResMode());
    QueueCommand(kStart);
}

void CVeoCamera::SinkRemoved(CComponentSink*) {
    if (NViewers() == 0 && WorkerRunning()) QueueCommand(kStop);
}

int CVeoCamera::ResMode(int mode) {
    if (mode < 0 || mode > 2 || mode == ResMode()) return 0;
    StoreResMode(mode);
    CVideoSystem::ResMode(mode);
    // Without a stream the stored mode is enough: SinkAdded queues it when the first viewer comes.
    if (m_bStreaming.load()) {
        QueueCommand(kStop);
        QueueCommand(kMode0 + mode);
        QueueCommand(kStart);
    }
    return 1;
}

int CVeoCamera::SetNetConfig(const std::string& host, int port) {
    // Host and port are changed only after the worker has been told to stop, and it is started
    // again whatever the result of the change.
    StopWorkerWithin(kWorkerStopMs);
    const int result = CNetworkCamera::SetNetConfig(host, port);
    StartWorker("VeoCam");
    return result;
}

int CVeoCamera::MoveUp() {
    m_nTiltDirection.store(2);
    m_nTiltSteps.store(1);
    return 1;
}

int CVeoCamera::MoveDown() {
    m_nTiltDirection.store(3);
    m_nTiltSteps.store(1);
    return 1;
}

int CVeoCamera::MoveLeft() {
    m_nPanDirection.store(0);
    m_nPanSteps.store(1);
    return 1;
}

int CVeoCamera::MoveRight() {
    m_nPanDirection.store(1);
    m_nPanSteps.store(1);
    return 1;
}

// A call while steps are still pending only cancels them and returns 1; its own x and y are
// ignored. Otherwise the offsets become new steps and the result is 0.
int CVeoCamera::MoveFrame(int x, int y, int, int) {
    if (m_nPanSteps.load() > 0 || m_nTiltSteps.load() > 0) {
        m_nPanSteps.store(0);
        m_nTiltSteps.store(0);
        return 1;
    }
    if (x != 0) {
        m_nPanDirection.store(x > 0 ? 1 : 0);
        // Integer division scales the offset: x = -50 gives direction 0 and 50 * 30 / 100 = 15
        // steps, while an offset below 4 gives no step.
        m_nPanSteps.store(std::abs(x) * kStepScale / 100);
    }
    if (y != 0) {
        m_nTiltDirection.store(y > 0 ? 3 : 2);
        m_nTiltSteps.store(std::abs(y) * kStepScale / 100);
    }
    return 0;
}
