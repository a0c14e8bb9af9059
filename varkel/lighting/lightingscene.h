#pragma once
#include <vector>

#include "varkel/lighting/linkcomponent.h"

class CQMFile;

// One button of a lighting keypad: its button type and the devices it sets.
class CLightingScene {
public:
    explicit CLightingScene(int buttonType = 0) : m_nButtonType(buttonType) {}

    int ButtonType() const { return m_nButtonType; }
    void SetButtonType(int type) { m_nButtonType = type; }

    int NComponents() const { return static_cast<int>(m_components.size()); }
    const CLinkComponent* Component(int i) const;
    void AddNewComponent(int family, int componentId, int deviceId, int action);
    // Deletes every member naming that device of that component; how many went.
    int RemoveDevice(int componentId, int deviceId);
    bool HasDevice(int componentId, int deviceId) const;
    void RemoveAll() { m_components.clear(); }

    int Read(CQMFile* file);
    int Write(CQMFile* file) const;

private:
    int m_nButtonType;
    std::vector<CLinkComponent> m_components;
};
