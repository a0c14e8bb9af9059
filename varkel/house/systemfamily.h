#pragma once
#include "common/qmstring.h"

class CSystemComponent;

// The components of one category, as a driver adds and removes them at run time (a receiver
// creating its trigger outputs, family 16).
class CSystemFamily {
public:
    explicit CSystemFamily(int category) : m_nCategory(category) {}

    int Category() const { return m_nCategory; }
    // Whether a link type's base family is this one (a bus that serves several families
    // registers once per base family).
    bool IsSameFamily(int family) const { return family == m_nCategory; }
    // Creates, names and installs a component of the type; null when no plug-in serves it.
    CSystemComponent* AddNewComponent(int typeId, const CQMString& name, int mode);
    // Uninstalls the component and deletes it.
    void DeleteComponent(CSystemComponent* component);

private:
    int m_nCategory;
};
