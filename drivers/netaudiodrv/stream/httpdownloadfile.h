#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "common/qmstring.h"
#include "varkel/runtime/qmcritical.h"

class CQMThread;

// Called after each queued download with its body, or with none (and 0) when it failed or went
// to a file.
using DownloadCallback = void (*)(int context, short id, std::unique_ptr<std::uint8_t[]> block, int size);

// A queue of plain HTTP GET downloads, to a file or to memory, served one after another by one
// worker thread that starts on demand and ends after kIdleMs without work.
class CHTTPDownloadFile {
public:
    static constexpr std::uint32_t kIdleMs = 30000;
    // A download gives up when no byte came for so long.
    static constexpr std::uint32_t kSilenceMs = 30000;
    static constexpr std::uint32_t kStopWaitMs = 5000;
    // The worker looks for work this often.
    static constexpr std::uint32_t kPassMs = 10;

    CHTTPDownloadFile() = default;
    ~CHTTPDownloadFile();
    CHTTPDownloadFile(const CHTTPDownloadFile&) = delete;
    CHTTPDownloadFile& operator=(const CHTTPDownloadFile&) = delete;

    // An empty file path downloads to memory.
    void Enqueue(const CQMString& url, const CQMString& filePath, DownloadCallback callback, int context, short id);
    bool WorkerRunning();
    // Ends the worker once its download in progress is done; what is queued waits for the next
    // Enqueue, which starts a new one.
    void Stop();

    // Synchronous; each throws its error text (CQMString). The target file is replaced only by a
    // whole body. *size is 0 until the body's length is known.
    static void DownloadToFile(const CQMString& url, const CQMString& filePath);
    static std::unique_ptr<std::uint8_t[]> DownloadToMemory(const CQMString& url, int* size);

private:
    struct Request {
        CQMString url;
        CQMString filePath;
        DownloadCallback callback;
        int context;
        short id;
    };
    static int WorkerMain(void* self);
    void Work();
    // The next request, or none; the worker leaves (false) when stopped or idle for too long.
    bool NextRequest(std::unique_ptr<Request>* request, std::uint32_t idleMs);
    static void Serve(const Request& request);

    CQMCritical m_queueLock;
    std::deque<std::unique_ptr<Request>> m_queue;  // guarded by m_queueLock
    CQMCritical m_threadLock;
    CQMThread* m_pThread = nullptr;  // the rest guarded by m_threadLock
    bool m_bWorking = false;
    int m_bStop = 0;
};
