#pragma once
#include <string>

#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/imergeproc.h"

class CDBPlaylist;

// The next entries of a series-2 zone's play queue appended to the controller's copy, from where
// that copy ends; the copy is complete at the server's "<EOF>" or at its most items.
class CQueryNowPlayingProc : public CImergeDBProc {
public:
    static constexpr int kPage = 12;
    static constexpr int kMaxItems = 32000;
    // What the core's play queue is told of an entry's length before its details are read.
    static constexpr int kUnknownLength = 65535000;

    CQueryNowPlayingProc(int zone, CDBPlaylist* list) : CImergeDBProc(-1, -1, -1), m_nZone(zone), m_pList(list) {}

    int DoProc(CImergeInterface* link, int socket) override;
    // The entries of one reply page appended to the list (no more than the page holds); nonzero
    // when the page had its count.
    static int ReadPage(const char* reply, CDBPlaylist& list);

private:
    int m_nZone;
    CDBPlaylist* m_pList;
};

// An edit of a series-2 zone's play queue (zones 1 to 4), which must name the queue's version.
class CImergePlayQueueProc : public CImergeProc {
public:
    explicit CImergePlayQueueProc(int zone) : m_nZone(zone) {}

protected:
    // The queue's version and entry count as the server has them; 1 also when it did not answer.
    int ReadPlayQueueVersion();
    // Nonzero for a zone the server has; otherwise the assertion of that line.
    int ZoneValid(int assertLine) const;
    // The request to the zone, sent, and its reply read.
    int Ask(const std::string& body, CImergeCommand* reply);

    int m_nZone;
    int m_nVersion = 0;
    int m_nCount = 0;
};

// A library entry appended to the zone's play queue, or replacing it and played.
class CImergePlayQueueAddItem : public CImergePlayQueueProc {
public:
    CImergePlayQueueAddItem(int zone, int type, int keyB, int keyC, int index, int replace)
        : CImergePlayQueueProc(zone), m_nType(type), m_nKeyB(keyB), m_nKeyC(keyC), m_nIndex(index), m_bReplace(replace) {}

    int DoProc(CImergeInterface* link, int socket) override;

private:
    int m_nType;
    int m_nKeyB;
    int m_nKeyC;
    int m_nIndex;
    int m_bReplace;
};

// The zone's play queue emptied, listed and removed fifteen entries at a time.
class CImergePlayQueueRemoveAll : public CImergePlayQueueProc {
public:
    static constexpr int kPass = 15;

    using CImergePlayQueueProc::CImergePlayQueueProc;
    int DoProc(CImergeInterface* link, int socket) override;
    // A listing reply read: its version and count left, and the removal naming each listed
    // entry by id and position (no more than the reply holds); the entries listed, or -1 when
    // the version, count or listed number is missing.
    static int ReadListing(const char* reply, int& version, int& remaining, std::string& removal);
};

// The server's play cursor moved back to the queue's first entry, and the zone's copy with it.
class CImergePlayQueueReset : public CImergePlayQueueProc {
public:
    using CImergePlayQueueProc::CImergePlayQueueProc;
    int DoProc(CImergeInterface* link, int socket) override;
};
