/*
 * Builds list rows that pair a channel's text with its id and an optional logo, and paints the
 * logo in a strip taken from the left of the text.
 */
#include "brevant/pages/media/tuner/tunerchannellist.h"

#include "brevant/ui/icon.h"

namespace {

constexpr int kNoRowCommand = 0x7fff;
constexpr int kFullOpacity = 100;

}  // namespace

CTunerChannelItem::CTunerChannelItem(int index, const CQMString& text, int channelId, std::unique_ptr<CIcon> logo)
    : CListTextItem(index, nullptr, 0, nullptr), m_nChannelID(channelId), m_pLogo(std::move(logo)) {
    SetText(text);
}

// Defined here because the header only declares CIcon, and unique_ptr needs the whole type to
// delete it.
CTunerChannelItem::~CTunerChannelItem() = default;

CTunerChannelList::CTunerChannelList(CQMWindow* parent, const CQMRect& rect)
    : CTextListWnd(parent, rect, kNoRowCommand) {}

void CTunerChannelList::AddChannel(const CQMString& text, int channelId, std::unique_ptr<CIcon> logo) {
    // The count before adding is the new row's index.
    AddItem(new CTunerChannelItem(GetCount(), text, channelId, std::move(logo)));
}

void CTunerChannelList::DrawItemIcon(CQMDC* dc, CQMRect& text, CListItem* item) {
    auto* channel = static_cast<CTunerChannelItem*>(item);
    if (CIcon* logo = channel->GetLogo())
        logo->Draw(this, dc, m_faceColor, {text.x + 2, text.y + 2, kLogoWidth, text.height - 4}, 0, std::nullopt,
                   kFullOpacity);
    // Done without a logo too, so names line up: x 0 and width 400 become 125 and 275.
    text.x += kLogoRoom;
    text.width -= kLogoRoom;
}
