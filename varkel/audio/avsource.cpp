#include "varkel/audio/avsource.h"

#include "varkel/runtime/calllog.h"

int CAVSource::InUse(int on) {
    CCallLog::Record("InUse(%d, %d)", ID(), on);
    m_bInUse = on ? 1 : 0;
    return 1;
}
