#include "brevant/pages/media/kit/audiotrackdata.h"

#include "brevant/pages/media/kit/auddata.h"
#include "common/localstring.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

CAudioTrackData::CAudioTrackData(CAudioZoneData* zone, int position, const CQMString& firstText,
                                 const CQMString& secondText, const CQMString& title, int duration, int status)
    : CMessageSink(kNoID), m_pZone(zone), m_nPosition(position), m_firstText(firstText), m_secondText(secondText),
      m_title(title), m_nDuration(duration), m_nStatus(status) {}

CAudioTrackData::~CAudioTrackData() { DropRequest(); }

void CAudioTrackData::RequestInfo() {
    if (m_nDuration != kUnknownDuration || m_bRequestPending || !m_pZone) return;
    CQMServer* server = GetServer();
    if (!server) return;
    NewID();
    server->AddSink(this);
    CQMMSG request(ID(), kMsgDetailsRequest);
    request.PutInt(0);
    request.PutInt(0);
    request.PutInt(0);
    request.PutInt(m_nPosition);
    request.PutInt(m_pZone->GetCurrentSourceID());
    server->Send(&request);
    m_bRequestPending = 1;
}

void CAudioTrackData::DropRequest() {
    if (!m_bRequestPending) return;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    m_bRequestPending = 0;
}

void CAudioTrackData::OnConnectionChanged(int /*state*/) { DropRequest(); }

void CAudioTrackData::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgDetails) return;
    QM_VERIFY(m_nDuration == kUnknownDuration);
    std::int32_t duration = m_nDuration;
    std::int32_t status = m_nStatus;
    // A short reply keeps the values it does not hold.
    (void)(record->GetString(m_firstText) && record->GetString(m_secondText) && record->GetString(m_title) &&
           record->GetInt(&duration) && record->GetInt(&status));
    m_nDuration = duration;
    m_nStatus = status;
    DropRequest();
    if (m_pZone) m_pZone->Broadcast(m_pZone->GetZoneID(), CAudioZoneData::ZoneTrackInfoChanged);
    m_bLoaded = 1;
}

CQMString CAudioTrackData::GetTimeText() const {
    if (m_nDuration == kUnknownDuration) return CQMString("Working...");
    CQMString text;
    switch (m_nStatus) {
        case 0:
            if (m_nDuration >= 1)
                text.Format("%d:%02d", m_nDuration / 60, m_nDuration % 60);
            else
                text = "-";
            break;
        case 1: text = LoadLocalString("OffLine", "Media", 1); break;
        case 2: text = LoadLocalString("Bad Format", "Media", 1); break;
        default: break;
    }
    return text;
}

bool CAudioTrackData::IsEqual(const CAudioTrackData& other) const {
    return m_firstText == other.m_firstText && m_secondText == other.m_secondText && m_title == other.m_title &&
           m_nDuration == other.m_nDuration && m_nStatus == other.m_nStatus;
}
