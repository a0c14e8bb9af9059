#pragma once

// A node of the list; positions are node pointers, null meaning "none".
struct CQMObListNode {
    explicit CQMObListNode(void* data) : pData(data) {}
    CQMObListNode(void* data, CQMObListNode* prev, CQMObListNode* next);
    CQMObListNode* Copy() const { return new CQMObListNode(pData); }
    void SetPrev(CQMObListNode* node) { pPrev = node; }
    void SetNext(CQMObListNode* node) { pNext = node; }

    CQMObListNode* pPrev = nullptr;
    CQMObListNode* pNext = nullptr;
    void* pData;
};

using CQMPos = CQMObListNode*;

// Doubly linked list of untyped pointers. It never owns or frees what it points to. The virtual
// operations keep the slot order that derived lists rely on.
class CQMObList {
public:
    CQMObList() = default;
    CQMObList(const CQMObList&) = delete;
    CQMObList& operator=(const CQMObList&) = delete;
    virtual ~CQMObList();

    virtual int IsEmpty();
    virtual int GetCount();
    virtual void* GetHead();
    virtual void* GetTail();
    virtual CQMPos GetHeadPosition();
    virtual CQMPos GetTailPosition();
    virtual void* GetAt(CQMPos pos);
    virtual void* GetNext(CQMPos& pos);
    virtual void* GetPrev(CQMPos& pos);
    virtual CQMPos Find(void* element);
    virtual CQMPos FindIndex(int index);
    virtual int AddHead(void* element);
    virtual int AddTail(void* element, int unused);
    virtual int AddTail(void* element);
    virtual CQMPos InsertBefore(CQMPos pos, void* element);
    virtual void InsertAfterObject(CQMObList* other, void* element);
    virtual int Contains(void* element);
    virtual void Remove(void* element);
    virtual void* RemoveHead();
    virtual void* RemoveTail();
    virtual void RemoveAt(CQMPos pos);
    virtual void RemoveAll();
    virtual CQMObList* CreateSortedList();

protected:
    CQMObListNode* m_pHead = nullptr;
    CQMObListNode* m_pTail = nullptr;
    int m_nCount = 0;
};
