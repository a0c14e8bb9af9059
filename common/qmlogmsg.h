#pragma once
#include "common/qmmsg.h"

// A stored log entry's fixed part, as the log reader hands it over.
struct QMT_LOGENTRY {
    std::int16_t nID = 0;
    std::int32_t nDataSize = 0;
    SYSTEMTIME time;
    std::int32_t nType = 0;
};

// A log record: its data begins with the time (16 bytes) and the type (int32).
class CQMLogMSG : public CQMMSG {
public:
    static constexpr int kFixedBytes = 20;

    explicit CQMLogMSG(int type);
    explicit CQMLogMSG(const QMT_LOGENTRY& entry);

    const CQMTime& Time() const { return m_time; }
    int TypeInfo() const { return m_nType; }
    void SetTime(const CQMTime& time);

private:
    CQMTime m_time;
    int m_nType;
};
