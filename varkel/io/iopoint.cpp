/*
 * Logs each state report before storing it, and saves a point's name, device id and index; the
 * state and the skip flag are not saved.
 */
#include "varkel/io/iopoint.h"

#include "common/qmfile.h"
#include "varkel/runtime/calllog.h"

namespace {

// The name comes by value, so the conversion works on a copy and not on the point's own name.
void Registered(const char* call, CQMString name, int deviceId, int state) {
    name.ConvertTochar();
    CCallLog::Record("%s(%s, %d, %d)", call, static_cast<const char*>(name), deviceId, state);
}

}  // namespace

void CIOPoint::SetState(int state) {
    Registered("SetState", m_name, m_nDeviceID, state);
    m_nState = state;
}

void CIOPoint::SetVariableState(int level) {
    Registered("SetVariableState", m_name, m_nDeviceID, level);
    // Shares m_nState with SetState, so State() gives whichever was reported last.
    m_nState = level;
}

int CIOPoint::Read(CQMFile* file, int) {
    // Read into locals first, so a failed read leaves the point unchanged.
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
