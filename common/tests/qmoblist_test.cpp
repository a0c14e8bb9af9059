/*
 * These tests check a linked list of untyped pointers: adding and removing at both ends, lookup by
 * index, insertion, walking in both directions, and ownership. Most compare the whole list with an
 * expected sequence, collected by a helper that walks from head to tail. The elements are
 * addresses of shared globals, so identity counts and not value.
 */
#include "common/qmoblist.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<void*> Elements(CQMObList& list) {
    std::vector<void*> out;
    // GetNext returns the element and moves pos on. It sets pos to null after the tail, which ends
    // the loop.
    for (CQMPos pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}

// Only the addresses are used; the values are never read.
int a, b, c, d, e;

TEST(QMObList, AddFindIndexAndRemove) {
    CQMObList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.AddTail(&b), 1);
    EXPECT_EQ(list.AddHead(&a), 2);
    EXPECT_EQ(list.AddTail(&c, 123), 3);
    list.AddTail(&b);  // the same pointer twice: two nodes
    EXPECT_EQ(Elements(list), (std::vector<void*>{&a, &b, &c, &b}));
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(3), list.GetTailPosition());
    EXPECT_EQ(list.GetAt(list.FindIndex(1)), &b);
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), &c);
    list.Remove(&b);  // only the first
    EXPECT_EQ(Elements(list), (std::vector<void*>{&a, &c, &b}));
    EXPECT_TRUE(list.Contains(&b));
    // Removing a pointer that is not in the list changes nothing, so the count stays at 3.
    list.Remove(&e);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.RemoveTail(), &b);
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_EQ(list.GetHead(), &c);
    EXPECT_EQ(list.GetTail(), &c);
    // Removing the last node must clear both the head and the tail, or one of them would point at
    // a deleted node.
    list.RemoveAt(list.GetHeadPosition());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(QMObList, InsertBeforeAndBackwardWalk) {
    CQMObList list;
    list.InsertBefore(nullptr, &b);  // a null position appends
    list.InsertBefore(list.GetHeadPosition(), &a);
    // Before the tail is not the end: a, b becomes a, c, b.
    list.InsertBefore(list.GetTailPosition(), &c);
    EXPECT_EQ(Elements(list), (std::vector<void*>{&a, &c, &b}));
    std::vector<void*> back;
    for (CQMPos pos = list.GetTailPosition(); pos;) back.push_back(list.GetPrev(pos));
    EXPECT_EQ(back, (std::vector<void*>{&b, &c, &a}));
}

TEST(QMObList, InsertAfterObject) {
    CQMObList other;
    other.AddTail(&d);
    other.AddTail(&e);
    CQMObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    // The elements of the other list are copied in order and that list stays intact, so it can be
    // inserted three times: 2 + 3 * 2 = 8.
    list.InsertAfterObject(&other, &a);
    EXPECT_EQ(Elements(list), (std::vector<void*>{&a, &d, &e, &b}));
    list.InsertAfterObject(&other, &b);  // after the tail: the tail moves
    EXPECT_EQ(list.GetTail(), &e);
    list.InsertAfterObject(&other, &c);  // absent: appended
    EXPECT_EQ(list.GetCount(), 8);
    EXPECT_EQ(Elements(list), (std::vector<void*>{&a, &d, &e, &b, &d, &e, &d, &e}));
}

TEST(QMObList, ListsNeverOwnTheirElements) {
    auto element = std::make_shared<int>(5);
    std::unique_ptr<CQMObList> sorted;
    {
        CQMObList list;
        list.AddTail(element.get());
        // The caller owns the returned list. It is kept outside the block so that it outlives the
        // source list, which is emptied and then destroyed.
        sorted.reset(list.CreateSortedList());
        list.RemoveAll();
        EXPECT_EQ(sorted->GetCount(), 1);  // the copy has nodes of its own
    }
    // Reading through the stored pointer shows that neither RemoveAll nor the list's destructor
    // deleted the element.
    EXPECT_EQ(*static_cast<int*>(sorted->GetHead()), 5);
    EXPECT_EQ(element.use_count(), 1);
}

}  // namespace
