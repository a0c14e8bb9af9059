#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

class CHTMLPage;
class CQMThread;
class CSqueezeNetwork;
class CSqueezeQuery;

// One of the network music service's request threads ("SqueezeNet"): it logs in whenever the
// service has no cookie, runs the queued requests in order and retries failures; finished
// requests wait for the service's idle pass to complete them. The play runner keeps its
// connection until a request fails, the page runner opens one for each page and the picture
// runner lets each request open its own.
class CHTTPHandler {
public:
    enum Mode { kPlay = 0, kPage = 1, kImage = 2 };
    static constexpr int kMaxAttempts = 5;
    static constexpr std::uint32_t kConnectMs = 5000;
    // The reply wait, in the exchange's units of a second.
    static constexpr int kReplyWait = 10;

    CHTTPHandler(CSqueezeNetwork& service, Mode mode);
    ~CHTTPHandler();
    CHTTPHandler(const CHTTPHandler&) = delete;
    CHTTPHandler& operator=(const CHTTPHandler&) = delete;

    void Queue(std::unique_ptr<CSqueezeQuery> request);
    void DropPending();
    int NPending();
    // Drops what is pending and (re)starts the thread.
    void Start();
    void RequestStop();
    void StopAndWait();
    // The completions of finished requests, on the idle thread.
    void Finish();

    // A connection to the service's host, or -1 (traced).
    int Connect();
    // One exchange on the connection (-1: one of its own) with the host of the setting; the reply
    // or null.
    std::unique_ptr<CHTMLPage> Exchange(int socket, const std::string& request, const char* endText,
                                        const char* hostSetting);
    Mode RunnerMode() const { return m_mode; }

private:
    static int ThreadProc(void* argument);
    void Run();
    int RunOne(int socket, std::uint32_t time);
    // Waits in real time (the fake clock stays), woken by a new request or a stop.
    void Nap();

    CSqueezeNetwork& m_service;
    const Mode m_mode;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<CSqueezeQuery>> m_pending;
    std::deque<std::unique_ptr<CSqueezeQuery>> m_completed;
    std::mutex m_threadMutex;  // the handle, between the core's threads and the idle pass
    CQMThread* m_pThread = nullptr;
    std::atomic<bool> m_bStop{false};
};
