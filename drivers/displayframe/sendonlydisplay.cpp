#include "drivers/displayframe/sendonlydisplay.h"

#include <algorithm>
#include <memory>
#include <string>

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"

namespace {
constexpr const char* kSource = "sendonlydisplay";
}  // namespace

CSendOnlyDisplay::CSendOnlyDisplay(CSystemComponentDef* def, const CDisplayFamily& family, const CSendOnlyStyle& style)
    : CSerialDisplay(def, family), m_style(style), m_queue(*this, "") {}

CSendOnlyDisplay::~CSendOnlyDisplay() { m_queue.Clear(); }

void CSendOnlyDisplay::QueueCommand(const void* bytes, int count) {
    auto command = std::make_unique<CDisplayCommand>();
    command->count = std::clamp(count, 0, static_cast<int>(command->bytes.size()));
    std::copy_n(static_cast<const std::uint8_t*>(bytes), command->count, command->bytes.begin());
    m_queue.Add(std::move(command));
}

int CSendOnlyDisplay::ProcessCommand() {
    if (m_queue.IsEmpty()) {
        if (m_style.reportEmpty) AssertWrap(kSource, __LINE__);
        return 0;
    }
    const bool line = CommThread() != nullptr;
    if (!line && m_style.keepWithoutLine) return 0;
    std::unique_ptr<CDisplayCommand> command = m_queue.Take();
    if (!command) return 0;
    if (!line) return 1;
    const char* bytes = reinterpret_cast<const char*>(command->bytes.data());
    if (m_style.traceText) Trace(m_style.sendTrace, std::string(bytes, static_cast<std::size_t>(command->count)).c_str());
    const int result = Write(bytes, command->count);
    if (!m_style.traceText && TraceOn())
        Trace(m_style.sendTrace, NarrowText(CTraceServer::HEXString(bytes, command->count)).c_str());
    return result;
}
