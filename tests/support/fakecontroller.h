#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <memory>
#include <vector>

#include "platform/socket.h"
#include "platform/wakeevent.h"
#include "tests/support/pollingthread.h"
#include "tests/support/wirerecord.h"

namespace qmtest {

// The controller's side of the client link, on loopback TCP and its own thread. Each link starts
// with the client's 21-byte greeting; from then on both sides exchange records back to back.
//
// A test scripts it: steps run in order, each link's steps after its greeting. After GoSilent or
// DropLink the steps that follow belong to the next link. A record that no Expect step takes is
// answered by a standing responder, when one is set for its id.
//
// Every wait is bounded in real time (the clock the client runs on may be a fake one) and the
// controller never sleeps: it polls its sockets, and what the test gives it to send (SendNow,
// DropNow) ends its wait at once, so that the client's receive path alone paces a test's bytes.
class FakeController {
public:
    using Responder = std::function<std::vector<WireRecord>(const WireRecord& request)>;
    static constexpr int kWaitMs = 5000;
    static constexpr int kMaxDataSize = 2000000;

    // Services that speak records from the first byte (the discovery service) expect no greeting.
    enum class Opening { kGreeting, kRecords };
    explicit FakeController(Opening opening = Opening::kGreeting);
    ~FakeController();
    FakeController(const FakeController&) = delete;
    FakeController& operator=(const FakeController&) = delete;

    platform::SocketAddress Address() const { return m_address; }
    std::uint16_t Port() const { return platform::HostPort(m_address); }

    // The next record (other than ignored ids) must carry this id; the responder's records answer it.
    FakeController& Expect(std::int16_t messageId, Responder answer = {});
    FakeController& Answer(std::vector<WireRecord> records);
    FakeController& AnswerBytes(std::vector<std::uint8_t> bytes);
    // Keeps the link open and sends nothing more on it, not even standing answers.
    FakeController& GoSilent();
    FakeController& DropLink();

    void OnRequest(std::int16_t messageId, Responder responder);
    // Off: from now on no responder runs (records are still taken and recorded), and it returns
    // once an answer being made has been made; a fixture turns answering off before it tears down
    // what its responders use. On (as at the start): they run again.
    void SetAnswering(bool on);
    // Records that Expect steps pass over (keep-alives, say); they are still recorded.
    void Ignore(std::int16_t messageId);

    // At once, from the test: on the link that is open, or else on the next one.
    void SendNow(std::vector<std::uint8_t> bytes);
    void DropNow();

    // Each wait returns an event that no earlier wait of its kind returned.
    bool WaitForLink(int ms = kWaitMs);            // a client connected and greeted
    bool WaitForClientClose(int ms = kWaitMs);     // a client closed its end
    bool WaitForRecord(std::int16_t messageId, WireRecord* record = nullptr, int ms = kWaitMs);
    // Every step ran and nothing went wrong.
    bool WaitForScript(int ms = kWaitMs);

    std::vector<std::uint8_t> Greeting() const;     // of the latest link
    std::vector<WireRecord> Received() const;
    std::vector<std::string> Failures() const;
    int Links() const;

private:
    struct Step {
        enum Kind { kExpect, kSend, kSilent, kDrop } kind;
        std::int16_t messageId = 0;
        Responder responder;
        std::vector<std::uint8_t> bytes;
        int serial = 0;
    };
    struct Command {
        bool drop = false;
        std::vector<std::uint8_t> bytes;
    };

    FakeController& AddStep(Step step);
    void FinishStep(int serial);
    template <typename Ready>
    bool WaitUntil(int ms, Ready ready);
    void Poll();
    void Accept();
    void RunCommands();
    void RunSteps();
    void ReadLink();
    void TakeRecords();
    void Handle(const WireRecord& record);
    void SendOnLink(const std::vector<std::uint8_t>& bytes);
    void SendRecords(const std::vector<WireRecord>& records);
    void CloseLink();
    void Fail(std::string text);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;

    platform::SocketAddress m_address;
    platform::SocketHandle m_hListener = platform::kNoSocket;
    bool m_bExpectGreeting = true;

    // The open link, touched by the controller's thread only (state shown to tests is copied out).
    platform::SocketHandle m_hLink = platform::kNoSocket;
    std::vector<std::uint8_t> m_input;
    bool m_bGreeted = false;
    bool m_bLinkScriptDone = false;  // silent: the remaining steps wait for the next link
    bool m_bSilent = false;

    std::deque<Step> m_script;
    int m_nNextSerial = 0;
    std::deque<Command> m_commands;
    platform::WakeEvent m_wake;  // a command was given
    std::map<std::int16_t, Responder> m_responders;
    bool m_bAnswersStopped = false;
    bool m_bAnswering = false;  // a responder runs on the controller's thread
    std::set<std::int16_t> m_ignored;

    std::vector<std::uint8_t> m_greeting;
    std::vector<WireRecord> m_received;
    std::vector<bool> m_taken;
    std::vector<std::string> m_failures;
    int m_nLinks = 0;
    int m_nLinksSeen = 0;
    int m_nClientCloses = 0;
    int m_nClientClosesSeen = 0;

    std::unique_ptr<PollingThread> m_pThread;
};

}  // namespace qmtest
