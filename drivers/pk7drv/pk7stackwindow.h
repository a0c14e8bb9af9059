#pragma once
#include <memory>
#include <vector>

#include "drivers/pk7drv/pk7window.h"

// Shows one window at a time and keeps the ones it replaced, so that the left key goes back; at
// the bottom of the stack the left key builds the first view again.
class CPK7StackWindow : public CPK7Window {
public:
    CPK7StackWindow(CPK7BaseWindow* owner, const CQMRect& rect) : CPK7Window(owner, rect) {}

    bool OnKeyDown(int code) override;
    // Commands stop here, short of the stacked windows.
    bool OnCommand(int, int) override { return false; }
    // The first view; a plain window in the base.
    virtual std::unique_ptr<CPK7Window> CreateRoot();

    // current must be the current window.
    void Push(CPK7Window* current, std::unique_ptr<CPK7Window> next);
    // False with nothing stacked.
    bool Pop();
    CPK7Window* Current() const { return m_pCurrent; }
    int Depth() const { return static_cast<int>(m_stacked.size()); }
    void SetTitle(const CQMString& title) { m_title = title; }
    CQMString Title() override { return m_title; }

protected:
    void SetExtra(std::unique_ptr<CPK7Window> extra) { m_extra = std::move(extra); }
    // Every window it shows or keeps goes, without a word to the page (which may be going too).
    void DeleteStack();

private:
    void RequestWholeRedraw() const;

    // Most recent last.
    std::vector<std::unique_ptr<CPK7Window>> m_stacked;
    CPK7Window* m_pCurrent = nullptr;
    CQMString m_title;
    std::unique_ptr<CPK7Window> m_extra;
};
