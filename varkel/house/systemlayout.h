#pragma once
#include "common/qmstring.h"

// One room or area of the house, by which components and lighting devices are placed.
class CLevelArea {
public:
    CLevelArea(int id, const CQMString& name) : m_nID(id), m_name(name) {}
    int ID() const { return m_nID; }
    CQMString Name() const { return m_name; }

private:
    int m_nID;
    CQMString m_name;
};

// The layout of the house: its areas, named by the house file (a component's "area") or by the
// devices that report their room. An area reached here stays valid while the core runs.
class CSystemLayout {
public:
    static const CLevelArea* AreaByID(int id);
    static const CLevelArea* AreaByName(const CQMString& name);
    // A new area of that name with the next id (from 1).
    static const CLevelArea* AddDefaultArea(const CQMString& name);
    // The area of that name, added when there is none.
    static const CLevelArea* AreaNamed(const CQMString& name);
    // Forgets every area (a core that ends).
    static void Clear();
};
