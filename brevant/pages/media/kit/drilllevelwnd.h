#pragma once
#include <memory>

#include "brevant/ui/qmwindow.h"

class CDrillImage;
class CIconWnd;
class CQMMSG;

// One level of a browse path in the drill-down header: its title with an optional icon and cover
// picture, and the Play and Add requests the header's buttons send while it is the deepest.
// Only the visible level paints.
class CDrillLevelWnd : public CQMWindow {
public:
    CDrillLevelWnd(CQMWindow* parent, const CQMRect& rect, int levelId, const CQMString& name,
                   const CQMString& iconName, std::unique_ptr<CDrillImage> image, std::unique_ptr<CQMMSG> play,
                   std::unique_ptr<CQMMSG> add, int first);
    ~CDrillLevelWnd() override;

    void SetRect(const CQMRect& rect) override;
    void Paint(CQMDC* dc, int erase) override;
    void Draw(CQMDC* dc) override;

    bool IsSame(int levelId, const CQMString& name) const;
    void SetVisible(int visible) { m_bVisible = visible; }
    int IsVisible() const { return m_bVisible; }
    int GetLevelId() const { return m_nLevelId; }
    const CQMString& GetName() const { return m_name; }
    CDrillImage* GetImage() const { return m_pImage.get(); }
    CQMMSG* GetPlayRequest() const { return m_pPlay.get(); }
    CQMMSG* GetAddRequest() const { return m_pAdd.get(); }
    CTextLabel* GetTitleLabel() const { return m_pTitle; }
    CIconWnd* GetIcon() const { return m_pIcon; }

private:
    CQMString m_name;
    int m_nLevelId;
    int m_bVisible = 0;
    std::unique_ptr<CDrillImage> m_pImage;
    CIconWnd* m_pIcon = nullptr;   // a child
    CTextLabel* m_pTitle;          // a child
    std::unique_ptr<CQMMSG> m_pPlay;
    std::unique_ptr<CQMMSG> m_pAdd;
    int m_bFirst;
};
