/*
 * Requests a security system's names on construction and keeps the second of the reply's two lists
 * for lookup by zone id. The sink is registered before the request is sent, and leaves again
 * through Unregister, either after a whole reply or on destruction.
 */
#include "brevant/pages/security/securitynamelist.h"

#include "common/localstring.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/recordread.h"

namespace {
// An id and a string's length code at least.
constexpr int kMinEntryBytes = 4 + 4;
}  // namespace

CSecurityNameList::CSecurityNameList(int systemId) {
    CQMServer* server = GetServer();
    if (!server) return;
    if (ID() == kNoID) SetID(server->NextSinkID());
    server->AddSink(this);
    m_bRegistered = 1;
    CQMMSG request(ID(), kMsgRequest);
    request.PutInt(systemId);
    server->Send(&request);
}

CSecurityNameList::~CSecurityNameList() { Unregister(); }

void CSecurityNameList::Unregister() {
    if (!m_bRegistered) return;
    // Cleared first, so the destructor's call does nothing after a completed reply.
    m_bRegistered = 0;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CSecurityNameList::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgNames || m_bDone) return;
    if (!ReadNames(record)) return;
    m_bDone = 1;
    Unregister();
}

// The first list names something the panel does not show; it is read past.
bool CSecurityNameList::ReadNames(CQMMSG* record) {
    // An earlier short reply may have left names here; clearing them avoids duplicates.
    m_names.clear();
    for (int list = 0; list < 2; ++list) {
        int count = 0;
        if (!ReadInt(record, count)) return false;
        // The entries that fit are read even when more are announced; the shortfall is reported
        // afterwards.
        const int whole = RecordCount(record, count, kMinEntryBytes);
        for (int i = 0; i < whole; ++i) {
            int id = 0;
            CQMString name;
            if (!ReadInt(record, id) || !record->GetString(name)) return false;
            if (list == 1) m_names.emplace_back(name, id);
        }
        if (whole < count) return false;
    }
    return true;
}

CQMString CSecurityNameList::GetZoneName(int zoneId) const {
    // With a repeated id, the first entry wins.
    for (const CTextEntry& entry : m_names)
        if (entry.GetValue() == zoneId) return entry.GetText();
    return LoadLocalString("Unknown", nullptr, 1);
}
