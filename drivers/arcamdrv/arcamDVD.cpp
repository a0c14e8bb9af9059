/*
 * Translates the controller's command ids into DV29 command characters and reads the player's
 * answers. ExecuteCommand looks most ids up in a table, but builds the drawer and zoom commands
 * from the last state held in m_cDrawer and m_cZoom. Everything sent passes through QueueCommand
 * to the framed link, which hands each answer back to ProcessMessage. That ends the wait and lets
 * TraceAnswer log the answer, keep the two states and queue follow-up queries.
 */
#include "drivers/arcamdrv/arcamDVD.h"

#include <string>

#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "arcamDVD";
constexpr int kDrawerToggle = 1872;
constexpr int kZoomIn = 1892;
constexpr int kZoomOut = 1893;
constexpr int kFamily = 18;

struct CCommand {
    int id;
    const char* chars;
};
// The drawer toggle and the two zoom ids have no row here, since their characters depend on the
// player's state.
constexpr CCommand kCommands[] = {
    {1845, "J~~"}, {1850, "*1~"}, {1851, "*0~"}, {1852, "@0~"}, {1853, "@1~"}, {1854, "@31"},
    {1855, "@30"}, {1856, "A11"}, {1857, "A01"}, {1858, "@2~"}, {1860, "F1~"}, {1862, "L~~"},
    {1863, "M~~"}, {1864, "K:~"}, {1865, "K;~"}, {1866, "K<~"}, {1867, "K>~"}, {1868, "K=~"},
    {1869, "N~~"}, {1870, "E0~"}, {1873, "G1~"}, {1874, "I0~"}, {1875, "I1~"}, {1876, "I2~"},
    {1877, "I3~"}, {1878, "I4~"}, {1879, "I5~"}, {1880, "I6~"}, {1881, "I7~"}, {1882, "I8~"},
    {1883, "I9~"}, {1887, "P1~"}, {1890, "A10"}, {1891, "A00"},
};

// The ids the player registers, in the order the core is told of them.
constexpr int kRegistered[] = {1850, 1851, 1852, 1853, 1858, 1854, 1855, 1856, 1857, 1890, 1891,
                               1860, 1862, 1863, 1864, 1865, 1866, 1867, 1868, 1869, 1870, 1872,
                               1873, 1874, 1875, 1876, 1877, 1878, 1879, 1880, 1881, 1882, 1883,
                               1887, 1892, 1893, 1845};

// Zoom levels "0" to "4", round in either direction.
char NextZoom(char level, int step) { return static_cast<char>('0' + ((level - '0') + step + 5) % 5); }

}  // namespace

CArcamDVD::CArcamDVD(CSystemComponentDef* def)
    : CDVDPlayer(def, 1), CDeviceInterface(128, 1000, def->TypeName()),
      m_link(*this, {kSource, 357, 364, '!', "\nsend ArcamDVD MSG:  ", 10}) {
    SetDefaultSerial(0, 19200, 0, 0, 8, 1);
}

CArcamDVD::~CArcamDVD() = default;

