#pragma once
#include <memory>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CColorMap;
class CQM3DButton;
class CSeasonalMap;

// One month of the seasonal map: a bar of its watering percentage (0-150) with the figure above
// the filled part, and UP and DOWN buttons that move it while held. The value goes to the
// controller once per press, when the button is released.
class CSeasonalMonthWnd : public CQMWindow, public CObjectSink {
public:
    static constexpr int kCmdUp = 4000;
    static constexpr int kCmdDown = 4001;
    static constexpr int kCmdRelease = 4002;
    static constexpr int kMaxPercent = 150;
    static constexpr int kNameHeight = 26;
    static constexpr int kButtonHeight = 40;
    static constexpr int kBelowBar = 111;
    static constexpr int kTextBand = 26;
    static constexpr int kTextAbove = 27;

    CSeasonalMonthWnd(CQMWindow* parent, const CQMRect& rect, CSeasonalMap& seasonalMap, int month);
    ~CSeasonalMonthWnd() override;

    void Draw(CQMDC* dc) override;
    // The repeat count of a held button comes as fromChild; the release comes through the
    // command passing. Commands stop here.
    int OnCommand(int id, int fromChild) override;
    CQMWindow* SendCommand(int id) override;
    int NotifyState(int, int, void*) override { return 1; }
    // The month's notice, or the whole map's, shows the map's value.
    int NotifyState(int item, int flags) override;

    CQM3DButton* GetUpButton() const { return m_pUp; }
    CQM3DButton* GetDownButton() const { return m_pDown; }
    int GetMonth() const { return m_nMonth; }
    int GetPercent() const { return m_nPercent; }
    CQMRect GetBarRect() const;
    // Where the figure is written in the bar's inner rectangle.
    CQMRect GetTextBand() const;
    int FilledHeight() const;

private:
    void DrawBar(CQMDC* dc);
    void BuildRamps(int height);

    CSeasonalMap& m_seasonalMap;
    int m_nMonth;
    int m_nPercent;
    CQM3DButton* m_pUp = nullptr;
    CQM3DButton* m_pDown = nullptr;
    std::unique_ptr<CColorMap> m_pEmptyRamp;
    std::unique_ptr<CColorMap> m_pFilledRamp;
    int m_nRampHeight = 0;
};
