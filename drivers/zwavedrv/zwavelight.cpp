/*
 * Drives Z-Wave lights over a serial line by turning lighting calls into text commands and by
 * following the reports that come back. Switching and dimming set the expected state at once and
 * queue their text, which HasCommand and ProcessCommand then let out one at a time with a minimum
 * spacing. Incoming bytes are cut into lines by ProcessIncomingData and applied to the devices
 * later, in OnComponentIdle. Discovery is itself a queued command, and while it runs WaitFor reads
 * its replies straight from the line. One lock guards the queue, the replies and the devices; it
 * is often taken again while held, so it must be re-entrant.
 */
#include "drivers/zwavedrv/zwavelight.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "drivers/zwavedrv/ZWave_LevitonCOM.h"
#include "drivers/zwavedrv/nodereport.h"
#include "drivers/zwavedrv/zwavelightdevice.h"
#include "drivers/zwavedrv/zwavelightrules.h"
#include "platform/clock.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "zwavelight";
constexpr int kNodeTwiceLine = 192;
constexpr int kOverflowLine = 668;
constexpr int kNoAreaButtonLine = 1065;
constexpr int kNoAreaButtonSetLine = 1101;
constexpr int kNotControllerLine = 1223;
constexpr int kMissingButtonLine = 1255;
constexpr int kShortSceneLine = 1277;
constexpr int kShortAssociationLine = 1300;
constexpr int kQueueLockLine = 1405;
constexpr int kTakeLockLine = 1415;
constexpr int kMaxNode = 232;
constexpr int kButtonClass = 145;
constexpr std::uint32_t kIdleReadMs = 25;
// A byte read waits this long on the line before the wait counts its 25 ms of quiet.
constexpr std::uint32_t kByteWaitMs = 10;
constexpr const char* kEnd = "\r\n";

// The second number is ignored when the format has just one place for it. Results are cut at 63
// characters, so this suits the short fixed commands and not a list of nodes.
std::string Format(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

bool IsLineEnd(std::uint8_t byte) { return byte == '\r' || byte == '\n'; }

// Strips line ends from both sides but leaves spaces alone. A text of nothing but line ends
// becomes empty.
std::string Trimmed(std::string line) {
    const std::size_t first = line.find_first_not_of("\r\n");
    if (first == std::string::npos) return {};
    const std::size_t last = line.find_last_not_of("\r\n");
    return line.substr(first, last - first + 1);
}

// The comma-separated numbers after the ':' of a class report ("<N010:045,003,001,003,000").
std::vector<int> ClassNumbers(const std::string& line) {
    // The example gives 45, 3, 1, 3, 0. Base 10 is named because the fields have leading zeros,
    // which automatic detection would take for octal. Reading stops at the first thing that is no
    // number, keeping what came before, and the clamp keeps each value within an int.
    std::vector<int> numbers;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) return numbers;
    const char* p = line.c_str() + colon + 1;
    while (*p) {
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        if (end == p) break;
        numbers.push_back(static_cast<int>(std::clamp(value, -1L, 99999L)));
        p = *end == ',' ? end + 1 : end;
        if (*end != ',') break;
    }
    return numbers;
}

CZWaveLightDevice* AsZWave(CLightingDevice* device) { return dynamic_cast<CZWaveLightDevice*>(device); }

struct CLocated {
    int deviceClass;
    int typeId;
    const char* text;
};
// Discovery follows this order. Controllers come last, so the switches and dimmers have been
// looked for before any controller's button members are read.
constexpr CLocated kClasses[] = {
    {CZWaveLevitonCOM::kSwitch, CZWaveLightDevice::kSwitch, "Locating Switches"},
    {CZWaveLevitonCOM::kDimmer, CZWaveLightDevice::kDimmer, "Locating Dimmers"},
    {CZWaveLevitonCOM::kController, CZWaveLightDevice::kController, "Locating Controllers"},
};

}  // namespace

