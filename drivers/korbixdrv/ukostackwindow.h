#pragma once
#include <memory>
#include <vector>

#include "drivers/korbixdrv/ukowindow.h"

class CUKOQMPage;

// Shows one window at a time and keeps the ones it replaced, so that the page's back button
// (command 2000) goes back; at the bottom of the stack it builds the first view again, as the
// page key does at once.
class CUKOStackWindow : public CUKOWindow {
public:
    static constexpr int kBackCommand = 2000;
    static constexpr int kPageKey = 2;

    CUKOStackWindow(CUKOQM* keypad, const CQMRect& rect) : CUKOWindow(keypad, rect) {}
    ~CUKOStackWindow() override;

    bool OnCommand(int id, bool pressed) override;
    int OnKey(int key) override;
    // The first view; a plain window in the base.
    virtual std::unique_ptr<CUKOWindow> CreateRoot();

    // current must be the current window.
    void Push(CUKOWindow* current, std::unique_ptr<CUKOWindow> next);
    // False with nothing stacked.
    bool Pop();
    CUKOWindow* Current() const { return m_pCurrent; }
    int Depth() const { return static_cast<int>(m_stacked.size()); }
    void SetTitle(const CQMString& title) { m_title = title; }
    CQMString Title() override { return m_title; }

protected:
    // The view becomes the current window, alone: the children and what was stacked go.
    void ReplaceAll(std::unique_ptr<CUKOWindow> view);
    void SetExtra(std::unique_ptr<CUKOWindow> extra) { m_extra = std::move(extra); }
    // Nothing shown, nothing stacked (before what the windows use goes).
    void DeleteStack();

private:
    // The keypad's page, which shows the stack's titles and back button; null without one.
    CUKOQMPage* Page() const;
    void HideBackButton() const;
    void ShowTitle(const CQMString& title) const;
    // Nothing current, nothing stacked: the first view again.
    void Rebuild();

    // Most recent last.
    std::vector<std::unique_ptr<CUKOWindow>> m_stacked;
    CUKOWindow* m_pCurrent = nullptr;
    CQMString m_title;
    std::unique_ptr<CUKOWindow> m_extra;
};
