#pragma once
#include <initializer_list>

class CLibraryPage;
class CQMString;
class CQMWindow;

// What the drill-down library pages share: each level is one of the page's lists, shown while
// the others stay hidden; the first level's list has the A-Z jump control beside it.
namespace librarylevel {

constexpr int kJumpStrip = 60;

// Under the header's divider: the first level's list left of the jump control's strip at the
// right edge, every other list over the whole area.
void Layout(CLibraryPage* page, CQMWindow* first, CQMWindow* jump, std::initializer_list<CQMWindow*> others);
// The shown windows come up; the rest of all are hidden and stay hidden while the page is shown.
void ShowOnly(std::initializer_list<CQMWindow*> all, std::initializer_list<CQMWindow*> shown);
// The page's first level at the header's index (the deeper levels trimmed away).
void SetFirstLevel(CLibraryPage* page, int index, int level, const char* key, const char* icon);
// A level's title: the text of key (section "Media") with the row's name for its %s.
CQMString Title(const char* key, CQMString name);

}  // namespace librarylevel