CZWave::CZWave(CSystemComponentDef* def)
    : CLightDeviceCtlr(def), CDeviceInterface(1000, 500, def ? def->TypeName() : CQMString("ZWave")) {
    AddType(CZWaveLightDevice::kDimmer, CQMString("ZWave Dimmer"), 32, CQMString("Node Number"), 0);
    AddType(CZWaveLightDevice::kSwitch, CQMString("ZWave Switch"), 32, CQMString("Node Number"), 0);
    AddType(CZWaveLightDevice::kController, CQMString("ZWave Controller"), 32, CQMString("Node Number"), 0);
    AddType(CZWaveLightDevice::kArea, CQMString("ZWave Area"), 32, CQMString(""), 1);
    SetOptionWord(4);
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    // Nothing was sent before the first command.
    m_sendTimer.SetElapsed(kCommandSpacingMs);
}

CZWave::~CZWave() = default;

// The spacing is counted from the end of the previous command, where ProcessCommand restarts the
// timer.
int CZWave::HasCommand() {
    CQMCriticalLock lock(*this, kSource, kTakeLockLine);
    return m_sendTimer.Elapsed() >= kCommandSpacingMs && !m_commands.empty() ? 1 : 0;
}

int CZWave::ProcessCommand() {
    CCommand command;
    {
        // The command is taken off the queue under the lock but run without it. A discovery waits
        // on many replies, and other threads must be able to queue meanwhile. A command whose send
        // fails is not put back.
        CQMCriticalLock lock(*this, kSource, kTakeLockLine);
        if (m_commands.empty()) return 1;
        command = m_commands.front();
        m_commands.erase(m_commands.begin());
    }
    const int result = command.kind == CCommand::kDiscover ? FindAllDevices() : Send(command.text);
    m_sendTimer.Restart();
    return result;
}

void CZWave::Queue(const std::string& text, CCommand::Kind kind) {
    CQMCriticalLock lock(*this, kSource, kQueueLockLine);
    m_commands.push_back({text, kind});
}

int CZWave::CommandStackEmpty() {
    CQMCriticalLock lock(*this, kSource, kTakeLockLine);
    return m_commands.empty() ? 1 : 0;
}

// The text must bring its own line end, since nothing is added here. Returns 0 when there is no
// communication thread or the write fails.
int CZWave::Send(const std::string& text) {
    if (!CommThread()) return 0;
    if (TraceOn()) Trace("SEND: %s", Trimmed(text).c_str());
    if (!Write(text.data(), static_cast<int>(text.size()))) {
        Trace("Send Failed");
        return 0;
    }
    return 1;
}

int CZWave::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    // On overflow the unfinished line already held is dropped and the new bytes start at the
    // front. A block larger than the whole buffer is cut to its size, which keeps the copy below
    // in bounds.
    if (m_nReceived + n > kReceiveSize) {
        m_nReceived = 0;
        AssertWrap(kSource, kOverflowLine);
        n = std::min(n, kReceiveSize);
    }
    std::memcpy(m_receive + m_nReceived, bytes, static_cast<std::size_t>(n));
    m_nReceived += n;
    for (;;) {
        // Only a carriage return ends a line. With "\r\n" the line feed stays behind as the first
        // byte of the next line and is trimmed off there. Bytes after the last carriage return
        // wait for the next call.
        const auto* cr = static_cast<const std::uint8_t*>(std::memchr(m_receive, '\r', static_cast<std::size_t>(m_nReceived)));
        if (!cr) break;
        const int length = static_cast<int>(cr - m_receive) + 1;
        const std::string line = Trimmed(std::string(reinterpret_cast<const char*>(m_receive), static_cast<std::size_t>(length)));
        std::memmove(m_receive, m_receive + length, static_cast<std::size_t>(m_nReceived - length));
        m_nReceived -= length;
        if (line.empty()) continue;
        if (TraceOn()) Trace("RECV: %s", line.c_str());
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_replies.push_back(line);
    }
    return 1;
}

