#include "drivers/logitechdrv/httphandler.h"

#include <chrono>

#include "drivers/logitechdrv/squeezenetwork.h"
#include "drivers/logitechdrv/squeezequeries.h"
#include "common/httpreply.h"
#include "platform/clock.h"
#include "platform/tcpsocket.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/resolveaddress.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/qmthread.h"

namespace {

constexpr auto kNapReal = std::chrono::milliseconds(100);

}  // namespace

CHTTPHandler::CHTTPHandler(CSqueezeNetwork& service, Mode mode) : m_service(service), m_mode(mode) {}

CHTTPHandler::~CHTTPHandler() {
    DropPending();
    StopAndWait();
}

void CHTTPHandler::Queue(std::unique_ptr<CSqueezeQuery> request) {
    {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(request));
    }
    m_wake.notify_all();
}

void CHTTPHandler::DropPending() {
    std::deque<std::unique_ptr<CSqueezeQuery>> dropped;
    std::lock_guard lock(m_mutex);
    dropped.swap(m_pending);
}

int CHTTPHandler::NPending() {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_pending.size());
}

void CHTTPHandler::Start() {
    DropPending();
    std::lock_guard lock(m_threadMutex);
    if (m_pThread && !m_bStop) return;
    if (m_pThread) {
        QMWaitThread(m_pThread, kQMWaitForever);
        QMCloseThread(m_pThread);
        m_pThread = nullptr;
    }
    m_bStop = false;
    m_pThread = QMCreateThread(&CHTTPHandler::ThreadProc, this, "SqueezeNet");
}

void CHTTPHandler::RequestStop() {
    m_bStop = true;
    m_wake.notify_all();
}

void CHTTPHandler::StopAndWait() {
    std::lock_guard lock(m_threadMutex);
    if (!m_pThread) return;
    RequestStop();
    QMWaitThread(m_pThread, kQMWaitForever);
    QMCloseThread(m_pThread);
    m_pThread = nullptr;
}

void CHTTPHandler::Finish() {
    std::deque<std::unique_ptr<CSqueezeQuery>> done;
    {
        std::lock_guard lock(m_mutex);
        done.swap(m_completed);
    }
    for (auto& request : done) request->Complete();
    std::lock_guard lock(m_threadMutex);
    if (m_pThread && m_bStop && !QMThreadRunning(m_pThread)) {
        m_service.Trace("Service Stopped OK");
        QMCloseThread(m_pThread);
        m_pThread = nullptr;
    }
}

int CHTTPHandler::Connect() {
    const std::string host = m_service.Host(CSqueezeNetwork::kServiceHostSetting);
    platform::SocketAddress address;
    if (host.empty()) return -1;
    if (!ResolveAddress(host, address, CSqueezeNetwork::kHttpPort)) {
        m_service.Trace("Can't resolve %s", host.c_str());
        return -1;
    }
    const int socket = platform::OpenStreamSocket();
    if (socket < 0) {
        m_service.Trace("*** Can't Create Socket ***");
        return -1;
    }
    // The runner's stop ends the attempt: a service host that does not answer holds no thread.
    if (!AsyncConnect(socket, address, &m_bStop, kConnectMs)) {
        platform::SocketClose(socket);
        m_service.Trace("Can't Connect to SqueezeNetwork");
        return -1;
    }
    m_service.Trace("Connected to SqueezeNetwork OK");
    return socket;
}

std::unique_ptr<CHTMLPage> CHTTPHandler::Exchange(int socket, const std::string& request, const char* endText,
                                                  const char* hostSetting) {
    if (socket >= 0) {
        // The reply ends at the end text, at the end of the body its Content-Length names (an
        // error page) or when the service closes; the runner's stop ends the wait.
        std::string reply;
        const int length = static_cast<int>(request.size());
        if (platform::SocketSend(socket, request.data(), length) != length ||
            !ReadHTTPReply(socket, endText, kReplyWait * HTTPSettings().replyMsPerUnit, HTTPSettings().maxPageBytes, &reply,
                           [this] { return m_bStop.load(); }) ||
            reply.empty())
            return nullptr;
        return std::make_unique<CHTMLPage>(std::move(reply));
    }
    const std::string host = m_service.Host(hostSetting);
    platform::SocketAddress address;
    if (host.empty()) return nullptr;
    if (!ResolveAddress(host, address, CSqueezeNetwork::kHttpPort)) {
        m_service.Trace("Can't resolve %s", host.c_str());
        return nullptr;
    }
    return std::unique_ptr<CHTMLPage>(DoHTTPExchange(CQMString(DottedAddress(address).c_str()), request.c_str(), nullptr,
                                                     kReplyWait, platform::HostPort(address)));
}

int CHTTPHandler::ThreadProc(void* argument) {
    static_cast<CHTTPHandler*>(argument)->Run();
    return 0;
}

void CHTTPHandler::Nap() {
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, kNapReal, [this] { return m_bStop.load(); });
}

void CHTTPHandler::Run() {
    while (!m_bStop) {
        if (!NPending()) {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, kNapReal, [this] { return m_bStop || !m_pending.empty(); });
            continue;
        }
        if (m_mode == kImage) {
            if (!RunOne(-1, platform::TickCount())) Nap();
            continue;
        }
        int socket = Connect();
        if (socket < 0) {
            Nap();
            continue;
        }
        const std::uint32_t connected = platform::TickCount();
        while (!m_bStop && socket >= 0 && NPending()) {
            const int ok = RunOne(socket, connected);
            if (m_mode == kPage || !ok) {
                platform::SocketClose(socket);
                socket = -1;
            }
        }
        if (socket >= 0) platform::SocketClose(socket);
    }
}

int CHTTPHandler::RunOne(int socket, std::uint32_t time) {
    if (!NPending()) return 1;
    if (m_service.GetCookie().empty()) {
        CLoginQuery login(m_service);
        if (!login.Execute(*this, socket, time)) return 0;
        login.Complete();
        return 1;
    }
    std::unique_ptr<CSqueezeQuery> request;
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty()) return 1;
        request = std::move(m_pending.front());
        m_pending.pop_front();
    }
    const int ok = request->Execute(*this, socket, time);
    std::lock_guard lock(m_mutex);
    if (ok) {
        m_completed.push_back(std::move(request));
        return 1;
    }
    ++request->m_nAttempts;
    if (m_service.GetCookie().empty() || request->m_nAttempts < kMaxAttempts)
        m_pending.push_front(std::move(request));
    else
        m_completed.push_back(std::move(request));
    return 0;
}
