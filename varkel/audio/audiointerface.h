#pragma once
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "varkel/house/wndlayout.h"

// One screen format of an audio interface: its pages of controls.
class CFormatLayout {
public:
    int NPages() const { return static_cast<int>(m_pages.size()); }
    // Page i, or null.
    CWndLayout* Page(int i);
    CWndLayout& AddPage();

private:
    std::vector<std::unique_ptr<CWndLayout>> m_pages;
};

// An audio interface of the core's audio server: a named keypad layout that drivers copy into
// their zones' keypad pages, one layout per screen format.
class CAudioInterface {
public:
    CAudioInterface(int id, const CQMString& name) : m_nID(id), m_name(name) {}

    int ID() const { return m_nID; }
    CQMString Name() const { return m_name; }
    // The layout of screen format n (0: the default), made on first use.
    CFormatLayout* LayoutByFormat(int format);

private:
    int m_nID;
    CQMString m_name;
    std::vector<std::unique_ptr<CFormatLayout>> m_formats;
};
