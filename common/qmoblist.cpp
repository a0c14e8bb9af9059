#include "common/qmoblist.h"

CQMObListNode::CQMObListNode(void* data, CQMObListNode* prev, CQMObListNode* next)
    : pPrev(prev), pNext(next), pData(data) {
    if (prev) prev->pNext = this;
    if (next) next->pPrev = this;
}

CQMObList::~CQMObList() { CQMObList::RemoveAll(); }

int CQMObList::IsEmpty() { return m_pHead == nullptr; }
int CQMObList::GetCount() { return m_nCount; }
void* CQMObList::GetHead() { return m_pHead ? m_pHead->pData : nullptr; }
void* CQMObList::GetTail() { return m_pTail ? m_pTail->pData : nullptr; }
CQMPos CQMObList::GetHeadPosition() { return m_pHead; }
CQMPos CQMObList::GetTailPosition() { return m_pTail; }
void* CQMObList::GetAt(CQMPos pos) { return pos ? pos->pData : nullptr; }

void* CQMObList::GetNext(CQMPos& pos) {
    if (!pos) return nullptr;
    void* data = pos->pData;
    pos = pos->pNext;
    return data;
}

void* CQMObList::GetPrev(CQMPos& pos) {
    if (!pos) return nullptr;
    void* data = pos->pData;
    pos = pos->pPrev;
    return data;
}

CQMPos CQMObList::Find(void* element) {
    for (CQMPos pos = m_pHead; pos; pos = pos->pNext)
        if (pos->pData == element) return pos;
    return nullptr;
}

CQMPos CQMObList::FindIndex(int index) {
    if (index < 0 || index >= m_nCount) return nullptr;
    if (index < m_nCount / 2) {
        CQMPos pos = m_pHead;
        while (index-- > 0) pos = pos->pNext;
        return pos;
    }
    CQMPos pos = m_pTail;
    for (int i = m_nCount - 1; i > index; --i) pos = pos->pPrev;
    return pos;
}

int CQMObList::AddHead(void* element) {
    auto* node = new CQMObListNode(element, nullptr, m_pHead);
    m_pHead = node;
    if (!m_pTail) m_pTail = node;
    return ++m_nCount;
}

int CQMObList::AddTail(void* element, int) { return AddTail(element); }

int CQMObList::AddTail(void* element) {
    auto* node = new CQMObListNode(element, m_pTail, nullptr);
    m_pTail = node;
    if (!m_pHead) m_pHead = node;
    return ++m_nCount;
}

CQMPos CQMObList::InsertBefore(CQMPos pos, void* element) {
    if (!pos) {
        AddTail(element);
        return m_pTail;
    }
    auto* node = new CQMObListNode(element, pos->pPrev, pos);
    if (pos == m_pHead) m_pHead = node;
    ++m_nCount;
    return node;
}

void CQMObList::InsertAfterObject(CQMObList* other, void* element) {
    if (!other) return;
    CQMPos after = Find(element);
    for (CQMPos src = other->GetHeadPosition(); src; src = src->pNext) {
        if (!after) {
            AddTail(src->pData);
            continue;
        }
        auto* node = new CQMObListNode(src->pData, after, after->pNext);
        if (after == m_pTail) m_pTail = node;
        ++m_nCount;
        after = node;
    }
}

int CQMObList::Contains(void* element) { return Find(element) ? 1 : 0; }

void CQMObList::Remove(void* element) { RemoveAt(Find(element)); }

void* CQMObList::RemoveHead() {
    if (!m_pHead) return nullptr;
    void* data = m_pHead->pData;
    RemoveAt(m_pHead);
    return data;
}

void* CQMObList::RemoveTail() {
    if (!m_pTail) return nullptr;
    void* data = m_pTail->pData;
    RemoveAt(m_pTail);
    return data;
}

void CQMObList::RemoveAt(CQMPos pos) {
    if (!pos) return;
    if (pos->pPrev)
        pos->pPrev->pNext = pos->pNext;
    else
        m_pHead = pos->pNext;
    if (pos->pNext)
        pos->pNext->pPrev = pos->pPrev;
    else
        m_pTail = pos->pPrev;
    delete pos;
    --m_nCount;
}

void CQMObList::RemoveAll() {
    CQMPos pos = m_pHead;
    while (pos) {
        CQMPos next = pos->pNext;
        delete pos;
        pos = next;
    }
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
}

// Applies no ordering: a copy with nodes of its own.
CQMObList* CQMObList::CreateSortedList() {
    auto* list = new CQMObList;
    for (CQMPos pos = m_pHead; pos; pos = pos->pNext) list->AddTail(pos->pData);
    return list;
}
