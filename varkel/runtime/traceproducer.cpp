#include "varkel/runtime/traceproducer.h"

#include <cstdarg>

#include "platform/clock.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"

CTraceProducer::CTraceProducer(const CQMString& name)
    : m_name(name), m_bTraceOn(CTraceServer::Instance().DefaultTraceOn() ? 1 : 0) {
    CTraceServer::Instance().RegisterProducer(this, m_name);
}

CTraceProducer::~CTraceProducer() { CTraceServer::Instance().UnregisterProducer(this); }

void CTraceProducer::Trace(const char* format, ...) {
    if (!m_bTraceOn || !format) return;
    CQMString text(CQMSTRING_CHAR);
    va_list args;
    va_start(args, format);
    int n = text.FormatV(format, args);
    va_end(args);
    if (n < 0) text = format;  // an over-long or refused format still leaves a trace
    CTraceServer::Instance().Write(m_name, text);
}

void CTraceProducer::TraceTimed(const CQMString& text) {
    const platform::SystemTime now = platform::LocalTime();
    Trace("%02d:%02d:%02d %s", now.wHour, now.wMinute, now.wSecond, NarrowText(text).c_str());
}
