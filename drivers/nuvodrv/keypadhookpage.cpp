// The hook's page: the menu title with its paging keys, the items in two columns of ten with their
// action buttons, or the source's display lines, above a bar of menu and transport keys. Laid out
// on a page of 10000 units, then put on the keypad grid.
#include "drivers/nuvodrv/keypadhook.h"
#include "varkel/audio/audiozone.h"
#include "varkel/house/controldef.h"
#include "varkel/audio/zonekeypadpage.h"

namespace {

constexpr int kPage = 10000;
constexpr int kBar = 1000;
constexpr int kGap = 50;
constexpr int kButtonZone = 1500;
constexpr const char* kActionImage = "TRANSPORT\\ICON32RIGHT";

CQMRect OnGrid(const CQMRect& r) {
    const int grid = CZoneKeypadPage::Page().width;
    const auto scale = [&](int v) { return v * grid / kPage; };
    return CQMRect(scale(r.x), scale(r.y), scale(r.x + r.width) - scale(r.x), scale(r.y + r.height) - scale(r.y));
}

CQMString Caption(const std::string& text) { return CQMString(text.c_str()); }

// The page's controls with their look: colour, icon and style values of the hook's page.
class CHookPage {
public:
    explicit CHookPage(CAudioZone& zone) : m_page(zone) {}
    CControlDef& Button(const CQMRect& r, int id, const char* caption, std::uint32_t colour, int icon) {
        CControlDef& button = m_page.AddButton(OnGrid(r), id, CQMString(caption));
        button.SetFaceColor(colour);
        button.m_style2 = icon;
        return button;
    }
    void Text(const CQMRect& r, int id, const std::string& caption, int style = CZoneKeypadPage::kCentred) {
        m_page.AddText(OnGrid(r), id, Caption(caption), CZoneKeypadPage::kTextSize, style);
    }
    void Frame(const CQMRect& r) { m_page.AddEntryFrame(OnGrid(r)); }

private:
    CZoneKeypadPage m_page;
};

}  // namespace

void CKeypadHook::BuildPage(CAudioZone& zone) const {
    zone.ClearKeypad();
    CHookPage page(zone);
    CQMRect area(0, 0, kPage, kPage);
    const CQMRect bar = area.BreakOffBottom(kBar, 0);
    page.Button(bar.CreateXSection(0, 4, kGap), kMenu, "Menu", 0, 0);
    page.Button(bar.CreateXSection(1, 4, kGap), kPrev, "", 0xFF0000, 11);
    page.Button(bar.CreateXSection(2, 4, kGap), kNext, "", 0xFF0000, 10);
    page.Button(bar.CreateXSection(3, 4, kGap), kPlayPause, "", 0x00FF00, 1);

    if (m_items.empty()) {
        area = CQMRect(0, 0, kPage, 4000);
        page.Frame(area);
        area.Inset(500, 500);
        for (int i = 0; i < kDisplayLines; ++i)
            page.Text(area.CreateYSection(i, kDisplayLines, 100), 0, m_displayLines[static_cast<std::size_t>(i)],
                      CZoneKeypadPage::kListLine);
        zone.InvalidateKeypad();
        return;
    }
    const CQMRect header = area.BreakOffTop(kBar, 0);
    page.Text(header.CreateXSection(0, 2, 0), 0, m_title);
    const CQMRect paging = header.CreateXSection(1, 2, 0);
    if (m_nFirstItem > 0) page.Button(paging.CreateXSection(0, 2, kGap), kPrevPage, "Prev Page", 0, 0);
    // Shown while any item lies past the page, the last one included.
    if (m_nFirstItem + m_nPageItems < m_nTotalItems)
        page.Button(paging.CreateXSection(1, 2, kGap), kNextPage, "Next Page", 0, 0);
    for (int n = 0; n < static_cast<int>(m_items.size()); ++n) {
        const Item& item = m_items[static_cast<std::size_t>(n)];
        CQMRect cell = area.CreateXSection(n / 10, 2, kGap).CreateYSection(n % 10, 10, kGap);
        const CQMRect buttons = cell.BreakOffLeft(kButtonZone, kGap);
        page.Text(cell, kItemKey + n, item.text, CZoneKeypadPage::kListLine);
        if (item.flags & kNoButton) continue;
        const bool two = (item.flags & kSecondButton) != 0;
        page.Button(two ? buttons.CreateXSection(0, 2, 0) : buttons, kItemKey + n, "", 0x646464, 4).m_text2 =
            kActionImage;
        if (two) page.Button(buttons.CreateXSection(1, 2, 0), kSecondItemKey + n, "", 0x64FF64, 4);
    }
    zone.InvalidateKeypad();
}
