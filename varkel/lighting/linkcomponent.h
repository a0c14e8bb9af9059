#pragma once

class CQMFile;

// One member of a scene: a device of a component of some family, and what the scene does to it
// (a lighting state value for lights).
class CLinkComponent {
public:
    CLinkComponent(int family = 0, int componentId = 0, int deviceId = 0, int action = 0)
        : m_nFamily(family), m_nComponentID(componentId), m_nDeviceID(deviceId), m_nAction(action) {}

    int Family() const { return m_nFamily; }
    int ComponentID() const { return m_nComponentID; }
    int DeviceID() const { return m_nDeviceID; }
    int Action() const { return m_nAction; }

    int Read(CQMFile* file);
    int Write(CQMFile* file) const;

private:
    int m_nFamily;
    int m_nComponentID;
    int m_nDeviceID;
    int m_nAction;
};
