/*
 * Turns actions on output points into command lines for the mixer, and the mixer's replies back
 * into point states. The configured output class steers both directions: classes below 3 carry a
 * level, the others are on or off. SetOutput stores the new state at once and queues a line on the
 * bus, and the idle poll queues queries. The bus later hands each reply line to ProcessReply,
 * which overwrites the stored state with what the mixer reports.
 */
#include "drivers/xapdrv/xap400io.h"

#include <cctype>
#include <iterator>
#include <optional>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/xapdrv/xap400i.h"
#include "drivers/xapdrv/xap400lines.h"
#include "varkel/links/bridge.h"

namespace {

struct ClassEntry {
    int number;
    const char* name;
    char letter;
};

// The drop list is sent in this order, and ClassLetter looks up the same table, so a new class
// needs its entry here. Gain and mute can share a letter because the command word tells them
// apart.
constexpr ClassEntry kClasses[] = {
    {CXAP400_IO::kInputGain, "Input Gain", 'I'},   {CXAP400_IO::kMicGain, "Mic Gain", 'M'},
    {CXAP400_IO::kOutputGain, "Output Gain", 'O'}, {CXAP400_IO::kInputMute, "Input Mute", 'I'},
    {CXAP400_IO::kMicMute, "Mic Mute", 'M'},       {CXAP400_IO::kOutputMute, "Output Mute", 'O'},
    {CXAP400_IO::kPhoneLine, "Phone Line Enable", ' '},
};

// Case is ignored in the reply, so "i" matches 'I'. The phone line's blank never matches, since
// tokens hold no blanks. The cast is needed because toupper is undefined for negative chars.
bool SameLetter(const std::string& token, char letter) {
    return token.size() == 1 && std::toupper(static_cast<unsigned char>(token[0])) == letter;
}

}  // namespace

CXAP400_IO::CXAP400_IO(CSystemComponentDef* def) : COutputController(def) { SetOptionWord(kOptionWord); }

char CXAP400_IO::ClassLetter() const {
    for (const ClassEntry& c : kClasses)
        if (c.number == OutputClass()) return c.letter;
    return ' ';
}

// Null without a bridge, or when the bridge leads to another kind of interface; callers must test
// for it.
CXAP400Interface* CXAP400_IO::Bus() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CXAP400Interface*>(bridge->DeviceInterface()) : nullptr;
}

// Touches only the one bit and also clears it: going from class 13 to 12 turns 0x104000 back into
// 0x4000.
void CXAP400_IO::UpdatePhoneLineOption() {
    SetOptionWord(OutputClass() == kPhoneLine ? OptionWord() | kPhoneLineOption : OptionWord() & ~kPhoneLineOption);
}

void CXAP400_IO::SetConfig(CQMMSG* msg) {
    // The base takes the class from the message, so it must run before the option bit is worked
    // out.
    COutputController::SetConfig(msg);
    UpdatePhoneLineOption();
}

int CXAP400_IO::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(OutputClass());
    msg->PutInt(static_cast<int>(std::size(kClasses)));
    for (const ClassEntry& c : kClasses) {
        msg->PutString(CQMString(c.name));
        msg->PutInt(c.number);
    }
    return 1;
}

int CXAP400_IO::ReadData(CQMFile* file, int version) {
    // Client data comes before controller data, in the same order as WriteData; changing one side
    // alone would misread saved files.
    if (!ReadClientData(file, version) || !COutputController::ReadData(file, version)) return 0;
    UpdatePhoneLineOption();
    return 1;
}

int CXAP400_IO::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && COutputController::WriteData(file, version) ? 1 : 0;
}

int CXAP400_IO::IsVariableOutput(CIOPoint*) { return IsVariable() ? 1 : 0; }

int CXAP400_IO::SetOutput(CIOPoint* point, int value) {
    CXAP400Interface* bus = Bus();
    if (!point || !bus) return 0;
    const int channel = point->DeviceID();
    if (IsVariable()) {
        point->SetVariableState(value);
        // Level 50 on channel 1 of Input Gain becomes "#70 GAIN 1 I -22 A".
        bus->QueueLine(XAPSetGainLine(channel, ClassLetter(), XAPLevelToGain(value)));
        return 1;
    }
    // Any nonzero value counts as on, so 5 is stored and sent as 1.
    const int on = value != 0 ? 1 : 0;
    point->SetState(on);
    bus->QueueLine(OutputClass() == kPhoneLine ? XAPPhoneLine(channel, on) : XAPSetMuteLine(channel, ClassLetter(), on));
    return 1;
}

int CXAP400_IO::ProcessTransportKey(int key) {
    char dialled = 0;
    if (key >= kDigitKeys && key < kDigitKeys + 10) dialled = static_cast<char>('0' + key - kDigitKeys);
    else if (key == kStarKey) dialled = '*';
    else if (key == kPoundKey) dialled = '#';
    CXAP400Interface* bus = Bus();
    if (!dialled || !bus) return 0;
    const CIOPoint* first = Point(0);
    // Dialling uses the first point's channel, or channel 1 when the controller has no points.
    bus->QueueLine(XAPDialLine(first ? first->DeviceID() : 1, dialled));
    return 1;
}

void CXAP400_IO::OnComponentIdle() {
    if (m_pollTimer.Elapsed() < kPollMs) return;
    // Restarted before the bus is looked up, so a controller without one also waits a full period
    // before it tries again.
    m_pollTimer.Restart();
    if (CXAP400Interface* bus = Bus()) Poll(bus);
}

void CXAP400_IO::Poll(CXAP400Interface* bus) {
    for (int i = 0; i < NPoints(); ++i) {
        const CIOPoint* point = Point(i);
        if (point->SkipFlag()) continue;
        bus->QueueLine(IsVariable() ? XAPQueryGainLine(point->DeviceID(), ClassLetter()) : XAPQueryMuteLine(point->DeviceID(), ClassLetter()));
    }
}

// Every controller on the bus gets every line, so command, channel and letter must all fit before
// a point changes. "#70 GAIN 1 I -20.00 A" has six tokens and sets channel 1 of Input Gain to
// level 53.
void CXAP400_IO::ProcessReply(const std::string& line) {
    const std::vector<std::string> tokens = XAPReplyTokens(line);
    // The address, the command and at least a channel.
    if (tokens.size() < 3) return;
    const std::string& command = tokens[1];
    const std::optional<int> channel = XAPNumber(tokens[2]);
    if (!channel) return;
    CIOPoint* point = IOByDeviceID(*channel);
    if (!point) return;
    if (command == "GAIN" && IsVariable()) {
        if (tokens.size() < 6 || !SameLetter(tokens[3], ClassLetter())) return;
        if (const std::optional<int> gain = XAPNumber(tokens[4])) point->SetVariableState(XAPGainToLevel(*gain));
    } else if (command == "MUTE" && !IsVariable()) {
        if (tokens.size() < 5 || !SameLetter(tokens[3], ClassLetter())) return;
        if (const std::optional<int> state = XAPNumber(tokens[4])) point->SetState(*state);
    } else if (command == "TE" && OutputClass() == kPhoneLine) {
        // A TE reply has no letter, so its state stands one token earlier than in a MUTE reply.
        if (tokens.size() < 4) return;
        if (const std::optional<int> state = XAPNumber(tokens[3])) point->SetState(*state);
    }
}
