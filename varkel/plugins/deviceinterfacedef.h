#pragma once
#include <vector>

#include "common/qmstring.h"

// The registration record of one port or bus interface type; owned by the core once appended.
class CDeviceInterfaceDef {
public:
    CDeviceInterfaceDef(int interfaceId, CQMString displayName, int family, int linkFlags);
    virtual ~CDeviceInterfaceDef() = default;

    int InterfaceID() const { return m_nInterfaceID; }
    CQMString DisplayName() const { return m_displayName; }
    int Family() const { return m_nFamily; }
    int LinkFlags() const { return m_nLinkFlags; }
    // A link that also carries components of further families names each once.
    void AddFamily(int family) { m_families.push_back(family); }
    const std::vector<int>& Families() const { return m_families; }

private:
    int m_nInterfaceID;
    CQMString m_displayName;
    int m_nFamily;
    int m_nLinkFlags;
    std::vector<int> m_families;
};
