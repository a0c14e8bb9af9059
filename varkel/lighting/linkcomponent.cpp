/*
 * Stores a scene member as four integers: family, component id, device id, action. Read replaces
 * the object only after all four have arrived, so a short record leaves it unchanged.
 */
#include "varkel/lighting/linkcomponent.h"

#include "common/qmfile.h"

int CLinkComponent::Read(CQMFile* file) {
    std::int32_t family, componentId, deviceId, action;
    if (!file->ReadInt(family) || !file->ReadInt(componentId) || !file->ReadInt(deviceId) || !file->ReadInt(action))
        return 0;
    *this = CLinkComponent(family, componentId, deviceId, action);
    return 1;
}

int CLinkComponent::Write(CQMFile* file) const {
    return file->WriteInt(m_nFamily) && file->WriteInt(m_nComponentID) && file->WriteInt(m_nDeviceID) &&
                   file->WriteInt(m_nAction)
               ? 1
               : 0;
}