void CZWave::OnComponentIdle() {
    CLightDeviceCtlr::OnComponentIdle();
    std::vector<std::string> replies;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // Swapping empties the shared list in one short step, so lines can go on arriving while
        // these are handled.
        replies.swap(m_replies);
    }
    for (const std::string& line : replies) HandleReply(line);
}

void CZWave::HandleReply(const std::string& line) {
    // Six characters are the least that hold "<N", a three-digit node and the kind of report at
    // index 5, which is read below.
    if (line.rfind("<N", 0) != 0 || line.size() < 6) return;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    CZWaveLightDevice* device = ZWaveDeviceByNode(*this, ThreeDigits(line, 2));
    if (!device) return;
    if (line[5] == 'S') {
        // "<N005S003,050" gives scene 3 and level 50 for node 5. A negative result means no number
        // was there, and that part of the state is left as it was.
        const int scene = ThreeDigits(line, 6);
        if (scene >= 0) device->SetLastScene(scene);
        const std::size_t comma = line.find(',');
        if (comma != std::string::npos && ThreeDigits(line, comma + 1) >= 0) SetLevelState(*device, ThreeDigits(line, comma + 1));
    } else if (line[5] == ':' && device->TypeID() == CZWaveLightDevice::kController) {
        const std::vector<int> numbers = ClassNumbers(line);
        // The button is the fifth number and its event the sixth, so at least six are needed.
        // Reports of classes other than 145 end here without a refresh.
        if (numbers.size() <= 5 || numbers[0] != kButtonClass) return;
        CZWaveLightButton* button = device->Button(numbers[4]);
        if (!button) return;
        device->SetCurrentButton(numbers[4]);
        // The press happened at the controller itself, so send is false: the states kept here
        // follow it and no command is queued.
        ActivateButton(*button, ButtonEventIsOn(*this, *button, numbers[5]), false);
    } else {
        return;
    }
    CLightingServer::UpdateScenes(1);
    RefreshAreaStates(*this);
}

// Makes the button's members the nodes that a following command without a node number acts on.
// Callers hold the lock and queue that command afterwards.
void CZWave::SelectButton(const CZWaveLightButton& button) {
    // A button that is still selected needs no new lines. This is why commands addressed to a
    // single node clear m_pSelected.
    if (m_pSelected == &button) return;
    std::vector<std::string> lines;
    std::string line = ">N";
    bool first = true;
    for (CZWaveLightDevice* member : MemberDevices(*this, button)) {
        const std::string node = std::to_string(member->Node());
        // Members 3, 5 and 12 give ">N3,5,12". When a comma and the next node would pass
        // kSelectionLine, the line is closed and a new one starts, such as ">AP12". The limit does
        // not count the line end.
        if (!first && line.size() + 1 + node.size() > kSelectionLine) {
            lines.push_back(line + kEnd);
            line = ">AP" + node;
        } else {
            line += (first ? "" : ",") + node;
        }
        first = false;
    }
    // A button without members still sends a selection, ">N,", so the next command does not fall
    // on the nodes selected before.
    if (first) line += ",";
    lines.push_back(line + kEnd);
    for (const std::string& text : lines) Queue(text);
    m_pSelected = &button;
}

void CZWave::ActivateButton(CZWaveLightButton& button, bool on, bool send) {
    // The selection has to be queued ahead of the action, because ">ON,UP" and ">S7,UP" name no
    // nodes themselves.
    if (send) SelectButton(button);
    const bool scene = ApplyButton(*this, button, on);
    if (!send) return;
    Queue(scene ? Format(">S%d,UP\r\n", button.Scene()) : on ? ">ON,UP\r\n" : ">OFF,UP\r\n");
}

