#pragma once
#include "common/qmstring.h"

class CQMFile;

// One output or input point of an I/O controller.
class CIOPoint {
public:
    CIOPoint(const CQMString& name, int deviceId, int pointIndex)
        : m_name(name), m_nDeviceID(deviceId), m_nPointIndex(pointIndex) {}

    CQMString Name() const { return m_name; }
    void SetName(const CQMString& name) { m_name = name; }
    int DeviceID() const { return m_nDeviceID; }
    int PointIndex() const { return m_nPointIndex; }
    int State() const { return m_nState; }
    // Registers the point's state as the device reports it.
    void SetState(int state);
    // The same for a variable output: its level (0-100).
    void SetVariableState(int level);
    // The core's flag that leaves the point out of its controller's polls.
    int SkipFlag() const { return m_bSkip; }
    void SetSkipFlag(int skip) { m_bSkip = skip; }

    int Read(CQMFile* file, int version);
    int Write(CQMFile* file, int version);

private:
    CQMString m_name;
    int m_nDeviceID;
    int m_nPointIndex;
    int m_nState = 0;
    int m_bSkip = 0;
};
