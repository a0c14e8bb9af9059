#pragma once
#include <cstdint>

#include "drivers/displayframe/displaycommand.h"
#include "drivers/displayframe/serialdisplay.h"
#include "varkel/links/pacedqueue.h"

// How a send-only display treats its queue: whether a command waits for a line rather than being
// dropped, whether an empty queue asked to send is reported, and how a send is traced (its text
// before the write, or its hex dump after it).
struct CSendOnlyStyle {
    bool keepWithoutLine;
    bool reportEmpty;
    bool traceText;
    const char* sendTrace;
};

// A serial display whose commands go out back to back as fast as the comm thread asks: no reply
// is awaited and nothing paces them.
class CSendOnlyDisplay : public CSerialDisplay {
public:
    CSendOnlyDisplay(CSystemComponentDef* def, const CDisplayFamily& family, const CSendOnlyStyle& style);
    ~CSendOnlyDisplay() override;

    int HasCommand() override { return m_queue.IsEmpty() ? 0 : 1; }
    int ProcessCommand() override;

    int QueuedCommands() { return m_queue.Count(); }

protected:
    // The bytes as they go on the line (cut to what a record holds).
    void QueueCommand(const void* bytes, int count);

private:
    const CSendOnlyStyle m_style;
    CPacedQueue<CDisplayCommand> m_queue;
};