// Loads are addressed by their node, and areas through the members of their button 0. A controller
// is neither and gets 0; its buttons are worked by ActivateDevicePreset.
int CZWave::SwitchDevice(CLightingDevice* lighting, bool on) {
    CZWaveLightDevice* device = AsZWave(lighting);
    if (!device) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (device->IsLoad()) {
        Queue(Format(on ? ">N%dON,UP\r\n" : ">N%dOFF,UP\r\n", device->Node()));
        device->QMState(on ? CLightingDevice::kOn : CLightingDevice::kOff);
        m_pSelected = nullptr;
    } else if (device->TypeID() == CZWaveLightDevice::kArea && device->Button(0)) {
        ActivateButton(*device->Button(0), on, true);
    } else {
        return 0;
    }
    RefreshAreaStates(*this);
    return 1;
}

int CZWave::ActivateDevice(CLightingDevice* device) { return SwitchDevice(device, true); }

int CZWave::DeactivateDevice(CLightingDevice* device) { return SwitchDevice(device, false); }

int CZWave::DimDeviceTo(CLightingDevice* lighting, int percent) {
    CZWaveLightDevice* device = AsZWave(lighting);
    if (!device || device->TypeID() == CZWaveLightDevice::kController) return 0;
    percent = std::clamp(percent, 0, 100);
    // Percent is scaled to the 0 to 99 that is sent: 100 gives 99, 50 gives 49, and 1 gives 0 by
    // integer division. The state keeps the percent as asked.
    const int level = percent * 99 / 100;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (device->TypeID() == CZWaveLightDevice::kArea) {
        const CZWaveLightButton* button = device->Button(0);
        if (!button) return 0;
        SelectButton(*button);
        Queue(Format(">L%d,UP\r\n", level));
        // The area's command reaches all its members at once, so each one's state is set here. The
        // area's own state is left to RefreshAreaStates.
        for (CZWaveLightDevice* member : MemberDevices(*this, *button)) {
            member->SetLastScene(0);
            member->QMState(CLightingDevice::kDimmed + percent);
        }
    } else {
        Queue(Format(">N%dL%d,UP\r\n", device->Node(), level));
        device->QMState(CLightingDevice::kDimmed + percent);
        m_pSelected = nullptr;
    }
    RefreshAreaStates(*this);
    return 1;
}

int CZWave::ActivateDevicePreset(CLightingDevice* lighting, int preset) {
    CZWaveLightDevice* device = AsZWave(lighting);
    if (!device || device->TypeID() != CZWaveLightDevice::kController) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    CZWaveLightButton* button = device->Button(preset);
    if (!button) return 0;
    device->SetCurrentButton(preset);
    // A preset toggles: a button that is active now is switched off, any other is switched on. The
    // button also becomes the current one, which a later ramp on this controller uses.
    ActivateButton(*button, !ButtonActive(*this, *button), true);
    RefreshAreaStates(*this);
    return 1;
}

int CZWave::ExecuteRampDevice(CLightingDevice* lighting, int code) {
    CZWaveLightDevice* device = AsZWave(lighting);
    const char* ramp = RampCode(code);
    if (!device || !ramp) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (device->TypeID() == CZWaveLightDevice::kController) {
        // A ramp names no button, so it acts on the one last pressed or activated.
        const CZWaveLightButton* button = device->Button(device->CurrentButton());
        if (!button) return 0;
        SelectButton(*button);
        Queue(std::string(">") + ramp + kEnd);
    } else {
        Queue(">N" + std::to_string(device->Node()) + ramp + kEnd);
        m_pSelected = nullptr;
    }
    // A stop is followed by ">UP", which makes the stopped nodes take their level.
    if (code == 136) Queue(std::string(">UP") + kEnd);
    RefreshAreaStates(*this);
    return 1;
}

int CZWave::IsDeviceState(CLightingDevice* lighting, int state, int flag) {
    CZWaveLightDevice* device = AsZWave(lighting);
    if (!device) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // A negative answer means the Z-Wave rules do not decide this state, and the base class is
    // asked instead.
    const int answer = ZWaveDeviceState(*this, *device, state);
    return answer < 0 ? CLightDeviceCtlr::IsDeviceState(device, state, flag) : answer;
}

