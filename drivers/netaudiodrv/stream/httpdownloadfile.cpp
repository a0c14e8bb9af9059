#include "drivers/netaudiodrv/stream/httpdownloadfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "brevant/core/socket/socketqm.h"
#include "drivers/netaudiodrv/stream/downloadheader.h"
#include "drivers/netaudiodrv/stream/downloadurl.h"
#include "platform/clock.h"
#include "platform/fdwait.h"
#include "platform/waitguard.h"
#include "varkel/links/resolveaddress.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/runtime/qmtimer.h"

namespace {

constexpr std::size_t kReserveMost = 1 << 20;
constexpr std::uint32_t kSliceMs = 5;

CQMString Text(const char* format, const char* detail) {
    CQMString text(CQMSTRING_CHAR);
    text.Format(format, detail);
    return text;
}

// The link of one download, closed however the download ends.
class CDownloadLink {
public:
    explicit CDownloadLink(const DownloadURL& url) {
        platform::SocketAddress address;
        if (!ResolveAddress(url.host, address, 80)) {
            CQMString error(CQMSTRING_CHAR);
            error.Format("Error #%d in gethostbyname(): %s", platform::kSocketHostNotFound,
                         WinsockErrorText(platform::kSocketHostNotFound));
            throw Text("Cannot connect to provider. %s", NarrowText(error).c_str());
        }
        m_socket = std::make_unique<CSocketQM>(DottedAddress(address).c_str(), platform::HostPort(address), 60000);
        if (!m_socket->IsConnected())
            throw Text("Cannot connect to provider. %s", NarrowText(m_socket->ErrorText()).c_str());
    }
    ~CDownloadLink() { m_socket->Close("Destructor"); }
    CDownloadLink(const CDownloadLink&) = delete;
    CDownloadLink& operator=(const CDownloadLink&) = delete;
    CSocketQM& Socket() { return *m_socket; }

private:
    std::unique_ptr<CSocketQM> m_socket;
};

// Sends the request and reads the answer: its body length goes to onLength once the header is
// whole, then the body's bytes to onBody, never more than that length. Throws the error text.
void Transfer(const CQMString& url, const std::function<void(int)>& onLength,
              const std::function<void(const std::uint8_t*, int)>& onBody) {
    const DownloadURL split = SplitDownloadURL(url);
    CDownloadLink link(split);
    CSocketQM& socket = link.Socket();
    const std::string request = DownloadRequest(split);
    if (!socket.Send(static_cast<int>(request.size()), request.data(), 1))
        throw Text("Sending request for failed. %s", NarrowText(socket.ErrorText()).c_str());
    std::string head;
    int bodyLength = -1;
    int got = 0;
    std::uint32_t lastByte = platform::TickCount();
    // The silence is measured on the process clock in short real slices, so that a test's clock
    // decides when it has lasted too long.
    const platform::WaitGuard guard("download");
    while (bodyLength < 0 || got < bodyLength) {
        guard.Check();
        socket.FlushPending();
        const std::uint32_t silent = platform::TickCount() - lastByte;
        if (silent >= CHTTPDownloadFile::kSilenceMs) throw CQMString("Provider sent nothing for 30 seconds.");
        if (!platform::WaitReadableReal(socket.Handle(), kSliceMs)) continue;
        if (!socket.Receive(0)) throw CQMString("Provider closed the connection before the whole answer came.");
        lastByte = platform::TickCount();
        const auto* chunk = socket.CopyBuffer();
        const int n = socket.ReceivedCount();
        if (bodyLength >= 0) {
            const int take = std::min(n, bodyLength - got);
            onBody(chunk, take);
            got += take;
            continue;
        }
        head.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(n));
        int offset = 0;
        const int collected = std::min(static_cast<int>(head.size()), kMaxDownloadHeader);
        if (!ParseDownloadHeader(head.data(), collected, &offset, &bodyLength)) {
            if (collected == kMaxDownloadHeader) throw CQMString("Response header too long.");
            continue;
        }
        onLength(bodyLength);
        got = std::min(static_cast<int>(head.size()) - offset, bodyLength);
        onBody(reinterpret_cast<const std::uint8_t*>(head.data()) + offset, got);
    }
}

// A file of its own beside the target, removed unless it is put in the target's place.
class CTemporaryFile {
public:
    explicit CTemporaryFile(const std::string& target) : m_path(target + ".download-XXXXXX") {
        m_fd = ::mkstemp(m_path.data());
        if (m_fd < 0) throw Text("Cannot create a file beside %s.", target.c_str());
    }
    ~CTemporaryFile() {
        if (m_fd >= 0) ::close(m_fd);
        if (!m_bKept) ::unlink(m_path.c_str());
    }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    void Write(const std::uint8_t* bytes, int n) {
        for (int written = 0; written < n;) {
            const ssize_t step = ::write(m_fd, bytes + written, static_cast<std::size_t>(n - written));
            if (step <= 0) throw Text("Cannot write %s.", m_path.c_str());
            written += static_cast<int>(step);
        }
    }
    void MoveTo(const std::string& target) {
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (closed != 0 || std::rename(m_path.c_str(), target.c_str()) != 0)
            throw Text("Cannot write %s.", target.c_str());
        m_bKept = true;
    }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_bKept = false;
};

}  // namespace

