/*
 * Forwards each operation to the base list, mostly under a recursive mutex held for that one call.
 * The Locked forms take the mutex themselves, while the WithLock forms take none and rely on the
 * caller holding Lock(). A position is only a handle into the shared list, so a walk or a find
 * followed by a change needs Lock() around the whole sequence.
 */
#include "common/tsoblist.h"

using Guard = std::lock_guard<std::recursive_mutex>;

// The qualified call reaches the base version; an unqualified one would call this override again
// without end. As the mutex is recursive, a caller already holding Lock() can call this too.
int CTSObList::IsEmpty() { Guard g(m_lock); return CQMObList::IsEmpty(); }
void* CTSObList::GetHead() { Guard g(m_lock); return CQMObList::GetHead(); }
void* CTSObList::GetTail() { Guard g(m_lock); return CQMObList::GetTail(); }
CQMPos CTSObList::GetTailPosition() { Guard g(m_lock); return CQMObList::GetTailPosition(); }
// The step is guarded, but another thread may remove the element at the new pos before the next
// call.
void* CTSObList::GetPrev(CQMPos& pos) { Guard g(m_lock); return CQMObList::GetPrev(pos); }
CQMPos CTSObList::Find(void* element) { Guard g(m_lock); return CQMObList::Find(element); }
int CTSObList::AddHead(void* element) { Guard g(m_lock); return CQMObList::AddHead(element); }
int CTSObList::AddTail(void* element, int unused) { Guard g(m_lock); return CQMObList::AddTail(element, unused); }
int CTSObList::AddTail(void* element) { Guard g(m_lock); return CQMObList::AddTail(element); }
CQMPos CTSObList::InsertBefore(CQMPos pos, void* element) { Guard g(m_lock); return CQMObList::InsertBefore(pos, element); }
int CTSObList::Contains(void* element) { Guard g(m_lock); return CQMObList::Contains(element); }
void CTSObList::Remove(void* element) { Guard g(m_lock); CQMObList::Remove(element); }
void* CTSObList::RemoveHead() { Guard g(m_lock); return CQMObList::RemoveHead(); }
void* CTSObList::RemoveTail() { Guard g(m_lock); return CQMObList::RemoveTail(); }
void CTSObList::RemoveAt(CQMPos pos) { Guard g(m_lock); CQMObList::RemoveAt(pos); }
void CTSObList::RemoveAll() { Guard g(m_lock); CQMObList::RemoveAll(); }

int CTSObList::LockedCount() { Guard g(m_lock); return CQMObList::GetCount(); }
// No guard here: call it with Lock() held and keep holding it while the position is in use.
CQMPos CTSObList::GetHeadPositionWithLock() { return CQMObList::GetHeadPosition(); }
CQMPos CTSObList::LockedHeadPosition() { Guard g(m_lock); return CQMObList::GetHeadPosition(); }
void* CTSObList::LockedGetAt(CQMPos pos) { Guard g(m_lock); return CQMObList::GetAt(pos); }
void* CTSObList::LockedGetNext(CQMPos& pos) { Guard g(m_lock); return CQMObList::GetNext(pos); }
CQMPos CTSObList::LockedFindIndex(int index) { Guard g(m_lock); return CQMObList::FindIndex(index); }
int CTSObList::AddTailWithLock(void* element) { return CQMObList::AddTail(element); }
CQMPos CTSObList::InsertBeforeWithLock(CQMPos pos, void* element) { return CQMObList::InsertBefore(pos, element); }
CQMPos CTSObList::InsertBeforePos(CQMPos pos, void* element) { Guard g(m_lock); return CQMObList::InsertBefore(pos, element); }
void CTSObList::RemoveAtWithLock(CQMPos pos) { CQMObList::RemoveAt(pos); }
