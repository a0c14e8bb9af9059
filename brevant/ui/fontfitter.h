#pragma once
#include <vector>

#include "common/qmrect.h"
#include "common/qmstring.h"

class CQMWindow;

// One font size for a group of texts: the largest of the font server's sizes at which every
// text fits its rectangle, so that a row of buttons or a column of captions shares one size.
class CFontFitter {
public:
    explicit CFontFitter(CQMWindow* owner) : m_pOwner(owner) {}
    virtual ~CFontFitter() = default;

    void AddText(const CQMString& text, const CQMRect& rect);
    // The window's text in its inner rectangle; Apply sets its size.
    void AddWindow(CQMWindow* window);
    // 0 when a rectangle has no width (or height) to fit into.
    int FitFont(bool fitWidth, bool fitHeight, int maximumSize);
    // The largest size up to maximumSize at which every text, broken as WrapText breaks it
    // (look-back option) into at most lines lines, shows whole in its rectangle: no word cut in
    // two, nothing left off and the lines within its height. The smallest size when none does.
    int FitWrapped(int option, int lines, int maximumSize);
    // Fits the descendants of that kind at that depth (-1: any depth) and gives them the size.
    int FitChildren(CQMWindow* window, int kind, int depth);
    void Apply(int maximumSize);

    CQMWindow* GetOwner() const { return m_pOwner; }

private:
    struct Entry {
        CQMString text;
        CQMRect rect;
    };
    bool FitsAt(int index, bool fitWidth, bool fitHeight) const;
    bool WrapsAt(int index, int option, int lines) const;
    static void CollectChildren(CQMWindow* window, int kind, int depth, int level, std::vector<CQMWindow*>& out);

    std::vector<Entry> m_entries;
    std::vector<CQMWindow*> m_windows;  // not owned
    CQMWindow* m_pOwner;
};
