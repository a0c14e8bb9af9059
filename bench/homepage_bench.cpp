// The panel program's start as a person sees it: the time from its login (the link's greeting) to
// its first whole home page (the last change of its screen before the screen holds still),
// against the gateway on the demo house with its simulators and the default look, and beside it,
// in the same run, against the fake controller answering each of the panel's requests with the
// records the gateway answered it with. The panel runs headless, a fresh start each time (its
// font fetched again).
#include <benchmark/benchmark.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "tests/support/builtdemoprograms.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/loopback.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using qmtest::WireRecord;

constexpr std::size_t kGreetingSize = 21;
constexpr std::size_t kHeaderSize = 8;
constexpr auto kStill = std::chrono::milliseconds(2000);

// Takes the records out of a stream's bytes as they arrive; a partial one waits for the rest.
class RecordReader {
public:
    explicit RecordReader(std::size_t skip) : m_skip(skip) {}
    std::vector<WireRecord> Take(const std::uint8_t* bytes, std::size_t count) {
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
        std::vector<WireRecord> records;
        std::size_t at = std::min(m_skip, m_bytes.size());
        m_skip -= at;
        while (m_bytes.size() - at >= kHeaderSize) {
            WireRecord record;
            std::int32_t size = 0;
            std::memcpy(&record.senderId, &m_bytes[at], 2);
            std::memcpy(&record.messageId, &m_bytes[at + 2], 2);
            std::memcpy(&size, &m_bytes[at + 4], 4);
            if (size < 0 || m_bytes.size() - at - kHeaderSize < static_cast<std::size_t>(size)) break;
            record.data.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(at + kHeaderSize),
                               m_bytes.begin() + static_cast<std::ptrdiff_t>(at + kHeaderSize + size));
            records.push_back(std::move(record));
            at += kHeaderSize + static_cast<std::size_t>(size);
        }
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return records;
    }

private:
    std::size_t m_skip;
    std::vector<std::uint8_t> m_bytes;
};

// Each request of the panel with the gateway's records that answered it: those to the request's
// sender that came after it (before that sender's next request), and the pushes in between.
struct Exchange {
    WireRecord request;
    std::vector<WireRecord> answers;
    bool used = false;
};

