#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "varkel/panels/linkclient.h"
#include "varkel/panels/loginaccounts.h"

class CQMMSG;

// The controller's half of one client link, apart from the socket: the greeting, records cut
// from the bytes as they come (framed back to back, size-limited), the challenge login, and the
// keep-alive. Records of a logged-in client go to the handler; what the link sends collects in
// its output until the server writes it.
class CClientLink {
public:
    using Handler = std::function<void(CClientLink& link, CQMMSG& record)>;
    static constexpr char kGreeting[] = "CONNECTSERVERHOST\r\n\r\n";
    static constexpr int kGreetingLength = 21;
    static constexpr int kMaxFrameBytes = 500000;   // header and data, as the clients' buffer holds
    static constexpr int kWrongAnswersAllowed = 3;
    // A client sends its own keep-alive after 5000 ms without input and ends the link after
    // 10000 ms; the controller answers each one. It speaks up unasked only after 7500 ms of
    // silence, and then at most every 7500 ms: a client that waits on an answer without pumping
    // its keep-alive still hears from it within its 10000 ms, while one that pumps still finds
    // 5000 ms without input between two of these, so its own keep-alive is never stood in for.
    static constexpr std::uint32_t kKeepAliveSilenceMs = 7500;
    static constexpr std::uint32_t kKeepAliveRepeatMs = 7500;
    // Silence ends a link only before its login or in the middle of a record. A logged-in client
    // may rightly stay silent between records (while it waits on an answer, or with its keep-alive
    // off); whether its host is still there is its TCP stack's to say (CClientServer::kDeadPeerMs).
    static constexpr std::uint32_t kLoginSilenceMs = 10000;
    static constexpr std::int16_t kMsgRefused = 13;
    static constexpr std::int16_t kMsgChallenge = 14;
    static constexpr std::int16_t kMsgChallengeReply = 15;
    static constexpr std::int16_t kMsgKeepAlive = 16;
    static constexpr std::int16_t kMsgLogin = 27;
    static constexpr std::int16_t kMsgLoginAccepted = 28;
    static constexpr const char* kAnonymousName = "5.5 Build 115.0 Rel";

    // wake: called when a record is pushed to the client from outside the link's thread.
    CClientLink(int id, const CLoginAccounts& accounts, Handler handler, std::uint32_t now,
                CLinkClient::Wake wake = nullptr);

    // Bytes from the client; false when the link must end (the reason says why).
    bool Feed(const std::uint8_t* bytes, int count, std::uint32_t now);
    // The keep-alive step: may queue a keep-alive record; false when the client went silent before
    // its login or in the middle of a record.
    bool KeepAlive(std::uint32_t now);
    void Send(CQMMSG& record);
    std::vector<std::uint8_t> TakeOutput();
    void NoteSent(std::uint32_t now) { m_dwLastSend = now; }

    CLinkClient& Client() { return m_client; }
    bool LoggedIn() const { return m_bLoggedIn; }
    const std::string& CloseReason() const { return m_strCloseReason; }
    // Ends the link for a reason found outside it (the socket's); the first reason stands.
    bool Close(std::string reason);

private:
    bool TakeGreeting();
    bool TakeRecords();
    bool HandleRecord(CQMMSG& record);
    void AnswerChallenge(std::int16_t senderId);
    bool CheckLogin(CQMMSG& record);

    CLinkClient m_client;
    const CLoginAccounts& m_accounts;
    Handler m_handler;
    std::vector<std::uint8_t> m_input;
    bool m_bGreeted = false;
    bool m_bLoggedIn = false;
    std::string m_strChallenge;
    int m_nWrongAnswers = 0;
    std::uint32_t m_dwLastReceive;
    std::uint32_t m_dwLastSend;
    std::string m_strCloseReason;
};
