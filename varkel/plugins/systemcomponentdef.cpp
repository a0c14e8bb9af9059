#include "varkel/plugins/systemcomponentdef.h"

#include <utility>

CSystemComponentDef::CSystemComponentDef(int typeId, CQMString displayName, CQMString addressLabel,
                                         int setting1, int setting2)
    : m_nTypeID(typeId),
      m_displayName(std::move(displayName)),
      m_addressLabel(std::move(addressLabel)),
      m_nSetting1(setting1),
      m_nSetting2(setting2) {}
