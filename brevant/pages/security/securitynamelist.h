#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/textentry.h"
#include "common/messagesink.h"

class CQMMSG;

// The zone names of one security system, asked for once (1022) when made. It leaves the
// connection after the first whole reply; a reply cut short keeps it listening for the next.
class CSecurityNameList : public CMessageSink {
public:
    static constexpr std::int16_t kMsgRequest = 1022;
    static constexpr std::int16_t kMsgNames = 1023;

    explicit CSecurityNameList(int systemId);
    ~CSecurityNameList() override;

    void OnMessage(CQMMSG* record) override;
    // The zone's name; "UNKNOWN" (translated and upper-cased) for a zone not named (yet).
    CQMString GetZoneName(int zoneId) const;
    int IsDone() const { return m_bDone; }
    int GetCount() const { return static_cast<int>(m_names.size()); }

private:
    // False when the record ended inside the lists.
    bool ReadNames(CQMMSG* record);
    void Unregister();

    std::vector<CTextEntry> m_names;
    int m_bRegistered = 0;
    int m_bDone = 0;
};
