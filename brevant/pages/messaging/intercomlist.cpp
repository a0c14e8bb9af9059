/*
 * Keeps one row for each intercom target the controller reports, and animates the change from the
 * old set to the new one. The targets are asked for at construction, when the configuration
 * changes and when the connection changes; each reply goes to TakeTargets, which matches it
 * against the present rows by id. SetRows then lays out the rows again, deletes those without a
 * target and plays all the moves together. m_rows holds the rows in display order.
 */
#include "brevant/pages/messaging/intercomlist.h"

#include <algorithm>
#include <memory>

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/messaging/intercomrow.h"
#include "brevant/pages/messaging/intercomtargets.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {
constexpr int kRowSideGap = 10;
constexpr int kRowHeight = CIntercomList::kRowPitch - 2 * CIntercomList::kRowGap;
}  // namespace

// The moves of one change of the rows, played together once all are known.
struct CIntercomList::Animator {
    // Takes a picture of the row and its present place, so it must be called before the row is
    // moved or deleted. Appearing runs from 0 to 100, disappearing from 100 to 0, and a plain move
    // stays at 100. Without a set it does nothing, so callers need not ask whether there is
    // animation.
    void Add(CQMWindow* row, const CQMRect& toScreen, Motion motion) {
        if (!set) return;
        images.push_back(row->RenderToImage(0));
        const CQMRect now = row->GetScreenRect();
        const int from = motion == Motion::kAppear ? 0 : 100;
        const int to = motion == Motion::kDisappear ? 0 : 100;
        set->AddAnimation(images.back().get(), now, toScreen, 1, 0, 0, now.width, now.height, from, to);
    }
    std::unique_ptr<CAnimationSet> set;
    // The set is given bare pointers to these images, so they are kept here until it has run. The
    // vector may grow meanwhile, since the images themselves do not move.
    std::vector<std::unique_ptr<CDIBDC>> images;
};

CIntercomList::CIntercomList(CQMWindow* parent, const CQMRect& rect) : CFlatListWnd(parent, rect) {
    // Added before the first request, so that the list is already a sink when the answer comes.
    if (CQMServer* server = GetServer()) server->AddSink(this);
    AskTargets();
    int right = 0;
    GetSideMargins(&m_nMargin, &right);
    m_nRowWidth = m_width - 2 * (m_nMargin + kRowSideGap);
    SetTitleBandHeight(CTheme::CurrentMetric(kTitleMetric));
    SetListStyle(kListStyle, 1);
}

CIntercomList::~CIntercomList() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CIntercomList::AskTargets() {
    CQMMSG ask(ID(), kMsgAskTargets);
    if (CQMServer* server = GetServer()) server->Send(&ask);
}

void CIntercomList::OnMessage(CQMMSG* record) {
    switch (record->MessageID()) {
        case kMsgTargets:
            TakeTargets(record);
            break;
        case kMsgConfigChanged:
            AskTargets();
            break;
        default:
            break;
    }
}

void CIntercomList::OnConnectionChanged(int) { AskTargets(); }

// A null keep matches no row, so all rows are reset.
void CIntercomList::ResetOtherRows(CIntercomRow* keep) {
    for (CIntercomRow* row : m_rows)
        if (row != keep) row->Reset();
}

// Gives the place of a row among count rows. If they all fit, the block is centred: with a pitch
// of 60, a height of 400 and 3 rows it starts at 200 - 90 = 110. Otherwise the rows start at 0,
// with x at 0 instead of the margin.
CQMRect CIntercomList::GetRowRect(int index, int count) const {
    CQMRect rect{0, index * kRowPitch, m_nRowWidth, kRowPitch};
    if (count * kRowPitch < m_height) {
        rect.y += m_height / 2 - count * kRowPitch / 2;
        rect.x = m_nMargin;
    }
    rect.y += kRowGap;
    rect.height = kRowHeight;
    return rect;
}

CQMRect CIntercomList::GetCentreRowRect() const {
    return {m_width / 2 - m_nRowWidth / 2, m_height / 2 - kRowHeight / 2, m_nRowWidth, kRowHeight};
}

bool CIntercomList::CanAnimate() { return IsShown() && g_pMainWnd && !g_pMainWnd->IsWindowBlocked(nullptr); }

void CIntercomList::TakeTargets(CQMMSG* record) {
    record->ResetRead();
    // A copy, from which matched rows are taken out; what remains at the end has no target any
    // more. With rows 1, 2, 3 and a reply of 2, 4, row 2 is kept, row 4 is made, and rows 1 and 3
    // are left over.
    std::vector<CIntercomRow*> old = m_rows;
    std::vector<CIntercomRow*> kept;
    std::vector<CIntercomRow*> made;
    for (const CIntercomTarget& target : ReadIntercomTargets(*record)) {
        auto found = std::find_if(old.begin(), old.end(), [&](CIntercomRow* row) { return row->GetTargetId() == target.id; });
        if (found != old.end()) {
            kept.push_back(*found);
            // Taken out so that a row is used once; a second target with the same id would get a
            // new row.
            old.erase(found);
        } else {
            // New rows start in the centre, which is where their appearing move begins.
            made.push_back(new CIntercomRow(this, GetCentreRowRect(), target.id, target.name));
        }
    }
    SetRows(kept, made, old);
    if (CanAnimate()) Refresh();
}

// Takes over all three groups: made and kept rows become the list, in that order, and the old ones
// are deleted.
void CIntercomList::SetRows(const std::vector<CIntercomRow*>& kept, const std::vector<CIntercomRow*>& made,
                            const std::vector<CIntercomRow*>& old) {
    Animator animator;
    if (CanAnimate()) animator.set = std::make_unique<CAnimationSet>(GetScreenRect(), nullptr, nullptr, GetScreenRect(), 0);
    // The rows are laid out afresh: the scroll bar and the scroll position follow what they cover.
    for (CIntercomRow* row : m_rows) RemoveChild(row);
    // Must be empty before placing starts, because its size serves as the index of the next row.
    m_rows.clear();
    RemoveAllChildren();
    const int count = static_cast<int>(made.size() + kept.size());
    // The move is recorded before SetRect, while the row still reports its old place on the
    // screen.
    auto place = [&](CIntercomRow* row, Motion motion) {
        const CQMRect target = GetRowRect(static_cast<int>(m_rows.size()), count);
        animator.Add(row, {ToScreenX(target.x), ToScreenY(target.y), target.width, target.height}, motion);
        row->SetRect(target);
        CFlatListWnd::AddChild(row);
        m_rows.push_back(row);
    };
    for (CIntercomRow* row : made) place(row, Motion::kAppear);
    for (CIntercomRow* row : kept) place(row, Motion::kMove);
    const CQMRect centre = GetCentreRowRect();
    for (CIntercomRow* row : old) {
        animator.Add(row, {ToScreenX(centre.x), ToScreenY(centre.y), centre.width, centre.height}, Motion::kDisappear);
        // The animation goes on with the picture taken just before, so the row itself is no longer
        // needed.
        delete row;
    }
    // Run comes after the last Add, so that new, kept and leaving rows move at the same time.
    if (animator.set) animator.set->Run();
}
