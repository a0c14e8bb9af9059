/*
 * Holds the keypad layouts of an audio interface as formats, pages and controls, and searches them
 * by control id. Both searches by id run through ForEachControl, whose visitor decides whether to
 * go on. Pages and formats are held by unique_ptr, so pointers to them stay good when the vectors
 * grow. Nothing here locks.
 */
#include "varkel/audio/audiointerface.h"

#include <algorithm>

CWndLayout* CFormatLayout::Page(int i) {
    return i >= 0 && i < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(i)].get() : nullptr;
}

int CFormatLayout::NPagesWithContent() const {
    return static_cast<int>(std::count_if(m_pages.begin(), m_pages.end(), [](const auto& page) { return page->NControls() > 0; }));
}

CWndLayout* CFormatLayout::PageWithContent(int i) {
    // The index is counted down only on pages with controls. With 3, 0 and 2 controls, i = 1 drops
    // to 0 at the first page, passes the empty one and returns the third.
    for (const auto& page : m_pages)
        if (page->NControls() > 0 && i-- == 0) return page.get();
    return nullptr;
}

CWndLayout& CFormatLayout::AddPage() { return *m_pages.emplace_back(std::make_unique<CWndLayout>()); }

CFormatLayout* CAudioInterface::LayoutByFormat(int format) {
    // Missing lower formats are made as well: asking for format 2 first creates 0, 1 and 2, all
    // without pages.
    if (format < 0) return nullptr;
    while (static_cast<int>(m_formats.size()) <= format) m_formats.push_back(std::make_unique<CFormatLayout>());
    return m_formats[static_cast<std::size_t>(format)].get();
}

template <typename Visit>
void CAudioInterface::ForEachControl(int id, Visit visit) {
    for (const auto& format : m_formats)
        for (int p = 0; p < format->NPages(); ++p) {
            CWndLayout* layout = format->Page(p);
            for (int i = 0; i < layout->NControls(); ++i)
                if (layout->Control(i).m_id == id && !visit(layout->Control(i), layout)) return;
        }
}

CControlDef* CAudioInterface::ControlDefByID(int id, CWndLayout** page) {
    CControlDef* found = nullptr;
    // Answering false ends the search at the first match. Without a match the caller's page
    // pointer is left unchanged.
    ForEachControl(id, [&](CControlDef& control, CWndLayout* layout) {
        found = &control;
        if (page) *page = layout;
        return false;
    });
    return found;
}

void CAudioInterface::SetToggleState(int id, int state) {
    ForEachControl(id, [&](CControlDef& control, CWndLayout*) {
        control.m_nToggleState = state;
        return true;
    });
}
