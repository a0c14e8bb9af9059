// The player's side of the network music service: the service's track and station requests,
// run on the comm thread with the control connection, and the player's reports handed to it.
#include "drivers/logitechdrv/slimproc.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/squeezenetwork.h"
#include "common/qmassert.h"
#include "platform/fdwait.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr const char* kSource = "squeezebox";
constexpr std::uint32_t kWaitSliceMs = 25;
constexpr std::uint32_t kBodyMs = 1000;

}  // namespace

void CSqueezeBox::QueueProc(std::unique_ptr<CSlimProc> proc) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_procs.push_back(std::move(proc));
}

int CSqueezeBox::QueueTrack(CSqueezeNetwork* service, const std::string& trackId) {
    if (!service) return 0;
    QueueProc(std::make_unique<CPlaySqueezeNetTrack>(*this, *service, trackId));
    return 1;
}

int CSqueezeBox::QueueStation(CSqueezeNetwork* service, int index) {
    const std::optional<CDBPlaylistItem> item = service ? service->Playlist().Item(index) : std::nullopt;
    if (!item) return 0;
    QueueProc(std::make_unique<CPlaySqueezeNetRadio>(*this, *service, index, item->url));
    return 1;
}

int CSqueezeBox::PlayServiceURL(CSqueezeNetwork* service, const std::string& url) {
    for (const char* key : {"trackId=", "stationToken="}) {
        const std::size_t at = url.find(key);
        if (at == std::string::npos) continue;
        const std::size_t from = at + std::char_traits<char>::length(key);
        return QueueTrack(service, url.substr(from, url.find('&', from) == std::string::npos ? std::string::npos
                                                                                            : url.find('&', from) - from));
    }
    QM_VERIFY(false);
    return 0;
}

int CSqueezeBox::NQueuedProcs() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return static_cast<int>(m_procs.size());
}

void CSqueezeBox::ShowServiceNowPlaying() {
    SetVisualizer(true);
    ShowNowPlaying();
}

std::uint8_t CSqueezeBox::DeviceId() const {
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    return m_nDeviceId;
}

std::uint8_t CSqueezeBox::Revision() const {
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    return m_nRevision;
}

// The first request runs; one that asks to run again goes back to the head.
void CSqueezeBox::RunProcs() {
    std::unique_ptr<CSlimProc> proc;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_procs.empty() || m_control == platform::kNoSocket) return;
        proc = std::move(m_procs.front());
        m_procs.pop_front();
        m_pCurrentProc = proc.get();
    }
    const int result = proc->Run();
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_pCurrentProc = nullptr;
    if (result == CSlimProc::kAgain) m_procs.push_front(std::move(proc));
}

int CSqueezeBox::WaitReply(std::vector<std::uint8_t>& body, const char* opcode, std::uint32_t ms) {
    const platform::SocketHandle socket = m_control;
    CQMTimer timer;
    const auto cancelled = [this] {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        return ShutDownFlag() || (m_pCurrentProc && m_pCurrentProc->Cancelled());
    };
    // Exactly n bytes within the time, or false.
    const auto readAll = [&](std::uint8_t* to, int n, std::uint32_t within) {
        CQMTimer reading;
        for (int have = 0; have < n;) {
            if (reading.Elapsed() > within || cancelled()) return false;
            if (platform::WaitForSocket(socket, platform::SocketReady::Readable, kWaitSliceMs) <= 0) continue;
            const int got = platform::ReceiveOnSocket(socket, to + have, n - have);
            if (got <= 0 && !(got < 0 && platform::LastSocketError() == platform::kSocketWouldBlock)) return false;
            if (got > 0) have += got;
        }
        return true;
    };
    while (socket != platform::kNoSocket && timer.Elapsed() <= ms) {
        if (cancelled()) return 2;
        if (platform::WaitForSocket(socket, platform::SocketReady::Readable, kWaitSliceMs) <= 0) continue;
        std::uint8_t header[SlimProto::kInboundHeader];
        if (!readAll(header, SlimProto::kInboundHeader, kBodyMs)) return 2;
        const std::uint32_t length = SlimProto::BigEndian32(header + 4);
        if (!QM_VERIFY(length <= static_cast<std::uint32_t>(SlimProto::kMaxInboundBody))) return 2;
        body.assign(length, 0);
        if (!readAll(body.data(), static_cast<int>(length), kBodyMs)) return 2;
        AddNReceives();
        Trace("RECV: %.4s %s", reinterpret_cast<const char*>(header),
              NarrowText(CTraceServer::HEXString(body.data(), static_cast<int>(length))).c_str());
        if (std::equal(header, header + 4, opcode)) return 0;
    }
    return socket == platform::kNoSocket ? 2 : 3;
}
