#pragma once
#include <array>
#include <cstdint>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CAudioZoneData;
class CQM3DButton;
class CRRegionWnd;
class CTextLabel;

// The page of a TV channel source, drawn like a remote control: ten channel buttons with the
// names the controller sends for the page it wants shown, a page label, "PAGE" and the channel
// step keys. Every press goes out as a zone command naming the button and the page.
class CTvChannelPage : public CQMWindow, public CMessageSink {
public:
    static constexpr std::int16_t kMsgPageRequest = 4610;
    static constexpr std::int16_t kMsgPage = 4611;
    static constexpr std::int16_t kMsgZoneState = 4004;
    static constexpr std::int16_t kMsgZoneCommand = 4445;
    static constexpr int kChannels = 10;
    // commands
    static constexpr int kFirstChannelCommand = 1001;
    static constexpr int kPageCommand = 1011;
    static constexpr int kPreviousPagesCommand = 1012;
    static constexpr int kNextPagesCommand = 1013;
    static constexpr int kChannelKeyCommand = 1014;
    static constexpr int kChannelUpCommand = 1015;
    static constexpr int kChannelDownCommand = 1016;
    // what the page asks of the controller
    static constexpr int kCurrentPage = 5038;
    static constexpr int kPreviousPages = 5031;
    static constexpr int kNextPages = 5032;
    static constexpr int kFirstChannelKey = 5020;
    static constexpr int kChannelKey = 5033;
    static constexpr int kChannelUp = 5034;
    static constexpr int kChannelDown = 5035;

    CTvChannelPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, int kind);
    ~CTvChannelPage() override;

    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int) override {}

    int GetPageKey() const { return m_nPageKey; }
    int GetPageIndex() const { return m_nPageIndex; }
    CTextLabel* GetTitleLabel() const { return m_pTitle; }
    CTextLabel* GetName(int k) const { return m_names[static_cast<std::size_t>(k)]; }
    CTextLabel* GetPageLabel() const { return m_pPageLabel; }
    CQM3DButton* GetChannelButton(int k) const { return m_buttons[static_cast<std::size_t>(k)]; }

private:
    void Build();
    void ShowPage(CQMMSG* record);
    void RequestPage(int a, int b);
    void SendZoneCommand(int command);

    CAudioZoneData* m_pZone;
    int m_nPageKey = 0;
    int m_nPageIndex = 0;
    CRRegionWnd* m_pBody = nullptr;  // children of the body from here on
    CTextLabel* m_pTitle = nullptr;
    std::array<CTextLabel*, kChannels> m_names{};
    CTextLabel* m_pPageLabel = nullptr;
    std::array<CQM3DButton*, kChannels> m_buttons{};
};
