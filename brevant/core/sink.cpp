#include "brevant/core/sink.h"

#include <memory>

#include "common/qmassert.h"

void CSinkServer::AddSink(CObjectSink* sink) {
    if (!sink) {
        QMAssert("sink", 43, 1);
        return;
    }
    m_sinks.AddTail(sink);
}

void CSinkServer::AddSinkHead(CObjectSink* sink) {
    if (!sink) {
        QMAssert("sink", 53, 1);
        return;
    }
    m_sinks.AddHead(sink);
}

void CSinkServer::RemoveSink(CObjectSink* sink) {
    while (CQMPos pos = m_sinks.Find(sink)) m_sinks.RemoveAt(pos);
}

template <typename Call>
void CSinkServer::ForEachLiveSink(Call call) {
    std::unique_ptr<CQMObList> snapshot(m_sinks.CreateSortedList());
    for (CQMPos pos = snapshot->GetHeadPosition(); pos;) {
        auto* sink = static_cast<CObjectSink*>(snapshot->GetNext(pos));
        if (m_sinks.Contains(sink)) call(sink);
    }
}

void CSinkServer::Broadcast(int item, int flags) {
    ForEachLiveSink([&](CObjectSink* sink) { sink->NotifyState(item, flags); });
}

void CSinkServer::Broadcast(int item, int flags, void* data) {
    ForEachLiveSink([&](CObjectSink* sink) { sink->NotifyState(item, flags, data); });
}
