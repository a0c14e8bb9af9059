#pragma once
#include <memory>

#include "brevant/ui/textlistwnd.h"

class CIcon;

// A satellite channel row: its wrapped name, the channel id and the logo the controller sent.
class CTunerChannelItem : public CListTextItem {
public:
    CTunerChannelItem(int index, const CQMString& text, int channelId, std::unique_ptr<CIcon> logo);
    ~CTunerChannelItem() override;

    int GetChannelID() const { return m_nChannelID; }
    CIcon* GetLogo() const { return m_pLogo.get(); }

private:
    int m_nChannelID;
    std::unique_ptr<CIcon> m_pLogo;  // null without a logo
};

// The channels of one satellite genre, each row with its logo at the left.
class CTunerChannelList : public CTextListWnd {
public:
    static constexpr int kLogoWidth = 100;
    // The logo and the space after it, taken from the text.
    static constexpr int kLogoRoom = 125;

    CTunerChannelList(CQMWindow* parent, const CQMRect& rect);

    void AddChannel(const CQMString& text, int channelId, std::unique_ptr<CIcon> logo);
    void DrawItemIcon(CQMDC* dc, CQMRect& text, CListItem* item) override;
};
