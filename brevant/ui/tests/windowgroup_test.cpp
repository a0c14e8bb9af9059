/*
 * Checks who shows, removes and deletes the windows of a group. The fixture fills a group with two
 * rows and names an owner, but leaves attaching to the tests. While attached, the rows are
 * children of the owner; while detached, they belong to the group. A shared counter, raised by the
 * rows' destructor, shows which of the two deleted them.
 */
#include "brevant/ui/windowgroup.h"

#include <gtest/gtest.h>

#include "brevant/graphics/qmdc.h"
#include "brevant/ui/tests/windowhostfixture.h"

namespace {

using hosttest::kBlue;
using hosttest::kRed;
using hosttest::Probe;

// A window that notes its deletion.
class Counted : public Probe {
public:
    // Created without a parent; the row becomes someone's child only when the group is attached.
    Counted(const CQMRect& rect, hosttest::Log& log, int& deleted) : Probe(nullptr, rect, kRed, log, "row"), m_deleted(deleted) {}
    ~Counted() override { ++m_deleted; }

private:
    int& m_deleted;
};

class WindowGroup : public hosttest::HostTest {
protected:
    void SetUp() override {
        hosttest::HostTest::SetUp();
        MakeHost();
        owner = new CQMWindow(host.get(), {0, 0, 320, 240}, CQMWindow::kKindPlain);
        owner->SetBackColor(kBlue);
        host->AddChild(owner);
        for (int i = 0; i < 2; ++i) {
            // The rows lie at y = 10 and y = 50, so the points (20, 20) and (20, 60) used below
            // fall one in each.
            rows[i] = new Counted({10, 10 + 40 * i, 100, 30}, log, deleted);
            group->AddTail(rows[i]);
        }
        group->SetOwner(owner);
    }
    std::vector<CQMWindow*> Children() const {
        std::vector<CQMWindow*> children;
        for (CQMWindow* w = owner->GetFirstChild(); w; w = w->GetNextSibling()) children.push_back(w);
        return children;
    }

    std::unique_ptr<CWindowGroup> group = std::make_unique<CWindowGroup>();
    CQMWindow* owner = nullptr;
    Counted* rows[2] = {};
    int deleted = 0;
};

TEST_F(WindowGroup, AttachingAddsTheRowsShownAsTheOwnerAndASecondAttachDoesNothing) {
    owner->Show(0, 1);
    group->Attach();
    EXPECT_FALSE(group->IsDetached());
    EXPECT_EQ(Children(), (std::vector<CQMWindow*>{rows[0], rows[1]}));
    EXPECT_FALSE(rows[0]->IsShown());
    // One invalidation per row, although the owner is hidden; the second Attach must add none.
    EXPECT_EQ(host->invalidated, (std::vector<CQMWindow*>{rows[0], rows[1]}));
    group->Attach();
    EXPECT_EQ(Children().size(), 2u);
    EXPECT_EQ(host->invalidated.size(), 2u);
    EXPECT_FALSE(debug.Contains(u"A: qmwindow"));
}

TEST_F(WindowGroup, DetachingHidesAndRemovesTheRowsAndErasesWhereTheyWere) {
    owner->Show(1, 1);
    group->Attach();
    PaintAll();
    ASSERT_EQ(ScreenAt(20, 20), ToRGB565(kRed));
    group->Detach(1);
    EXPECT_TRUE(group->IsDetached());
    EXPECT_TRUE(Children().empty());
    EXPECT_FALSE(rows[1]->IsShown());
    // Read without another PaintAll: Detach(1) itself has already repainted the owner's blue where
    // the row was.
    EXPECT_EQ(ScreenAt(20, 20), ToRGB565(kBlue));
    EXPECT_EQ(ScreenAt(20, 60), ToRGB565(kBlue));
    EXPECT_EQ(deleted, 0);
    // Detaching twice is harmless, and the rows can still be attached again.
    group->Detach(1);
    EXPECT_TRUE(Children().empty());
    group->Attach();
    EXPECT_EQ(Children().size(), 2u);
}

TEST_F(WindowGroup, TheGroupDeletesItsRowsOnlyWhileDetached) {
    group->Attach();
    group.reset();
    // The attached rows survive their group and go later with the owner, as its children.
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(Children().size(), 2u);
    delete owner;
    EXPECT_EQ(deleted, 2);
}

TEST_F(WindowGroup, RowsOfADetachedGroupOutliveTheirOwnerAndGoWithTheGroup) {
    group->Attach();
    // After detaching, the roles are reversed: deleting the owner leaves the rows alone and the
    // group deletes them.
    group->Detach(0);
    delete owner;
    EXPECT_EQ(deleted, 0);
    group.reset();
    EXPECT_EQ(deleted, 2);
}

}  // namespace
