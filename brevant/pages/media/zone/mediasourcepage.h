#pragma once
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/media/zone/mediapageheader.h"

class CQMPushButton;
class CZoneItemWnd;

// Where the user picks a zone's source: a grid of large buttons, one per source, and for zones
// with two TV outputs a TV 1 / TV 2 pair in the header. The side bar shows it in the media
// page; a zone row has the vertical tab view zoom it open, with a close button.
class CMediaSourcePage : public CMediaPageHeader, public CObjectSink {
public:
    static constexpr int kCmdFirstSource = 1010;
    static constexpr int kCmdLastSource = 1110;
    static constexpr int kCmdTv1 = 1204;
    static constexpr int kCmdTv2 = 1205;
    static constexpr int kCell = 140;
    static constexpr int kButtonSide = 120;
    static constexpr int kTwoTvOutputs = 0x40000;
    static constexpr std::int16_t kMsgTvOutput = 4778;

    // Exactly one of side bar and zone row is given.
    CMediaSourcePage(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, CMediaSideBar* sideBar,
                     CZoneItemWnd* zoneRow);
    ~CMediaSourcePage() override;

    CQMWindow* SendCommand(int id) override;
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int zoneId, int bits) override;

    int GetSourceButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CQMPushButton* GetSourceButton(int index) const;
    CQMPushButton* GetTvButton(int output) const { return output == 1 ? m_pTv1 : m_pTv2; }

private:
    void AddTvButtons();
    void AddSourceButtons();
    void ChooseSource(int index);
    void ChooseTvOutput(int output);
    // The owner's view zooms the page shut; nothing of the page is touched afterwards.
    void CloseByOwner();
    void SelectCurrentSource();

    std::vector<CQMPushButton*> m_buttons;  // children, in source order
    CZoneItemWnd* m_pZoneRow;
    CQMPushButton* m_pTv1 = nullptr;
    CQMPushButton* m_pTv2 = nullptr;
};
