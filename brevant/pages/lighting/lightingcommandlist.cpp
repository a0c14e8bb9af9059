/*
 * Shows schedule commands in two columns on top of a plain text list. The base list holds the
 * command texts, while the device texts sit in a parallel vector that the drawing hook looks up by
 * row index.
 */
#include "brevant/pages/lighting/lightingcommandlist.h"

#include "brevant/graphics/qmdc.h"
#include "brevant/ui/theme.h"

namespace {
constexpr int kLeftFormat = 17;
}  // namespace

CLightingCommandList::CLightingCommandList(CQMWindow* parent, const CQMRect& rect, int commandId)
    : CTextListWnd(parent, rect, commandId) {
    SetEmptyText(CQMString("No Commands", "Lighting Schedule"), CTheme::CurrentMetric(4));
    SetFontSize(CTheme::CurrentMetric(4));
    SetTextHeight(kRowHeight);
    SetRowHeight(kRowHeight);
}

void CLightingCommandList::Fill(const std::vector<CLightingCommandRecord>& commands) {
    // Rows and device texts are cleared and refilled together, because a row finds its device by
    // index alone.
    RemoveAll(0);
    m_devices.clear();
    for (const CLightingCommandRecord& record : commands) {
        AddTextItem(record.command, nullptr);
        m_devices.push_back(record.device);
    }
}

CQMString CLightingCommandList::GetDeviceText(int index) const {
    if (index < 0 || index >= static_cast<int>(m_devices.size())) return CQMString("");
    return m_devices[static_cast<std::size_t>(index)];
}

void CLightingCommandList::DrawItemIcon(CQMDC* dc, CQMRect& text, CListItem* item) {
    // The command takes the left half of the row, the device the rest.
    const int half = (m_width - 2 * CTheme::CurrentMetric(39)) / 2;
    // The full text rectangle is copied before it is narrowed. At a width of 400 and a metric of
    // 10, the device starts 190 pixels further right.
    CQMRect device = text;
    device.x += half;
    device.width -= half;
    text.width = half;
    dc->DrawText(GetDeviceText(item->index), device, kLeftFormat);
}
