#pragma once
#include "brevant/ui/qmwindow.h"

class CTextLabel;

// Takes the two counts of new and old messages as texts.
class CMessageCountListener {
public:
    virtual ~CMessageCountListener() = default;
    virtual void OnCounts(const CQMString&, const CQMString&, int) {}
};

// The new and old message counts with their "NEW" and "OLD" captions, side by side (layout 0)
// or stacked over a caption band (layout 1); both counts always share one font size.
class CMessageCountWnd : public CQMWindow, public CMessageCountListener {
public:
    static constexpr int kSideBySide = 0;
    static constexpr int kStacked = 1;

    CMessageCountWnd(CQMWindow* parent, const CQMRect& rect, int layout);

    static void SetCounts(CMessageCountListener* listener, int first, int second, int animate);
    void OnCounts(const CQMString& first, const CQMString& second, int animate) override;

    CTextLabel* GetFirstCount() const { return m_pFirst; }
    CTextLabel* GetSecondCount() const { return m_pSecond; }
    CTextLabel* GetNewCaption() const { return m_pNew; }
    CTextLabel* GetOldCaption() const { return m_pOld; }

protected:
    CTextLabel* m_pFirst = nullptr;
    CTextLabel* m_pSecond = nullptr;
    CTextLabel* m_pNew = nullptr;
    CTextLabel* m_pOld = nullptr;
};

// The stacked counts drawn as one picture: a change repaints the whole box.
class CMessageCountBox : public CMessageCountWnd {
public:
    CMessageCountBox(CQMWindow* parent, const CQMRect& rect);

    void Draw(CQMDC* dc) override;
    void OnCounts(const CQMString& first, const CQMString& second, int animate) override;
};
