#pragma once
#include <cstdint>
#include <memory>

#include "brevant/pages/control/pool/poolviewwnd.h"

class CDIBDC;

// What the pool page shows while the controller is not ready: a banner that says whether the
// panel is connecting, the controller is synchronising or it is in service mode.
class CPoolConnectPage : public CPoolViewWnd {
public:
    static constexpr int kConnecting = 0;
    static constexpr int kSynchronising = 1;
    static constexpr int kServiceMode = 2;
    static constexpr int kBannerWidth = 600;
    static constexpr int kBannerHeight = 125;
    static constexpr std::uint32_t kCheckMs = 250;
    static constexpr int kFontSize = 40;

    CPoolConnectPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);
    ~CPoolConnectPage() override;

    // The banner's state for the model's connection state.
    int StateOfModel() const;
    static COLORREF BannerColour(int state);
    static CQMString BannerText(int state);

    void Draw(CQMDC* dc) override;
    int OnIdle(int busy) override;

    int GetState() const { return m_nState; }
    const CDIBDC* GetBanner() const { return m_pBanner.get(); }

private:
    void BuildBanner();

    int m_nState;
    std::uint32_t m_dwLastCheck;
    std::unique_ptr<CDIBDC> m_pBanner;
};
