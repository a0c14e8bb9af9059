#pragma once
#include "common/qmstring.h"

// The registration record of one component type. A plug-in creates it with new; once appended to
// the core's list the core owns it.
class CSystemComponentDef {
public:
    CSystemComponentDef(int typeId, CQMString displayName, CQMString addressLabel, int setting1,
                        int setting2);
    virtual ~CSystemComponentDef() = default;

    int TypeID() const { return m_nTypeID; }
    CQMString TypeName() const { return m_displayName; }
    CQMString AddressLabel() const { return m_addressLabel; }
    int Setting1() const { return m_nSetting1; }
    int Setting2() const { return m_nSetting2; }

private:
    int m_nTypeID;
    CQMString m_displayName;
    CQMString m_addressLabel;
    int m_nSetting1;
    int m_nSetting2;
};