// A loopback hop between one panel and the gateway that passes the bytes on both ways and keeps
// the records of the link.
class RecordingRelay {
public:
    explicit RecordingRelay(platform::SocketAddress gateway) : m_gateway(gateway) {
        m_listener = qmtest::OpenLoopbackStream(m_address);
        m_thread = std::thread([this] { Run(); });
    }
    ~RecordingRelay() {
        m_stop = true;
        m_thread.join();
        platform::CloseSocketHandle(m_listener);
    }
    std::uint16_t Port() const { return platform::HostPort(m_address); }
    std::vector<Exchange> Exchanges() {
        std::lock_guard lock(m_mutex);
        return m_exchanges;
    }
    // When the panel's greeting came, once it has.
    std::optional<Clock::time_point> Greeted() {
        std::lock_guard lock(m_mutex);
        return m_greeted;
    }

private:
    void Run() {
        platform::SocketHandle panel = platform::kNoSocket;
        while (!m_stop && panel == platform::kNoSocket) panel = qmtest::AcceptWithin(m_listener, 100'000);
        platform::SocketHandle gateway = platform::OpenStreamSocket();
        if (panel == platform::kNoSocket || !platform::ConnectSocket(gateway, m_gateway)) return;
        RecordReader fromPanel(kGreetingSize), fromGateway(0);
        std::uint8_t chunk[65536];
        while (!m_stop) {
            pollfd ends[2] = {{panel, POLLIN, 0}, {gateway, POLLIN, 0}};
            if (::poll(ends, 2, 100) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                if (!ends[i].revents) continue;
                const int count = platform::ReceiveWaiting(ends[i].fd, chunk, sizeof chunk, false);
                if (count <= 0) {
                    m_stop = true;
                    break;
                }
                qmtest::SendAll(i ? panel : gateway, std::string(reinterpret_cast<char*>(chunk), static_cast<std::size_t>(count)));
                std::lock_guard lock(m_mutex);
                if (!i && !m_greeted) m_greeted = Clock::now();
                for (WireRecord& record : (i ? fromGateway : fromPanel).Take(chunk, static_cast<std::size_t>(count)))
                    i ? Answered(std::move(record)) : m_exchanges.push_back({std::move(record), {}});
            }
        }
        platform::CloseSocketHandle(gateway);
        platform::CloseSocketHandle(panel);
    }
    void Answered(WireRecord record) {
        for (auto e = m_exchanges.rbegin(); e != m_exchanges.rend(); ++e)
            if (e->request.senderId == record.senderId) return e->answers.push_back(std::move(record));
        if (!m_exchanges.empty()) m_exchanges.back().answers.push_back(std::move(record));
    }

    platform::SocketAddress m_gateway, m_address;
    platform::SocketHandle m_listener;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<Exchange> m_exchanges;
    std::optional<Clock::time_point> m_greeted;
    std::thread m_thread;
};

// The fake controller answering as the gateway did: a request takes the answers of the first
// recorded one like it (the same id and data, else the same id), each to the new request's sender.
void AnswerAsRecorded(qmtest::FakeController& controller, std::vector<Exchange> exchanges) {
    auto recorded = std::make_shared<std::pair<std::mutex, std::vector<Exchange>>>();
    recorded->second = std::move(exchanges);
    std::map<std::int16_t, int> ids;
    for (const Exchange& e : recorded->second) ids[e.request.messageId] = 1;
    for (const auto& [id, unused] : ids)
        controller.OnRequest(id, [recorded](const WireRecord& request) {
            std::lock_guard lock(recorded->first);
            Exchange* match = nullptr;
            for (Exchange& e : recorded->second)
                if (e.request.messageId == request.messageId && !e.used && (!match || e.request.data == request.data)) {
                    match = &e;
                    if (e.request.data == request.data) break;
                }
            if (!match) return std::vector<WireRecord>{};
            match->used = true;
            std::vector<WireRecord> answers = match->answers;
            for (WireRecord& answer : answers)
                if (answer.senderId == match->request.senderId) answer.senderId = request.senderId;
            return answers;
        });
}

// The demo house's gateway, and the records a panel's start took from it.
struct DemoHouse {
    DemoHouse()
        : house(root, qmtest::BuiltDemoPrograms()) {
        failure = house.Start();
        if (!failure.empty()) return;
        exchanges = ThroughTheGateway() < 0 ? std::vector<Exchange>{} : recorded;
        if (exchanges.empty()) failure = "the panel's home page never held still";
    }
    // Through a relay to the gateway, whose records it keeps.
    double ThroughTheGateway() {
        RecordingRelay relay(house.Gateway().Address());
        const double seconds = HomePageTime(relay.Port(), [&] { return relay.Greeted(); });
        recorded = relay.Exchanges();
        return seconds;
    }
    double FromTheFakeController() {
        qmtest::FakeController controller;
        AnswerAsRecorded(controller, exchanges);
        return HomePageTime(controller.Port(), [&]() -> std::optional<Clock::time_point> {
            if (!controller.WaitForLink(0)) return std::nullopt;
            return Clock::now();
        });
    }
    // From the panel's greeting to its home page's last change, in seconds; -1 when it never held still.
    double HomePageTime(std::uint16_t port, const std::function<std::optional<Clock::time_point>()>& greeted) {
        std::error_code ignored;
        fs::remove(root.Path() / "NANDFlash" / "BREVANT.FONT", ignored);
        fs::remove(root.Path() / "screen.png", ignored);
        qmtest::HeadlessPanel panel(QM_BREVANT, root, port, "bench");
        std::optional<Clock::time_point> greeting;
        // The screen is looked at every few milliseconds: the measure's grain.
        std::string last, now;
        Clock::time_point changed = Clock::now();
        const bool still = qmtest::WaitUntil([&] {
            if (!greeting) greeting = greeted();
            now = root.ReadFile("screen.png");
            if (now != last || now.empty()) {
                last = now;
                changed = Clock::now();
            }
            return greeting && Clock::now() - changed > kStill;
        }, 30000);
        panel.Stop();
        return still ? std::chrono::duration<double>(changed - *greeting).count() : -1;
    }

    qmtest::TempRoot root;
    qmtest::DemoGateway house;
    std::string failure;
    std::vector<Exchange> recorded, exchanges;
};

DemoHouse& House() {
    static DemoHouse house;
    return house;
}

void Measure(benchmark::State& state, const std::function<double()>& run) {
    if (!House().failure.empty()) return state.SkipWithError(House().failure.c_str());
    for (auto _ : state) {
        const double seconds = run();
        if (seconds < 0) return state.SkipWithError("the home page never held still");
        state.SetIterationTime(seconds);
    }
}

void BM_HomePageFromTheDemoGateway(benchmark::State& state) {
    Measure(state, [] { return House().ThroughTheGateway(); });
}
BENCHMARK(BM_HomePageFromTheDemoGateway)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_HomePageFromTheFakeController(benchmark::State& state) {
    Measure(state, [] { return House().FromTheFakeController(); });
}
BENCHMARK(BM_HomePageFromTheFakeController)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
