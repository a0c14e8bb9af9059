#pragma once
#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"
#include "common/qmstring.h"

class CAudioZoneData;
class CEditWnd;
class CTextLabel;

// What a streaming player reports about its stream: the title, the bit and sample rates with a
// quality gauge, the rate at which data arrives against the bit rate, and a fourth text with its
// own gauge. Every draw asks the zone for fresh source information.
class CStreamInfoView : public CQMWindow, public CObjectSink {
public:
    static constexpr int kMarginMetric = 39;
    static constexpr int kFieldHeight = 40;
    static constexpr int kBottomSpace = 40;
    static constexpr int kTitleFontSize = 20;
    static constexpr COLORREF kFieldFace = RGB(60, 60, 60);
    static constexpr COLORREF kFieldText = RGB(150, 150, 150);

    CStreamInfoView(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, int kind);
    ~CStreamInfoView() override;

    void Draw(CQMDC* dc) override;
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int zoneID, int bits) override;

    // Sevenths of the bit-rate bands: 0 without a bit rate, 85 at 128000, 100 above.
    static int QualityGauge(int bitRate);

    CTextLabel* GetTitleLabel() const { return m_pTitle; }
    CEditWnd* GetRateField() const { return m_pRate; }
    CEditWnd* GetQualityField() const { return m_pQuality; }
    CEditWnd* GetTextField() const { return m_pText; }

private:
    CEditWnd* AddField(const CQMRect& rect);

    CAudioZoneData* m_pZone;
    CEditWnd* m_pRate;
    CEditWnd* m_pQuality;
    CEditWnd* m_pText;
    CTextLabel* m_pTitle;
    CQMString m_shownTitle;
    int m_nShownBitRate = 0;
};
