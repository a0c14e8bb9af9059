#pragma once
#include <mutex>

#include "common/qmoblist.h"

// The object list shared between the UI thread and the wave-output callback thread: changing and
// searching operations hold the list's recursive lock; the *WithLock forms and the unlocked slots
// are for a caller that holds Lock() itself.
class CTSObList : public CQMObList {
public:
    CTSObList() = default;
    ~CTSObList() override = default;

    int IsEmpty() override;
    void* GetHead() override;
    void* GetTail() override;
    CQMPos GetTailPosition() override;
    void* GetPrev(CQMPos& pos) override;
    CQMPos Find(void* element) override;
    int AddHead(void* element) override;
    int AddTail(void* element, int unused) override;
    int AddTail(void* element) override;
    CQMPos InsertBefore(CQMPos pos, void* element) override;
    int Contains(void* element) override;
    void Remove(void* element) override;
    void* RemoveHead() override;
    void* RemoveTail() override;
    void RemoveAt(CQMPos pos) override;
    void RemoveAll() override;

    virtual int LockedCount();
    virtual CQMPos GetHeadPositionWithLock();
    virtual CQMPos LockedHeadPosition();
    virtual void* LockedGetAt(CQMPos pos);
    virtual void* LockedGetNext(CQMPos& pos);
    virtual CQMPos LockedFindIndex(int index);
    virtual int AddTailWithLock(void* element);
    virtual CQMPos InsertBeforeWithLock(CQMPos pos, void* element);
    virtual CQMPos InsertBeforePos(CQMPos pos, void* element);
    virtual void RemoveAtWithLock(CQMPos pos);

    std::recursive_mutex& Lock() { return m_lock; }

private:
    std::recursive_mutex m_lock;
};