void CHTTPDownloadFile::DownloadToFile(const CQMString& url, const CQMString& filePath) {
    const std::string target = NarrowText(filePath);
    CTemporaryFile file(target);
    Transfer(url, [](int) {}, [&](const std::uint8_t* bytes, int n) { file.Write(bytes, n); });
    file.MoveTo(target);
}

std::unique_ptr<std::uint8_t[]> CHTTPDownloadFile::DownloadToMemory(const CQMString& url, int* size) {
    int ignored = 0;
    int& length = size ? *size : ignored;
    length = 0;
    std::vector<std::uint8_t> body;
    try {
        Transfer(
            url,
            [&](int announced) {
                length = announced;
                body.reserve(std::min(static_cast<std::size_t>(announced), kReserveMost));
            },
            [&](const std::uint8_t* bytes, int n) { body.insert(body.end(), bytes, bytes + n); });
    } catch (...) {
        length = 0;
        throw;
    }
    auto block = std::make_unique<std::uint8_t[]>(body.size());
    std::copy(body.begin(), body.end(), block.get());
    return block;
}

CHTTPDownloadFile::~CHTTPDownloadFile() {
    {
        CQMCriticalLock lock(m_queueLock, __FILE__, __LINE__);
        m_queue.clear();
    }
    CQMThread* thread = nullptr;
    {
        CQMCriticalLock lock(m_threadLock, __FILE__, __LINE__);
        m_bStop = 1;
        thread = m_pThread;
        m_pThread = nullptr;
    }
    if (!thread) return;
    // A download in progress ends by its own silence time-out at the latest; the worker must not
    // outlive the queue it reads.
    if (!QMWaitThread(thread, kStopWaitMs)) {
        AssertWrap("HTTPDownloadFile", 60);
        QMWaitThread(thread, kQMWaitForever);
    }
    QMJoinThread(thread);
}

void CHTTPDownloadFile::Enqueue(const CQMString& url, const CQMString& filePath, DownloadCallback callback,
                                int context, short id) {
    {
        CQMCriticalLock lock(m_queueLock, __FILE__, __LINE__);
        m_queue.push_back(std::make_unique<Request>(Request{url, filePath, callback, context, id}));
    }
    CQMCriticalLock lock(m_threadLock, __FILE__, __LINE__);
    if (m_bWorking || m_bStop) return;
    // The worker before has left its loop: it only has to return.
    if (m_pThread) QMJoinThread(m_pThread);
    m_pThread = QMCreateThread(WorkerMain, this, "HTTPDownloadAsynchronous");
    m_bWorking = m_pThread != nullptr;
}

void CHTTPDownloadFile::Stop() {
    CQMThread* thread = nullptr;
    {
        CQMCriticalLock lock(m_threadLock, __FILE__, __LINE__);
        m_bStop = 1;
        thread = m_pThread;
        m_pThread = nullptr;
    }
    if (thread) {
        QMWaitThread(thread, kQMWaitForever);
        QMJoinThread(thread);
    }
    CQMCriticalLock lock(m_threadLock, __FILE__, __LINE__);
    m_bStop = 0;
    m_bWorking = false;
}

bool CHTTPDownloadFile::WorkerRunning() {
    CQMCriticalLock lock(m_threadLock, __FILE__, __LINE__);
    return m_bWorking;
}

int CHTTPDownloadFile::WorkerMain(void* self) {
    static_cast<CHTTPDownloadFile*>(self)->Work();
    return 0;
}

// Idle passes wait in real time and measure the idleness on the process clock, so that a test's
// clock decides when the worker ends and the worker never moves it.
void CHTTPDownloadFile::Work() {
    CQMTimer idle;
    for (;;) {
        std::unique_ptr<Request> request;
        if (!NextRequest(&request, idle.Elapsed())) return;
        if (!request) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPassMs));
            continue;
        }
        idle.Restart();
        Serve(*request);
    }
}

// Deciding to leave and taking a request happen under the thread lock, so a request that Enqueue
// adds meanwhile either reaches this worker or starts the next.
bool CHTTPDownloadFile::NextRequest(std::unique_ptr<Request>* request, std::uint32_t idleMs) {
    CQMCriticalLock lock(m_threadLock, __FILE__, __LINE__);
    if (!m_bStop) {
        CQMCriticalLock queueLock(m_queueLock, __FILE__, __LINE__);
        if (!m_queue.empty()) {
            *request = std::move(m_queue.front());
            m_queue.pop_front();
            return true;
        }
        if (idleMs <= kIdleMs) return true;
    }
    m_bWorking = false;
    return false;
}

// A failed download reaches its callback without a body; the worker goes on with the next.
void CHTTPDownloadFile::Serve(const Request& request) {
    std::unique_ptr<std::uint8_t[]> block;
    int size = 0;
    try {
        if (request.filePath.IsEmpty())
            block = DownloadToMemory(request.url, &size);
        else
            DownloadToFile(request.url, request.filePath);
    } catch (const CQMString&) {
        block.reset();
    }
    if (!block) size = 0;
    if (request.callback) request.callback(request.context, request.id, std::move(block), size);
}
