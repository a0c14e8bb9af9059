#include "varkel/runtime/traceserver.h"

#include <algorithm>

#include "common/widetext.h"
#include "platform/clock.h"
#include "varkel/runtime/traceproducer.h"

CTraceServer& CTraceServer::Instance() {
    static CTraceServer server;
    return server;
}

CTraceServer::CTraceServer() = default;

bool CTraceServer::Open(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = std::fopen(path.c_str(), "a");
    return m_pFile != nullptr;
}

void CTraceServer::Close() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = nullptr;
}

void CTraceServer::SetStateFor(const CQMString& name, bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_states[WideText(name)] = on;
}

void CTraceServer::LoadStateFor(CTraceProducer* producer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (auto kept = m_states.find(WideText(producer->ProducerName())); kept != m_states.end()) producer->SetTraceOn(kept->second);
}

void CTraceServer::RegisterProducer(CTraceProducer* producer, const CQMString& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_producers.begin(), m_producers.end(), producer) == m_producers.end())
        m_producers.push_back(producer);
    producer->SetProducerName(name);
}

void CTraceServer::UnregisterProducer(CTraceProducer* producer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_producers.erase(std::remove(m_producers.begin(), m_producers.end(), producer), m_producers.end());
}

bool CTraceServer::IsRegistered(const CTraceProducer* producer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::find(m_producers.begin(), m_producers.end(), producer) != m_producers.end();
}

void CTraceServer::Write(const CQMString& producerName, const CQMString& text) {
    CQMString name(producerName), body(text);
    name.ConvertTochar();
    body.ConvertTochar();
    // A trace is one line: the console-layout newlines around it are not kept.
    body.TrimLeft("\r\n");
    body.TrimRight("\r\n");
    platform::SystemTime t = platform::LocalTime();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (std::FILE* out : {m_pFile, m_bEcho ? stderr : nullptr}) {
        if (!out) continue;
        std::fprintf(out, "%02d:%02d:%02d.%03d %s: %s\n", t.wHour, t.wMinute, t.wSecond,
                     t.wMilliseconds, static_cast<const char*>(name), static_cast<const char*>(body));
        std::fflush(out);
    }
}

CQMString CTraceServer::HEXString(const void* bytes, int n) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (int i = 0; p && i < n; ++i) {
        if (i) text.push_back(' ');
        text.push_back(kDigits[p[i] >> 4]);
        text.push_back(kDigits[p[i] & 15]);
    }
    CQMString result;
    result.Assign8(text.data(), static_cast<int>(text.size()));
    return result;
}
