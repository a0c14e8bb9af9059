/*
 * Holds route commands in a queue until the comm thread fetches them, then writes each with a CR.
 * AddCommand fills the queue, ProcessCommand takes one command a call, and the two derived classes
 * supply only types, baud and assertion place.
 */
#include "drivers/gefendrv/gefeninterface.h"

#include <algorithm>
#include <string>
#include <utility>

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

CGefenInterface::CGefenInterface(CDeviceInterfaceDef* def, const int* types, int nTypes, int baud, const char* source,
                                 int overflowLine)
    : CDeviceNetwork(def, 100, 100),
      m_types(types),
      m_nTypes(nTypes),
      m_source(source),
      m_nOverflowLine(overflowLine),
      m_queue(*this, "") {
    SetDefaultSerial(0, baud, 0, 0, 8, 1);
}

CGefenInterface::~CGefenInterface() { m_queue.Clear(); }

void CGefenInterface::AddCommand(std::unique_ptr<CGefenCommand> command) {
    if (!command) return;
    // Checked before adding, so the queue can reach 101; the next command then drops all 101 and
    // is left alone in it.
    if (m_queue.Count() > kMaxQueued) {
        AssertWrap(m_source, m_nOverflowLine);
        m_queue.Clear();
    }
    m_queue.Add(std::move(command));
}

int CGefenInterface::CanAccept(int typeId) { return std::count(m_types, m_types + m_nTypes, typeId) > 0 ? 1 : 0; }

// Routes queued while the line was down are stale once it is up.
void CGefenInterface::Connected(int connected) {
    // Emptied before the base class hears of the connection, so no old route is left by then.
    if (connected) m_queue.Clear();
    CDeviceNetwork::Connected(connected);
}

int CGefenInterface::ProcessCommand() {
    // The command leaves the queue before the write, so a failed one is not repeated. Only a
    // failed write returns 0.
    std::unique_ptr<CGefenCommand> command = m_queue.Take();
    if (!command || !CommThread()) return 1;
    const std::string text = NarrowText(command->Text());
    Trace("Keva SEND: %s", text.c_str());
    const std::string bytes = text + "\r";
    return Write(bytes.data(), static_cast<int>(bytes.size())) ? 1 : 0;
}

CGEFEN_HDMI_4X4interface::CGEFEN_HDMI_4X4interface(CDeviceInterfaceDef* def)
    : CGefenInterface(def, kTypes, 2, 19200, ".\\gefen_HDMI_4X4interface", 87) {}

CGEFEN_HDMI_8X8interface::CGEFEN_HDMI_8X8interface(CDeviceInterfaceDef* def)
    : CGefenInterface(def, kTypes, 1, 9600, ".\\gefen_HDMI_8X8interface", 86) {}
