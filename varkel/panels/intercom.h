#pragma once
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/wavetypes.h"
#include "varkel/panels/intercomlog.h"
#include "varkel/panels/recordfaults.h"

class CClientLink;
class CQMMSG;
class CServerClient;

// The intercom between panels: the list of the other panels to call (5146 → 5147, with 8005 to
// the lists when a panel logs in or goes), calls (5142 to a panel in no call; 5144 ends it) and,
// within a call, the half-duplex relay of one side's speech to the other (5125 → 5128, each 5126
// → 6006, 5127 → 5129), all to the other side with the broadcast sender so that its main window,
// links and wave device take them. A panel sends audio only into a call it is in. Each call that
// ends goes to the call log.
class CIntercom {
public:
    static constexpr std::int16_t kMsgList = 5146;
    static constexpr std::int16_t kMsgCall = 5142;
    static constexpr std::int16_t kMsgHangUp = 5144;
    static constexpr std::int16_t kMsgTalk = 5125;
    static constexpr std::int16_t kMsgSpeech = 5126;
    static constexpr std::int16_t kMsgSilence = 5127;
    static std::vector<std::int16_t> Records() { return {kMsgList, kMsgCall, kMsgHangUp, kMsgTalk, kMsgSpeech, kMsgSilence}; }

    void Load() { m_log.Load(); }
    const CIntercomLog& Log() const { return m_log; }
    // True when a call ended meanwhile (the call log changed).
    bool Answer(CClientLink& link, CQMMSG& record);
    // Lists of panels learn of logins and panels gone.
    void Tick();
    bool ClientGone(CServerClient* client);

private:
    struct Call {
        CServerClient* caller;
        CServerClient* callee;
        CServerClient* talker = nullptr;
        std::int64_t startMs = 0;
        bool dropTraced = false;
    };
    std::vector<CServerClient*> Panels() const;
    void List(CClientLink& link, CQMMSG& record);
    void Dial(CClientLink& link, CQMMSG& record);
    Call* CallOf(const CServerClient* client);
    static CServerClient* Other(const Call& call, const CServerClient* side);
    void Relay(CClientLink& link, CQMMSG& record);
    void DropAudio(Call* call, int clientId, std::int16_t recordId);
    void End(std::size_t index, const CServerClient* ender);

    std::vector<Call> m_calls;
    std::set<std::pair<CServerClient*, std::int16_t>> m_lists;  // (client, sink) that asked 5146
    std::vector<CServerClient*> m_panelsListed;
    CIntercomLog m_log;
    CRecordFaults m_faults{"intercom"};
};