int CZWave::LoadLinkComponents(CLightingDevice* device, std::vector<CLinkComponent>& list) {
    return LoadAreaMembers(*this, AsZWave(device), list, kSource, kNoAreaButtonLine);
}

int CZWave::SetLinkComponents(CLightingDevice* device, const std::vector<CLinkComponent>& list) {
    return SetAreaMembers(*this, AsZWave(device), list, kSource, kNoAreaButtonSetLine);
}

CLightingDevice* CZWave::CreateDevice(int typeId) {
    return CZWaveLightDevice::IsZWaveType(typeId) ? new CZWaveLightDevice(typeId, this) : nullptr;
}

int CZWave::ReadData(CQMFile* file, int version) {
    // The client data comes before the lighting data, and WriteData must keep the same order or
    // saved files will not read back. A failure in the first part skips the second.
    return ReadClientData(file, version) && CLightDeviceCtlr::ReadData(file, version) ? 1 : 0;
}

int CZWave::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CLightDeviceCtlr::WriteData(file, version) ? 1 : 0;
}

void CZWave::Reset() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // Areas are collected by id first and removed afterwards, since removing them inside the loop
    // would shift the indexes it runs on.
    std::vector<int> areas;
    for (int i = 0; i < NSubDevices(); ++i)
        if (CZWaveLightDevice* device = ZWaveDevice(*this, i)) {
            device->RebuildButtons();
            if (device->TypeID() == CZWaveLightDevice::kArea) areas.push_back(device->ID());
        }
    for (int id : areas) RemoveSubDevice(id);
    // The buttons were just rebuilt, so the remembered address may belong to one that is gone, or
    // later to a different one.
    m_pSelected = nullptr;
    // Discovery is queued and not run here, so Reset returns without waiting for the network. Its
    // text is unused, because ProcessCommand goes by the kind.
    Queue("", CCommand::kDiscover);
}

// Reads until a line contains the expected text anywhere in it, and returns 0 on a read error, an
// overlong line or a timeout. Lines that do not match are traced and passed over; they do not
// reach HandleReply.
int CZWave::WaitFor(const std::string& expected, std::string* line) {
    CQMTimer wait;
    std::string held;
    while (wait.Elapsed() < kReplyWaitMs) {
        std::uint8_t byte = 0;
        const int got = Read(&byte, 1, kByteWaitMs);
        if (got < 0) return 0;
        if (got == 0) {
            platform::Sleep(kIdleReadMs);
            continue;
        }
        // Skips the line feed left over from the previous line's "\r\n".
        if (held.empty() && IsLineEnd(byte)) continue;
        held.push_back(static_cast<char>(byte));
        if (held.size() > kMaxWaitBytes) return 0;
        if (byte != '\r') continue;
        const std::string text = Trimmed(held);
        held.clear();
        if (TraceOn()) Trace("RECV: %s", text.c_str());
        // Each whole line starts the wait afresh, so kReplyWaitMs limits the time since the last
        // line and not the time in total.
        wait.Restart();
        if (text.find(expected) != std::string::npos) {
            *line = text;
            return 1;
        }
    }
    return 0;
}

int CZWave::FindAllDevices() {
    for (const CLocated& located : kClasses)
        if (!LocateClass(located.deviceClass, located.typeId, located.text)) return 0;
    if (CZWaveLightDevice* primary = ZWaveDeviceByNode(*this, 1)) ReadConfiguration(*primary);
    Trace("FindAllDevices() Done OK");
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return 1;
}

