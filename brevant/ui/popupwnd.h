#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"

class CPopupHost;
class CRoundRect;

// The base of every popup: shown by the main window above everything but the top bar, with a
// 15-pixel client inset and an optional rounded frame. A tap outside it or command 6001 closes
// it; it ends the command chain of its children. Derived popups may replace the host's zoom and
// decide which windows they block.
class CPopupWnd : public CQMWindow {
public:
    static constexpr int kCommandClose = 6001;
    static constexpr int kClientInset = 15;
    static constexpr std::uint32_t kFlagFrame = 0x4;

    CPopupWnd(CQMWindow* parent, const CQMRect& rect, const CQMString& title);
    ~CPopupWnd() override;

    CQMRect GetClientRect() const override;
    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    CQMWindow* SendCommand(int id) override;

    virtual CQMRect AdjustRect(const CQMRect& rect) { return rect; }
    virtual void OnBackdropChanged(CQMDC*, const CQMRect&) {}
    // True when the popup played its own opening or closing: the host then skips its zoom.
    virtual bool PlayOpenEffect() { return false; }
    virtual bool PlayCloseEffect() { return false; }
    // True when the open popup keeps that window from reacting; the base blocks everything.
    virtual bool BlocksWindow(CQMWindow*) { return true; }

    // The standard body: a region panel over the whole popup with a "Done" button (6001), the
    // title and a rule across; client receives the area below the rule.
    CQMWindow* BuildTitleBar(CQMRect* client);

    std::uint32_t GetPopupFlags() const { return m_dwPopupFlags; }
    void SetPopupFlags(std::uint32_t flags) { m_dwPopupFlags = flags; }
    CPopupHost* GetHost() const { return m_pHost; }
    void SetHost(CPopupHost* host) { m_pHost = host; }

protected:
    std::uint32_t m_dwPopupFlags = 0;
    std::unique_ptr<CRoundRect> m_pFrame;
    CPopupHost* m_pHost = nullptr;
};
