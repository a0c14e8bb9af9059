#include "brevant/ui/hvachistorydata.h"

#include "common/qmassert.h"
#include "common/qmmsg.h"

int CHvacHistoryData::Read(CQMMSG* record) {
    if (!record) return 0;
    std::int32_t identifier = 0, count = 0;
    if (!record->GetInt(&identifier) || !record->GetInt(&count)) return 0;
    m_nIdentifier = identifier;
    m_nCount = 0;
    if (!QM_VERIFY(count >= 0 && count <= kMaxSamples)) return 0;
    m_nCount = count;
    return 1;
}
