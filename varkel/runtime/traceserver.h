#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "common/qmstring.h"

class CTraceProducer;

// The trace service: one log file under the root folder (and stderr when asked), one line per
// trace, "<time> <producer>: <text>".
class CTraceServer {
public:
    static CTraceServer& Instance();

    // Opens (appends to) the log file; closing it stops the file output.
    bool Open(const std::string& path);
    void Close();
    void SetEchoToStderr(bool on) { m_bEcho = on; }
    // New producers start with this tracing setting.
    void SetDefaultTraceOn(bool on) { m_bDefaultOn = on; }
    bool DefaultTraceOn() const { return m_bDefaultOn; }

    // The tracing kept for a producer's name, which a producer that takes a new name loads; a
    // name without a kept state leaves the producer's as it is.
    void SetStateFor(const CQMString& name, bool on);
    void LoadStateFor(CTraceProducer* producer);

    void RegisterProducer(CTraceProducer* producer, const CQMString& name);
    void UnregisterProducer(CTraceProducer* producer);
    bool IsRegistered(const CTraceProducer* producer);

    void Write(const CQMString& producerName, const CQMString& text);

    // Bytes as upper-case hex pairs separated by blanks ("60 01 8C"), for binary frames.
    static CQMString HEXString(const void* bytes, int n);

private:
    CTraceServer();
    std::mutex m_mutex;
    std::FILE* m_pFile = nullptr;
    bool m_bEcho = false;
    bool m_bDefaultOn = true;
    std::vector<CTraceProducer*> m_producers;
    std::map<std::u16string, bool> m_states;
};
