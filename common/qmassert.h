#pragma once
#include <cstdint>

class CQMString;

// The build text every assertion and crash report carries.
inline constexpr const char* kQMBuildText = "5.5 Build 115.0 Rel";

// Where reports go once the program has a controller connection. The connection plugs itself
// in; before that, reports only reach the debug output.
class CReportChannel {
public:
    virtual ~CReportChannel() = default;
    virtual void SendReport(std::int16_t messageId, const CQMString& text) = 0;
    // Gives the connection a chance to move queued records out, for about ms milliseconds.
    virtual void Pump(std::uint32_t ms) = 0;
};

inline constexpr std::int16_t kMsgAssertReport = 9501;
inline constexpr std::int16_t kMsgTraceReport = 9502;

void SetReportChannel(CReportChannel* channel);
CReportChannel* GetReportChannel();

// A failed check: reported, never fatal.
void QMAssert(const char* sourcePath, int line, int report);
void QMTrace(const char16_t* text);

// Checks a condition; on failure reports it and yields false, so that the caller can return early.
#define QM_VERIFY(cond) ((cond) ? true : (QMAssert(__FILE__, __LINE__, 1), false))
