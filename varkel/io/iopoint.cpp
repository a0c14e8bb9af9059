#include "varkel/io/iopoint.h"

#include "common/qmfile.h"
#include "varkel/runtime/calllog.h"

void CIOPoint::SetState(int state) {
    CQMString name(m_name);
    name.ConvertTochar();
    CCallLog::Record("SetState(%s, %d, %d)", static_cast<const char*>(name), m_nDeviceID, state);
    m_nState = state;
}

int CIOPoint::Read(CQMFile* file, int) {
    CQMString name;
    std::int32_t deviceId, pointIndex;
    if (!file->ReadString(name) || !file->ReadInt(deviceId) || !file->ReadInt(pointIndex)) return 0;
    m_name = name;
    m_nDeviceID = deviceId;
    m_nPointIndex = pointIndex;
    return 1;
}

int CIOPoint::Write(CQMFile* file, int) {
    return file->WriteString(m_name) && file->WriteInt(m_nDeviceID) && file->WriteInt(m_nPointIndex) ? 1 : 0;
}