// Returns 0 only when a send fails, which stops the whole discovery. No answer, or a node outside
// 1 to 232, just ends this class with 1 so that the next is tried.
int CZWave::LocateClass(int deviceClass, int typeId, const char* text) {
    Trace("%s", text);
    // A mesh holds at most 232 nodes: an interface that finds more is answering garbage.
    for (int instance = 1; instance <= kMaxNode; ++instance) {
        Trace("  Searching for Instance #%d", instance);
        if (!Send(Format(">?FI0,%d,0,%d\r\n", deviceClass, instance))) return 0;
        std::string answer;
        if (!WaitFor("<F", &answer)) return 1;
        const int node = ThreeDigits(answer, answer.find("<F") + 2);
        if (node < 1 || node > kMaxNode) return 1;
        CZWaveLightDevice* device = ZWaveDeviceByNode(*this, node);
        if (!device) {
            if (!Send(Format(">N%d?NN\r\n", node))) return 0;
            const std::string reply = Format("<N%03d", node);
            if (!WaitFor(reply, &answer)) return 1;
            // The extra 1 steps over the character after the node: "<N012:Lamp" gives "Lamp". A
            // reply that ends there gives an empty name.
            const std::size_t at = answer.find(reply) + reply.size() + 1;
            const std::string name = at < answer.size() ? answer.substr(at) : std::string();
            // Locked only now that the name has arrived, so other threads are not held up during
            // the waits.
            CQMCriticalLock lock(*this, kSource, __LINE__);
            device = AsZWave(AddNewSubDevice(typeId, CQMString(name.c_str()), 1));
            if (!device) return 1;
            device->SetDeviceAddress(node);
            if (CSystem* system = CSystem::Instance()) system->NotifyConfigChanged();
            if (typeId == CZWaveLightDevice::kController) AddControllerKeypad(*this, kTypeId, *device);
        }
        if (deviceClass != CZWaveLevitonCOM::kController) continue;
        // The node was already held under another type. It keeps that type, and the search goes on
        // with the next instance.
        if (device->TypeID() != CZWaveLightDevice::kController) {
            AssertWrap(kSource, kNotControllerLine);
            continue;
        }
        ReadConfiguration(*device);
    }
    return 1;
}

// The button is looked up again after each wait: a reset from another thread rebuilds them.
void CZWave::ReadConfiguration(CZWaveLightDevice& device) {
    // Buttons are numbered from 1 in the queries but from 0 in the device, so number 1 is
    // Button(0).
    const auto button = [&](int number) {
        CZWaveLightButton* found = device.Button(number - 1);
        if (!found) AssertWrap(kSource, kMissingButtonLine);
        return found;
    };
    for (int number = 1; number <= CZWaveLightDevice::kControllerButtons; ++number) {
        if (!button(number)) return;
        std::string answer;
        if (!Send(Format(">N%dSE45,2,%d\r\n", device.Node(), number)) || !WaitFor(":045", &answer)) return;
        std::vector<int> numbers = ClassNumbers(answer);
        if (numbers.size() < 5) {
            AssertWrap(kSource, kShortSceneLine);
            return;
        }
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            CZWaveLightButton* read = button(number);
            if (!read) return;
            // The scene is the fourth number: ":045,003,001,003,000" sets scene 3.
            read->SetScene(numbers[3]);
        }
        if (!Send(Format(">N%dSE133,2,%d\r\n", device.Node(), number)) || !WaitFor(":133", &answer)) return;
        numbers = ClassNumbers(answer);
        if (numbers.size() < 5) {
            AssertWrap(kSource, kShortAssociationLine);
            return;
        }
        CQMCriticalLock lock(*this, kSource, __LINE__);
        CZWaveLightButton* read = button(number);
        if (!read) return;
        // Members start at the sixth number: ":133,006,001,005,000,003,007" adds nodes 3 and 7. A
        // reply of exactly five numbers is valid and adds none. A node that AddNode refuses is
        // asserted, and the rest are still added.
        for (std::size_t i = 5; i < numbers.size(); ++i)
            if (!read->AddNode(numbers[i])) AssertWrap(kSource, kNodeTwiceLine);
    }
}
