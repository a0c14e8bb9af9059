#pragma once
#include "brevant/pages/control/pool/poollightbuttons.h"
#include "brevant/pages/control/pool/pooltabbedview.h"

class CPoolLightListWnd;

// The "Lights" tab of the equipment page: the light circuits above the controller's colour-light
// commands. Plain colour lights get five buttons on the page; with IntelliBrite or MagicStream
// lights the commands sit in tabs of their own.
class CPoolLightsPage : public CPoolViewWnd {
public:
    // equipment flags
    static constexpr std::uint32_t kIntelliBrite = 0x8;
    static constexpr std::uint32_t kNoLightCommands = 0x1000;
    static constexpr std::uint32_t kMagicStream = 0x4000;
    static constexpr int kIntelliBriteHeight = 88;
    static constexpr int kMagicStreamHeight = 63;
    static constexpr int kPlainHeight = 5;
    static constexpr int kDividerHeight = 3;
    static constexpr int kPageCodes = 5;

    CPoolLightsPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    // The height of the command area under the list for the equipment flags.
    static int CommandAreaHeight(std::uint32_t equipment);

    CQMWindow* SendCommand(int id) override;
    void OnPoolStatus() override;
    void OnPoolNotice(const CQMString& text, int a, int b, int n) override;

    CPoolLightListWnd* GetLightList() const { return m_pList; }
    const CPoolLightButtons& GetButtons() const { return m_buttons; }
    CPoolTabbedView* GetTabs() const { return m_pTabs; }

private:
    CPoolLightListWnd* m_pList;          // a child
    CPoolLightButtons m_buttons;         // on the page, without tabs
    CPoolTabbedView* m_pTabs = nullptr;  // a child, with tabs
};

// The command tabs of the lights page: "Color Lights" (2000), "IntelliBrite" (2001) and
// "MagicStream" (2002), as the equipment has them.
class CPoolLightTabs : public CPoolTabbedView {
public:
    static constexpr int kCmdColor = 2000;
    static constexpr int kCmdShow = 2001;
    static constexpr int kCmdStream = 2002;
    static constexpr int kSnapshotKind = 4;

    CPoolLightTabs(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

protected:
    CPoolViewWnd* MakeView(int command, CQMWindow* content, const CQMRect& rect) override;
};
