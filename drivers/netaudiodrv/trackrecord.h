#pragma once
#include "common/qmstring.h"

class CServerClient;

// What a service keeps of one of its playlist items. A first text marks a fixed item (a live
// station: it is not paused); the second is the item's identifier; the next three are the texts
// the playlist shows, and the first value times 1000 its length in milliseconds.
struct CTrackRecord {
    int id = -1;
    CQMString text1;
    CQMString text2;
    CQMString text3;
    CQMString text4;
    CQMString text5;
    int value1 = -1;
    int value2 = -1;
    CQMString text6;
    double real = 0.0;

    virtual ~CTrackRecord() = default;
    bool IsFixed() const { return !text1.IsEmpty(); }
};

// A browse action a service queues to handle later on a thread of its own.
struct CBrowseRequest {
    int listId = 0;
    int itemId = 0;
    CServerClient* client = nullptr;
    int sinkId = 0;
    CQMString text;
};
