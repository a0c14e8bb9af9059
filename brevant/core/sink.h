#pragma once
#include "common/qmoblist.h"

// A listener to an in-process data model. By convention the first int names the item that
// changed (0 when there is one) and the second holds change flags.
class CObjectSink {
public:
    virtual ~CObjectSink() = default;
    virtual int NotifyState(int item, int flags, void* data) = 0;
    virtual int NotifyState(int item, int flags) = 0;
};

// The observer registry a data model derives from; it does not own its sinks.
class CSinkServer {
public:
    CSinkServer() = default;
    CSinkServer(const CSinkServer&) = delete;
    CSinkServer& operator=(const CSinkServer&) = delete;
    virtual ~CSinkServer() = default;

    virtual void AddSink(CObjectSink* sink);
    virtual void AddSinkHead(CObjectSink* sink);
    virtual void RemoveSink(CObjectSink* sink);
    bool HasSinks() { return !m_sinks.IsEmpty(); }

    // Each sink registered when the call starts, and still registered when its turn comes, is
    // called once per registration.
    void Broadcast(int item, int flags);
    void Broadcast(int item, int flags, void* data);

private:
    template <typename Call>
    void ForEachLiveSink(Call call);

    CQMObList m_sinks;
};
