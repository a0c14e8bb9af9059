/*
 * Turns mode, input and power requests into nine-byte commands and passes them to the base class,
 * which queues them. Each setter checks its index against a table, then goes through Queue and
 * MakeCommand. The source names and the input commands are read by the same index, so a source's
 * place in the list decides what is sent for it. The chosen input is remembered and sent again
 * behind each power-on.
 */
#include "drivers/sharpdispdrv/sharplcd.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "sharplcd";
constexpr CDisplayFamily kFamily{1000, 500, 9600, 9, 1, 1, 16, 0, 0};
constexpr const char* kSourceNames[] = {"TV",
                                        "(IN1) Video",
                                        "(IN1) Component",
                                        "(IN2) Video",
                                        "(IN2) Component",
                                        "(IN5) Digital PC",
                                        "(IN5) Analog PC",
                                        "(IN5) Digital AV",
                                        "(IN5) Analog AV",
                                        "iLink",
                                        "CARD",
                                        "(IN3)",
                                        "(IN4)"};
// The first eleven names are those that data saved before kVersionIN3 already holds; ReadData adds
// the rest, at index 11 and 12.
constexpr int kSourcesBeforeIN3 = 11;

// An input takes one or two commands: the AV input first (none: ""), then its own.
struct CInputCommands {
    const char* avInput;
    const char* command;
    const char* parameter;
};
// The rows follow the order of kSourceNames and have to be kept in step with it. Index 3, "(IN2)
// Video", queues IAVD with 2 and then INP2 with 1.
constexpr CInputCommands kInputs[] = {{"", "ITVD", "0"},  {"1", "INP1", "1"}, {"1", "INP1", "2"}, {"2", "INP2", "1"},
                                      {"2", "INP2", "2"}, {"5", "INP5", "5"}, {"5", "INP6", "6"}, {"5", "INP7", "7"},
                                      {"5", "INP8", "8"}, {"", "LINK", "0"},  {"", "ICRD", "0"},  {"", "IAVD", "3"},
                                      {"", "IAVD", "4"}};
constexpr int kInputCount = static_cast<int>(std::size(kInputs));
// The index is itself the WIDE parameter, so an entry cannot be moved without changing what is
// sent. The two entries named "Zoom" are separate modes, 3 and 6.
constexpr const char* kModeNames[] = {"Toggle", "Side Bar", "S.Stretch", "Zoom", "Stretch", "Normal", "Zoom", "Stretch (PC)", "Dot By Dot"};
constexpr int kModeCount = static_cast<int>(std::size(kModeNames));

}  // namespace

CSharpLCD::CSharpLCD(CSystemComponentDef* def) : CSynchronousDisplay(def, kFamily) {}

int CSharpLCD::ReadData(CQMFile* file, int version) {
    if (!CSynchronousDisplay::ReadData(file, version)) return 0;
    // The saved sources are read first, so the two added here land behind them at the indexes
    // kInputs expects.
    if (version < kVersionIN3)
        for (int n = kSourcesBeforeIN3; n < kInputCount; ++n) AddNewSource(CQMString(kSourceNames[n]));
    return 1;
}

void CSharpLCD::Install() {
    CDisplay::Install();
    for (const char* name : kSourceNames) AddNewSource(CQMString(name));
}

CQMString CSharpLCD::ModeName(int n) { return CQMString(n >= 0 && n < kModeCount ? kModeNames[n] : "Error"); }

int CSharpLCD::SetMode(int n) {
    if (n < 0 || n >= kModeCount) return 0;
    Queue("WIDE", std::to_string(n));
    return 1;
}

int CSharpLCD::SetDisplaySourceActive(int index) {
    if (index < 0 || index >= kInputCount) return 1;
    const CInputCommands& input = kInputs[index];
    if (*input.avInput) Queue("IAVD", input.avInput);
    Queue(input.command, input.parameter);
    // Power on brings the television up on it.
    SetActiveSource(index);
    return 1;
}

void CSharpLCD::QueuePower(int on) {
    if (!on) {
        Queue("POWR", "0");
        return;
    }
    Queue("POWR", "1");
    Queue("RSPW", "1");
    // A negative active source means none has been chosen yet. Otherwise its commands are queued
    // behind the power command.
    if (ActiveSource() >= 0) SetDisplaySourceActive(ActiveSource());
}

void CSharpLCD::Queue(std::string_view command, std::string_view parameter) { QueueCommand(MakeCommand(command, parameter)); }

std::unique_ptr<CSyncCommand> CSharpLCD::MakeCommand(std::string_view command, std::string_view parameter) {
    auto record = std::make_unique<CSyncCommand>();
    // The spaces pad both fields to four places: WIDE with 3 becomes "WIDE3", three spaces and the
    // CR at index 8.
    record->bytes.fill(' ');
    record->bytes[8] = '\r';
    if (command.size() > 4 || parameter.size() > 4) {
        AssertWrap(kSource, __LINE__);
        return record;
    }
    std::copy(command.begin(), command.end(), record->bytes.begin());
    std::copy(parameter.begin(), parameter.end(), record->bytes.begin() + 4);
    return record;
}
