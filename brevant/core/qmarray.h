#pragma once

// An element of a CQMArray: carries its own links. The list owns its items.
class CQMArrayItem {
public:
    CQMArrayItem() = default;
    CQMArrayItem(const CQMArrayItem&) = delete;
    CQMArrayItem& operator=(const CQMArrayItem&) = delete;
    virtual ~CQMArrayItem() = default;

    CQMArrayItem* next = nullptr;
    CQMArrayItem* prev = nullptr;
};

// Intrusive doubly linked list of owned items; access by index walks from the nearer end.
class CQMArray {
public:
    CQMArray() = default;
    CQMArray(const CQMArray&) = delete;
    CQMArray& operator=(const CQMArray&) = delete;
    virtual ~CQMArray() { RemoveAll(); }

    void AddTail(CQMArrayItem* item);
    void AddHead(CQMArrayItem* item);
    void RemoveAll();
    CQMArrayItem* GetAt(int index) const;
    int IndexOf(const CQMArrayItem* item) const;
    void RemoveItem(CQMArrayItem* item);
    int RemoveAt(int index);
    void Swap(CQMArrayItem* a, CQMArrayItem* b);

    int GetCount() const { return m_nCount; }
    CQMArrayItem* Head() const { return m_pHead; }
    CQMArrayItem* Tail() const { return m_pTail; }

private:
    CQMArrayItem* m_pHead = nullptr;
    CQMArrayItem* m_pTail = nullptr;
    int m_nCount = 0;
};
