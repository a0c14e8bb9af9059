/*
 * Checks the downloads against a local fake HTTP server, first the synchronous calls and then the
 * queue with its worker. The helpers turn a thrown error text into a return value, so a test
 * compares strings, with "" for success. Time limits are driven by a fake clock that a test
 * advances, while short real sleeps let other threads run. Queue results arrive through a callback
 * on the worker thread, which stores them in globals under a mutex for the test thread to wait on.
 */
#include "drivers/netaudiodrv/stream/httpdownloadfile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/temproot.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmthread.h"

namespace {

using qmtest::FakeHttpServer;

FakeHttpServer::Reply Reply(std::string bytes) {
    FakeHttpServer::Reply reply;
    reply.bytes = std::move(bytes);
    return reply;
}

// Content-Length is counted from the body here, so a test that needs a wrong or absent length
// writes its answer out by hand.
std::string Answer(const std::string& body, const std::string& status = "200 OK") {
    return "HTTP/1.1 " + status + "\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

// The error text a download throws, or "" when it succeeded.
std::string MemoryError(const std::string& url, std::string* body = nullptr, int* size = nullptr) {
    try {
        int length = -1;
        auto block = CHTTPDownloadFile::DownloadToMemory(CQMString(url.c_str()), &length);
        // The block is raw bytes without a terminator, so the length alone tells where the body
        // ends.
        if (body) body->assign(reinterpret_cast<const char*>(block.get()), static_cast<std::size_t>(length));
        if (size) *size = length;
        return "";
    } catch (const CQMString& error) {
        // After a throw there is no block: the size is given as 0 and body keeps what it held
        // before.
        if (size) *size = 0;
        return NarrowText(error);
    }
}

std::string FileError(const std::string& url, const std::filesystem::path& target) {
    try {
        CHTTPDownloadFile::DownloadToFile(CQMString(url.c_str()), CQMString(target.string().c_str()));
        return "";
    } catch (const CQMString& error) {
        return NarrowText(error);
    }
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the bytes unformatted, whitespace included; a file that cannot be opened gives "".
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // The iterator's order is unspecified, so comparing the list directly suits a folder expected
    // to hold one file.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

class HTTPDownloadTest : public ::testing::Test {
protected:
    std::string Url(const std::string& path) { return "http://" + server.Address() + "/" + path; }

    // Declared before the server, the clock is built first and destroyed last.
    platform::FakeClock clock;
    FakeHttpServer server;
    qmtest::TempRoot root;
};

TEST_F(HTTPDownloadTest, ToMemorySendsTheRequestToTheNamedPortAndKeepsExactlyTheBody) {
    // Bytes past the announced length are not part of the body.
    server.On("GET /art/cover.jpg HTTP/1.1", Reply(Answer("JPEGDATA") + "trailing"));
    std::string body;
    int size = 0;
    EXPECT_EQ(MemoryError(Url("art/cover.jpg"), &body, &size), "");
    EXPECT_EQ(body, "JPEGDATA");
    EXPECT_EQ(size, 8);
    std::string request;
    ASSERT_TRUE(server.WaitForRequest(&request));
    // The whole request is compared, so a changed, added or reordered header line fails here. The
    // Host line carries the same address the URL was built from.
    EXPECT_EQ(request, "GET /art/cover.jpg HTTP/1.1\r\nConnection: Keep-Alive\r\nHost: " + server.Address() + "\r\n\r\n");
}

TEST_F(HTTPDownloadTest, ABodyInPiecesAndAnEmptyBodyComeWhole) {
    FakeHttpServer::Reply pieces;
    // The first part already holds 5 body bytes behind the header; " wor" and "ld!" add 4 and 3 to
    // reach the announced 12.
    pieces.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\nhello";
    std::vector<std::string> rest = {" wor", "ld!"};
    // The lambda owns its copy of the pieces and shortens it on each call, hence mutable; false
    // says that nothing is left.
    pieces.stream = [rest](std::string* part) mutable {
        if (rest.empty()) return false;
        *part = rest.front();
        rest.erase(rest.begin());
        return true;
    };
    server.On("GET /pieces HTTP/1.1", pieces);
    server.On("GET /empty HTTP/1.1", Reply(Answer("")));
    std::string body;
    EXPECT_EQ(MemoryError(Url("pieces"), &body), "");
    EXPECT_EQ(body, "hello world!");
    // Starts at -1 so that the 0 expected below must have been set by the download.
    int size = -1;
    EXPECT_EQ(MemoryError(Url("empty"), &body, &size), "");
    EXPECT_EQ(size, 0);
}

TEST_F(HTTPDownloadTest, AnswersThatCannotBeDownloadedGiveTheirTexts) {
    FakeHttpServer::Reply early;
    // Announces 100 bytes but holds 9, and the close then ends the link before the rest can come.
    early.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this";
    early.close = true;
    FakeHttpServer::Reply longHead;
    // The padding makes the header itself too long, though the body behind it is whole and matches
    // its length.
    longHead.bytes = "HTTP/1.1 200 OK\r\nX-Pad: " + std::string(40000, 'p') + "\r\nContent-Length: 1\r\n\r\nx";
    const struct {
        const char* path;
        FakeHttpServer::Reply reply;
        const char* error;
    } cases[] = {
        {"missing", Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"), "Provider responded with NOT FOUND."},
        {"broken", Reply("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"), "Provider responded with error."},
        {"nolength", Reply("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nabc"), "Content-Length tag not found."},
        {"badlength", Reply("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n"), "Content-Length value is not a length."},
        {"early", early, "Provider closed the connection before the whole answer came."},
        {"longhead", longHead, "Response header too long."},
    };
    for (const auto& c : cases) {
        server.On(std::string("GET /") + c.path + " HTTP/1.1", c.reply);
        int size = -1;
        EXPECT_EQ(MemoryError(Url(c.path), nullptr, &size), c.error) << c.path;
        EXPECT_EQ(size, 0) << c.path;
    }
}

TEST_F(HTTPDownloadTest, ADownloadGivesUpAfterThirtySecondsWithoutData) {
    // Sends 11 of 100 bytes and, unlike the early answer above, does not ask for a close, so
    // silence has to end the download.
    FakeHttpServer::Reply stalled;
    stalled.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nfirst bytes";
    server.On("GET /stalled HTTP/1.1", stalled);
    std::string error;
    std::atomic<bool> done{false};
    const std::uint32_t start = platform::TickCount();
    // The download blocks its caller, so it gets a thread of its own while this one moves the
    // clock.
    std::thread download([&] {
        error = MemoryError(Url("stalled"));
        done = true;
    });
    // Steps of 500 ms need at least 60 rounds to cover the 30 seconds; 1000 rounds bound the loop.
    // The real sleep gives the download a chance to notice each step.
    for (int i = 0; i < 1000 && !done; ++i) {
        clock.Advance(500);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The error is a plain string written by the other thread, so it may be read only after the
    // join.
    download.join();
    EXPECT_GE(platform::TickCount() - start, CHTTPDownloadFile::kSilenceMs);
    EXPECT_EQ(error, "Provider sent nothing for 30 seconds.");
}

TEST_F(HTTPDownloadTest, LinksThatCannotBeMadeAndUnsafeURLsAreRefused) {
    // A port of the server's address where nothing listens.
    const std::uint16_t closedPort = [] {
        // The server lives just as long as the lambda, so its port is closed again by the time the
        // number is used.
        FakeHttpServer gone;
        return gone.Port();
    }();
    // 10061 and 11001 are the Windows socket codes for a refused connection and an unknown host;
    // names under .invalid are reserved and do not resolve.
    const struct {
        std::string url;
        std::string errorStart;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", "Cannot connect to provider. Error #10061 in connect(): "},
        {"http://no-such-host.invalid/x", "Cannot connect to provider. Error #11001 in gethostbyname(): "},
        {"ftp://" + server.Address() + "/x", "Download URL does not start with http://."},
        {"http:///x", "Download URL names no host."},
        {"http://", "Download URL names no host."},
        {"http://:80/x", "Download URL names no host."},
        {Url("a b"), "Download URL holds a space or a control character."},
        {Url("a\r\nX-Injected: 1"), "Download URL holds a space or a control character."},
        {Url("a\x7f"), "Download URL holds a space or a control character."},
        {Url("a\tb"), "Download URL holds a space or a control character."},
    };
    for (const auto& c : cases) {
        // Only the start is compared, because a connect error goes on with further text after the
        // part listed.
        const std::string error = MemoryError(c.url);
        EXPECT_EQ(error.substr(0, c.errorStart.size()), c.errorStart) << c.url << ": " << error;
    }
    // Several of the refused URLs name this server, so a count of 0 shows they were turned down
    // before a link was made.
    EXPECT_EQ(server.NLinks(), 0);
}

TEST_F(HTTPDownloadTest, ToFileReplacesTheTargetOnlyWithAWholeBody) {
    const auto target = root.Path() / "cover.jpg";
    root.WriteFile("cover.jpg", "old picture");
    FakeHttpServer::Reply early;
    early.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf";
    early.close = true;
    server.On("GET /early HTTP/1.1", early);
    server.On("GET /new HTTP/1.1", Reply(Answer("new picture") + "junk"));

    // No reply is set up for this path; the server's own answer has to read as not found.
    EXPECT_EQ(FileError(Url("missing"), target), "Provider responded with NOT FOUND.");
    EXPECT_EQ(FileError(Url("early"), target), "Provider closed the connection before the whole answer came.");
    EXPECT_EQ(ReadAll(target), "old picture");
    // The listing shows that the two failures left no partial file beside the target.
    EXPECT_EQ(FilesIn(root.Path()), std::vector<std::string>{"cover.jpg"});

    EXPECT_EQ(FileError(Url("new"), target), "");
    // The "junk" sent behind the announced length must not reach the file.
    EXPECT_EQ(ReadAll(target), "new picture");
    EXPECT_EQ(FilesIn(root.Path()), std::vector<std::string>{"cover.jpg"});
}

// What the queue's callback saw, for the test thread to wait on.
struct Served {
    int context;
    short id;
    std::string body;
    // Tells a null block from an empty body, since both leave body as "".
    bool hasBlock;
    std::string threadName;
    std::thread::id thread;
};
// Guards g_calls. These are globals because DownloadCallback is a plain function pointer and
// cannot carry captured state.
std::mutex g_mutex;
std::condition_variable g_served;
std::vector<Served> g_calls;

// Runs on the queue's worker and owns the block, which is freed on return once its bytes are
// copied.
void Record(int context, short id, std::unique_ptr<std::uint8_t[]> block, int size) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.push_back({context, id, block ? std::string(reinterpret_cast<char*>(block.get()), static_cast<std::size_t>(size)) : "",
                       block != nullptr, QMCurrentThreadName(), std::this_thread::get_id()});
    g_served.notify_all();
}

std::vector<Served> WaitForCalls(std::size_t n) {
    std::unique_lock<std::mutex> lock(g_mutex);
    // The predicate is checked before waiting, so calls that came earlier count too. After 10 real
    // seconds it gives up, and the list may be shorter than n; callers therefore assert its size
    // before indexing.
    g_served.wait_for(lock, std::chrono::seconds(10), [n] { return g_calls.size() >= n; });
    return g_calls;
}

TEST_F(HTTPDownloadTest, TheQueueServesRequestsInOrderOnOneWorkerThatEndsWhenIdle) {
    // The list outlives a test, so calls of an earlier one would otherwise be counted.
    g_calls.clear();
    server.On("GET /a HTTP/1.1", Reply(Answer("first")));
    server.On("GET /b HTTP/1.1", Reply(Answer("second")));
    const auto target = root.Path() / "b.jpg";
    CHTTPDownloadFile queue;
    queue.Enqueue(CQMString(Url("a").c_str()), CQMString(), Record, 7, 1);
    queue.Enqueue(CQMString(Url("b").c_str()), CQMString(target.string().c_str()), Record, 8, 2);
    queue.Enqueue(CQMString(Url("missing").c_str()), CQMString(), Record, 9, 3);
    auto calls = WaitForCalls(3);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].context, 7);
    EXPECT_EQ(calls[0].id, 1);
    EXPECT_EQ(calls[0].body, "first");
    EXPECT_FALSE(calls[1].hasBlock);  // a file download passes no block
    EXPECT_EQ(ReadAll(target), "second");
    EXPECT_FALSE(calls[2].hasBlock);  // a failed one neither
    for (const auto& call : calls) {
        EXPECT_EQ(call.threadName, "HTTPDownloadAsynchronous");
        // Equal thread ids show that one worker served all three requests, the failed one
        // included.
        EXPECT_EQ(call.thread, calls[0].thread);
    }

    // Idle, the worker ends once more than 30 s of the clock have passed; the next request starts
    // another.
    clock.Advance(CHTTPDownloadFile::kIdleMs);
    // Exactly 30000 ms idle is not yet too long: the worker gets real time to look at the clock
    // and must still be there. The single millisecond added next takes it over the limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(queue.WorkerRunning());
    clock.Advance(1);
    for (int i = 0; i < 5000 && queue.WorkerRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(queue.WorkerRunning());
    queue.Enqueue(CQMString(Url("a").c_str()), CQMString(), Record, 10, 4);
    calls = WaitForCalls(4);
    // The list still holds the first three calls, so the new worker's call is the fourth, at index
    // 3.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].body, "first");
    EXPECT_EQ(calls[3].threadName, "HTTPDownloadAsynchronous");
}

TEST_F(HTTPDownloadTest, AStopEndsTheIdleWorkerAtOnceAndTheNextRequestStartsAnother) {
    g_calls.clear();
    server.On("GET /a HTTP/1.1", Reply(Answer("first")));
    CHTTPDownloadFile queue;
    queue.Enqueue(CQMString(Url("a").c_str()), CQMString(), Record, 7, 1);
    ASSERT_EQ(WaitForCalls(1).size(), 1u);
    // The clock does not move: only the stop ends the worker.
    queue.Stop();
    // No polling loop is needed as in the idle test: the worker must be gone when Stop returns.
    EXPECT_FALSE(queue.WorkerRunning());
    // A stop must not stick: this request has to be served although the queue was stopped before.
    queue.Enqueue(CQMString(Url("a").c_str()), CQMString(), Record, 8, 2);
    const auto calls = WaitForCalls(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].context, 8);
}

}  // namespace
