#include "brevant/core/qmarray.h"

#include <gtest/gtest.h>

#include <vector>

#include "brevant/core/memreader.h"

namespace {

struct Item : CQMArrayItem {
    explicit Item(int v, int* deleted = nullptr) : value(v), deletedCount(deleted) {}
    ~Item() override {
        if (deletedCount) ++*deletedCount;
    }
    int value;
    int* deletedCount;
};

std::vector<int> Values(const CQMArray& list) {
    std::vector<int> out;
    for (CQMArrayItem* p = list.Head(); p; p = p->next) out.push_back(static_cast<Item*>(p)->value);
    std::vector<int> back;
    for (CQMArrayItem* p = list.Tail(); p; p = p->prev) back.insert(back.begin(), static_cast<Item*>(p)->value);
    EXPECT_EQ(out, back) << "forward and backward links disagree";
    return out;
}

CQMArrayItem* Fill(CQMArray& list, int n, std::vector<CQMArrayItem*>& items) {
    for (int i = 0; i < n; ++i) {
        items.push_back(new Item(i));
        list.AddTail(items.back());
    }
    return items[0];
}

TEST(QMArray, IndexAccessFromBothEnds) {
    CQMArray list;
    std::vector<CQMArrayItem*> items;
    Fill(list, 5, items);
    list.AddHead(new Item(-1));
    EXPECT_EQ(Values(list), (std::vector<int>{-1, 0, 1, 2, 3, 4}));
    EXPECT_EQ(list.GetAt(6), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(5), list.Tail());
    EXPECT_EQ(list.GetAt(2), items[1]);
    EXPECT_EQ(list.IndexOf(items[3]), 4);
    Item stranger(9);
    EXPECT_EQ(list.IndexOf(&stranger), -1);
}

TEST(QMArray, SwapCases) {
    struct Case {
        int a, b;
        std::vector<int> expected;
    } cases[] = {
        {0, 2, {2, 1, 0, 3, 4}},  // head with a middle item
        {1, 2, {0, 2, 1, 3, 4}},  // neighbours
        {2, 1, {0, 2, 1, 3, 4}},  // neighbours, other order
        {0, 4, {4, 1, 2, 3, 0}},  // head and tail exchange roles
        {3, 4, {0, 1, 2, 4, 3}},  // neighbour with the tail
        {2, 2, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        CQMArray list;
        std::vector<CQMArrayItem*> items;
        Fill(list, 5, items);
        list.Swap(items[c.a], items[c.b]);
        EXPECT_EQ(Values(list), c.expected) << c.a << "<->" << c.b;
        EXPECT_EQ(list.GetCount(), 5);
    }
}

TEST(QMArray, RemovalDeletesItems) {
    int deleted = 0;
    {
        CQMArray list;
        EXPECT_EQ(list.RemoveAt(0), 0);
        for (int i = 0; i < 4; ++i) list.AddTail(new Item(i, &deleted));
        EXPECT_EQ(list.RemoveAt(1), 1);
        EXPECT_EQ(deleted, 1);
        list.RemoveItem(list.Tail());
        EXPECT_EQ(Values(list), (std::vector<int>{0, 2}));
    }
    EXPECT_EQ(deleted, 4);
}

TEST(MemReader, ReadMayEndAtTheLastByte) {
    const std::uint8_t block[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::uint8_t out[4] = {};
    CMemReader at5(block, 10);
    at5.SetPosition(5);
    EXPECT_EQ(at5.Read(out, 4), 1);
    EXPECT_EQ(out[3], 8);
    CMemReader at6(block, 10);
    at6.SetPosition(6);
    EXPECT_EQ(at6.Read(out, 4), 1);  // ends exactly at the final byte
    EXPECT_EQ(out[3], 9);
    EXPECT_EQ(at6.Position(), 10);
    EXPECT_EQ(at6.Read(out, 1), 0);
    CMemReader at7(block, 10);
    at7.SetPosition(7);
    EXPECT_EQ(at7.Read(out, 4), 0);
    EXPECT_EQ(at7.Position(), 7);
    EXPECT_EQ(at7.Read(out, -1), 0);
}

}  // namespace
