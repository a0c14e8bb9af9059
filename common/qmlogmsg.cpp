#include "common/qmlogmsg.h"

#include "common/qmassert.h"

CQMLogMSG::CQMLogMSG(int type) : CQMMSG(0, 0, 128, 1), m_nType(type) {
    PutTime(m_time);
    PutInt(type);
}

CQMLogMSG::CQMLogMSG(const QMT_LOGENTRY& entry)
    : CQMMSG(entry.nID, entry.nID, entry.nDataSize < kFixedBytes ? kFixedBytes : entry.nDataSize, 1),
      m_time(entry.time),
      m_nType(entry.nType) {
    if (!QM_VERIFY(m_pBuffer)) return;
    int size = DataSize();
    PutTime(m_time);
    PutInt(m_nType);
    SetDataSize(size);  // the rest of the stored entry follows after the fixed part
}

void CQMLogMSG::SetTime(const CQMTime& time) {
    m_time = time;
    int position = m_nPosition;
    int size = DataSize();
    m_nPosition = 0;
    PutTime(m_time);
    m_nPosition = position;
    SetDataSize(size);
}
