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
    // The pages that hold at least one control, and the i-th of them (null out of range).
    int NPagesWithContent() const;
    CWndLayout* PageWithContent(int i);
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
    // A number whose meaning the interface's use gives: the device a source interface commands,
    // the height of a zone header's strip.
    int IntAttribute() const { return m_nAttribute; }
    void SetIntAttribute(int value) { m_nAttribute = value; }
    // The layout of screen format n (0: the default), made on first use.
    CFormatLayout* LayoutByFormat(int format);
    // The first control with the id on any page of any format, and its page; null without one.
    CControlDef* ControlDefByID(int id, CWndLayout** page);
    // Every control with the id takes the toggle state.
    void SetToggleState(int id, int state);

private:
    // Calls visit (control, page) for each control with the id until it answers false.
    template <typename Visit>
    void ForEachControl(int id, Visit visit);

    int m_nID;
    CQMString m_name;
    int m_nAttribute = 0;
    std::vector<std::unique_ptr<CFormatLayout>> m_formats;
};
