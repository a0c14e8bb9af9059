/*
 * Stores one interface type's four values as given; the list of further families starts empty.
 */
#include "varkel/plugins/deviceinterfacedef.h"

#include <utility>

CDeviceInterfaceDef::CDeviceInterfaceDef(int interfaceId, CQMString displayName, int family,
                                         int linkFlags)
    : m_nInterfaceID(interfaceId),
      m_displayName(std::move(displayName)),
      m_nFamily(family),
      m_nLinkFlags(linkFlags) {}