int CArcamDVD::ReadData(CQMFile* file, int version) {
    // Events are registered only when both reads succeed; a failed load returns 0 with nothing
    // registered.
    if (!CSystemComponent::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    RegisterEventServer();
    return 1;
}

int CArcamDVD::WriteData(CQMFile* file, int version) {
    return CSystemComponent::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CArcamDVD::RegisterEventServer() {
    // Each registered id needs a row in kCommands or a branch of its own in ExecuteCommand, which
    // otherwise returns 0 for it.
    for (int id : kRegistered) CEventServer::CheckCommand(ID(), id, kFamily, 1);
}

// The player's notifications keep the line alive; a silent player is asked for them again.
void CArcamDVD::OnComponentIdle() {
    // Runs on the first idle call only: asks for the firmware version, then switches the status
    // notifications on.
    if (m_bFirstPass) {
        QueueCommand("7Q~");
        QueueCommand("61~");
        m_bFirstPass = 0;
    }
    if (m_answerTimer.Elapsed() > kSilenceMs) {
        QueueCommand("61~");
        // Without this restart each further idle pass would queue another "61~" until the player
        // answered.
        m_answerTimer.Restart();
    }
}

int CArcamDVD::ExecuteCommand(int commandId, int) {
    if (commandId == kDrawerToggle) {
        // m_cDrawer changes only when an "O" answer arrives, so two toggles before that answer
        // send the same command.
        QueueCommand(m_cDrawer == '0' ? "O1~" : "O0~");
        return 1;
    }
    if (commandId == kZoomIn || commandId == kZoomOut) {
        // The new level is kept at once, so two quick zooms move two steps without waiting for an
        // answer. It wraps: zoom in from '4' gives (4 + 1 + 5) % 5 = 0, zoom out from '0' gives (0
        // - 1 + 5) % 5 = 4.
        m_cZoom = NextZoom(m_cZoom, commandId == kZoomIn ? 1 : -1);
        const char chars[] = {'D', m_cZoom, '~', 0};
        QueueCommand(chars);
        return 1;
    }
    for (const CCommand& command : kCommands)
        if (command.id == commandId) {
            QueueCommand(command.chars);
            return 1;
        }
    return 0;
}

// The command type adds the lead and the CR: "O1~" goes out as the five bytes "!O1~" and CR, and
// the awaited character is 'O'.
void CArcamDVD::QueueCommand(const char* chars) { m_link.Queue(std::make_unique<CArcamDVDCommand>(chars)); }

int CArcamDVD::HasCommand() { return m_link.HasCommand(); }

int CArcamDVD::ProcessCommand() { return m_link.ProcessCommand(); }

int CArcamDVD::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    return m_link.ProcessIncomingData(bytes, count, [this](std::uint8_t* answer, int length) {
        ProcessMessage(answer, length);
    });
}

// An answer: "!", the command character, the answer code, data, CR. Codes "0" and "5" carry
// nothing to read.
int CArcamDVD::ProcessMessage(std::uint8_t* message, int length) {
    // Restarted before the length check, so even an answer too short to read counts as a sign of
    // life.
    m_answerTimer.Restart();
    if (!message || length < 5) {
        AssertWrap(kSource, 419);
        return 0;
    }
    message[length - 1] = 0;
    Trace("receive ArcamDVD MSG: %s", reinterpret_cast<const char*>(message));
    // Ends the wait whatever the answer code, so a code that carries no data still frees the line
    // for the next command.
    m_link.Answered(message[1]);
    const std::uint8_t code = message[2];
    if (code == '0' || code == '5') return 0;
    // The length less four leaves out the "!", the command character, the code and the end byte.
    // For "!D@2" and CR the length is 5, so one data byte, '2', is passed.
    TraceAnswer(message[1], code, message + 3, length - 4);
    return 1;
}

// The data bytes the answer holds before its end; those it lacks read as 0, which no case takes.
void CArcamDVD::TraceAnswer(std::uint8_t command, std::uint8_t code, const std::uint8_t* data, int n) {
    const auto at = [&](int i) -> char { return i < n ? static_cast<char>(data[i]) : 0; };
    // For the "A" and "D" commands these two codes come with the value itself; code 'A' makes the
    // driver ask for it with a query.
    const bool reported = code == '@' || code == 'B';
    switch (command) {
        case '*':
            if (at(0) == '1') Trace(". Power On");
            else if (at(0) == '0') Trace(". Standby mode");
            break;
        case '0':
            // Each number is one byte offset by '0', so ':' (58) reads as 10. The first data byte
            // is not shown.
            if (n >= 3) Trace(". Disc Time %d:%d", at(1) - '0', at(2) - '0');
            break;
        case '4':
            if (n >= 2) Trace(". System Status %c", at(1));
            break;
        case '6':
            if (at(0) == '1') Trace(". Status Notifications On");
            else if (at(0) == '0') Trace(". Status Notifications Off");
            break;
        case '7':
            if (n >= 2) Trace(". Firmware Version %c.%c", at(0), at(1));
            break;
        case '@':
            if (at(0) == '0') Trace(". Play State = Playing");
            else if (at(0) == '1') Trace(". Play State = Stopped");
            else if (at(0) == '3') Trace(". Play State = Other State");
            break;
        case 'A':
            if (reported && n >= 2) Trace(". Play Speed %c  %c", at(0), at(1));
            else if (code == 'A') QueueCommand("AQ~");
            break;
        case 'D':
            // The range check keeps m_cZoom within '0' to '4', which the modulo step in NextZoom
            // relies on.
            if (reported && n >= 1 && at(0) >= '0' && at(0) <= '4') {
                m_cZoom = at(0);
                Trace(". Zoom level %c", m_cZoom);
            } else if (code == 'A') {
                QueueCommand("DQ~");
            }
            break;
        case 'O':
            if (n >= 1) {
                // Any byte is kept as it comes; whatever is not '0' makes the next toggle send
                // "O0~".
                m_cDrawer = at(0);
                Trace(". Drawer %c", m_cDrawer);
            }
            break;
        default:
            break;
    }
}
