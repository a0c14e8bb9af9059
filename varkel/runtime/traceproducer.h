#pragma once
#include "common/qmstring.h"

// Every driver class that reports what it does is a trace producer: its lines go to the trace
// service under its name while its tracing is on.
class CTraceProducer {
public:
    explicit CTraceProducer(const CQMString& name);
    virtual ~CTraceProducer();
    CTraceProducer(const CTraceProducer&) = delete;
    CTraceProducer& operator=(const CTraceProducer&) = delete;

    // One trace line, printf rules of the 8-bit format; nothing while tracing is off.
    void Trace(const char* format, ...);
    // One trace line with the present local time (hh:mm:ss) in front.
    void TraceTimed(const CQMString& text);
    int TraceOn() const { return m_bTraceOn; }
    void SetTraceOn(int on) { m_bTraceOn = on ? 1 : 0; }
    const CQMString& ProducerName() const { return m_name; }
    void SetProducerName(const CQMString& name) { m_name = name; }

private:
    CQMString m_name;
    int m_bTraceOn;
};
