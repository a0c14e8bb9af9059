#pragma once
#include <memory>

#include "brevant/core/sink.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qmwindow.h"

class CAudioZoneData;
class CTextLabel;

// The base of the tuner displays: a window that listens to its zone's model from construction to
// destruction and may run a ramp of the number it shows. The tuner page gives it status texts and
// asks it to show its number again.
class CTunerView : public CQMWindow, public CObjectSink {
public:
    static constexpr int kTextColour = 37;
    static constexpr int kFormatLeft = 17;
    static constexpr int kFormatCentred = 18;
    static constexpr int kAllBits = -1;

    CTunerView(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);
    ~CTunerView() override;

    using CQMWindow::Refresh;
    virtual void SetStatusText(const CQMString&) {}
    virtual void Refresh(int) {}

    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int, int) override { return 1; }

    CAudioZoneData* GetZone() const { return m_pZone; }

protected:
    // Whether the view's page is the one the main window shows now.
    bool IsOnShownPage();
    // A child label in the displays' look: its font as high as the label, theme colour 37.
    CTextLabel* AddLabel(const CQMRect& rect, int format);

    CAudioZoneData* m_pZone;
    std::unique_ptr<CNavLinear> m_pRamp;
};
