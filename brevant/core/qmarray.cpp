#include "brevant/core/qmarray.h"

#include "common/qmassert.h"

void CQMArray::AddTail(CQMArrayItem* item) {
    if (!QM_VERIFY(item)) return;
    if (m_pHead) {
        item->next = nullptr;
        m_pTail->next = item;
        item->prev = m_pTail;
        ++m_nCount;
    } else {
        if (m_pTail) QMAssert("qmarray", 237, 1);
        item->next = item->prev = nullptr;
        m_pHead = item;
        m_nCount = 1;
    }
    m_pTail = item;
}

void CQMArray::AddHead(CQMArrayItem* item) {
    if (!QM_VERIFY(item)) return;
    if (!m_pHead) {
        AddTail(item);
        return;
    }
    m_pHead->prev = item;
    item->prev = nullptr;
    item->next = m_pHead;
    m_pHead = item;
    ++m_nCount;
}

void CQMArray::RemoveAll() {
    CQMArrayItem* item = m_pHead;
    while (item) {
        CQMArrayItem* next = item->next;
        delete item;
        item = next;
    }
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
}

CQMArrayItem* CQMArray::GetAt(int index) const {
    if (index < 0 || index >= m_nCount) return nullptr;
    if (index <= m_nCount / 2) {
        CQMArrayItem* item = m_pHead;
        for (int i = 0; item && i < index; ++i) item = item->next;
        return item;
    }
    CQMArrayItem* item = m_pTail;
    for (int i = m_nCount - 1; item && i > index; --i) item = item->prev;
    return item;
}

int CQMArray::IndexOf(const CQMArrayItem* item) const {
    int index = 0;
    for (CQMArrayItem* p = m_pHead; p; p = p->next, ++index)
        if (p == item) return index;
    return -1;
}

void CQMArray::RemoveItem(CQMArrayItem* item) {
    if (!QM_VERIFY(item)) return;
    if (item->prev)
        item->prev->next = item->next;
    else
        m_pHead = item->next;
    if (item->next)
        item->next->prev = item->prev;
    else
        m_pTail = item->prev;
    delete item;
    --m_nCount;
}

int CQMArray::RemoveAt(int index) {
    CQMArrayItem* item = GetAt(index);
    if (!item) return 0;
    RemoveItem(item);
    return 1;
}

void CQMArray::Swap(CQMArrayItem* a, CQMArrayItem* b) {
    if (!QM_VERIFY(a && b) || a == b) return;
    CQMArrayItem* oldHead = m_pHead;
    CQMArrayItem* oldTail = m_pTail;
    if (b->next == a) {
        CQMArrayItem* t = a;
        a = b;
        b = t;
    }
    if (a->next == b) {
        // Neighbours: a b becomes b a.
        CQMArrayItem* before = a->prev;
        CQMArrayItem* after = b->next;
        b->prev = before;
        b->next = a;
        a->prev = b;
        a->next = after;
        if (before) before->next = b;
        if (after) after->prev = a;
    } else {
        CQMArrayItem* aPrev = a->prev;
        CQMArrayItem* aNext = a->next;
        CQMArrayItem* bPrev = b->prev;
        CQMArrayItem* bNext = b->next;
        a->prev = bPrev;
        a->next = bNext;
        b->prev = aPrev;
        b->next = aNext;
        if (aPrev) aPrev->next = b;
        if (aNext) aNext->prev = b;
        if (bPrev) bPrev->next = a;
        if (bNext) bNext->prev = a;
    }
    auto other = [&](CQMArrayItem* x) { return x == a ? b : (x == b ? a : x); };
    m_pHead = other(oldHead);
    m_pTail = other(oldTail);
}
