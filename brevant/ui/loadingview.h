#pragma once
#include "brevant/graphics/decodeprogress.h"
#include "brevant/ui/editwnd.h"

// The "Loading..." placeholder of a picture that takes long to decode: a level bar that follows
// the decode's progress.
class CLoadingView : public CEditWnd, public CDecodeProgress {
public:
    static constexpr COLORREF kLoadingColour = 0x32FF32;

    CLoadingView(CQMWindow* parent, const CQMRect& rect);

    // Never cancels.
    bool Continue(int done, int total) override;
    int GetShownPercent() const { return m_nLastPercent; }

private:
    int m_nLastPercent = 0;
};
