#include "varkel/audio/audiointerface.h"

CWndLayout* CFormatLayout::Page(int i) {
    return i >= 0 && i < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(i)].get() : nullptr;
}

CWndLayout& CFormatLayout::AddPage() { return *m_pages.emplace_back(std::make_unique<CWndLayout>()); }

CFormatLayout* CAudioInterface::LayoutByFormat(int format) {
    if (format < 0) return nullptr;
    while (static_cast<int>(m_formats.size()) <= format) m_formats.push_back(std::make_unique<CFormatLayout>());
    return m_formats[static_cast<std::size_t>(format)].get();
}
