#pragma once
#include "brevant/core/sink.h"
#include "brevant/ui/pagehost.h"
#include "common/qmstring.h"

class CMainTab;
class CPageWnd;

// One entry of a main tab: its name, its place in the tab, its page bar flags and the page the
// tab makes for it on demand, which the item owns. Listeners hear when its picture changes.
class CTabItem : public CSinkServer, public CPageHost {
public:
    // flags
    static constexpr int kArrows = 0x4;  // previous and next arrows in the page bar

    CTabItem(CMainTab* tab, int index, int widthShare);
    ~CTabItem() override;

    CMainTab* GetTab() const { return m_pTab; }
    int GetIndex() const { return m_nIndex; }
    int GetWidthShare() const { return m_nWidthShare; }
    const CQMString& GetName() const { return m_strName; }
    void SetName(const CQMString& name) { m_strName = name; }
    // Compared with the tab's current key.
    int GetKey() const { return m_nKey; }
    void SetKey(int key) { m_nKey = key; }
    int GetFlags() const { return m_nFlags; }
    void SetFlags(int flags) { m_nFlags = flags; }

    CPageWnd* GetPage() const { return m_pPage; }
    void DeletePage();
    void SetPage(CPageWnd* page);

    // The page's buffer changed: the tile's picture is made again when next shown.
    void UpdateTile(const CQMRect& rect, CDIBDC* buffer) override;

private:
    CMainTab* m_pTab;
    CPageWnd* m_pPage = nullptr;
    int m_nIndex;
    int m_nFlags = 0;
    int m_nKey = 0;
    int m_nWidthShare;
    CQMString m_strName;
};
