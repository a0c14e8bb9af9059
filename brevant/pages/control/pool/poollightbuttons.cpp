#include "brevant/pages/control/pool/poollightbuttons.h"

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/qmpushbutton.h"
#include "common/serversend.h"

namespace {

struct Command {
    const char* text;
    COLORREF tint;
};

constexpr Command kCommands[CPoolLightButtons::kCodes] = {
    {"All Off", 0},   {"All On", 0},          {"Color Set", 0}, {"Color Sync", 0},     {"Color Swim", 0},
    {"Party", 0},     {"Romance", 0},         {"Caribbean", 0}, {"American", 0},       {"Sunset", 0},
    {"Royal", 0},     {"Save", 0},            {"Recall", 0},    {"Blue", 0xFF3232},    {"Green", 0x32FF32},
    {"Red", 0x3232FF}, {"White", 0xFFFFFF},   {"Magenta", 0xFF32FF}, {"Thumper", 0},   {"Mode", 0},
    {"Reset", 0},     {"Hold", 0},
};

bool InRange(int code) { return code >= 0 && code < CPoolLightButtons::kCodes; }

}  // namespace

const char* CPoolLightButtons::Text(int code) { return InRange(code) ? kCommands[code].text : ""; }

COLORREF CPoolLightButtons::Tint(int code) { return InRange(code) ? kCommands[code].tint : 0; }

void CPoolLightButtons::AddRow(CQMWindow* parent, const CQMRect& rect, int firstCode, int count) {
    if (count < 1) return;
    const int width = (rect.width - (count - 1) * kGap) / count;
    for (int i = 0; i < count; ++i) {
        const int code = firstCode + i;
        // The texts are the controller's own names, not looked up.
        CQMPushButton* button =
            parent->AddPushButton({rect.x + i * (width + kGap), rect.y, width, rect.height}, CQMString(Text(code)),
                                  kCommandBase + code);
        if (const COLORREF tint = Tint(code)) button->SetFaceColor(BlendColor(button->GetFaceColor(), tint, 0.5));
        m_buttons.push_back({button, code});
    }
}

bool CPoolLightButtons::OnCommand(int command, const CPoolModel& model) {
    bool mine = false;
    for (const Entry& e : m_buttons) mine = mine || kCommandBase + e.code == command;
    if (!mine) return false;
    SendInts(0, pool::kMsgLightCommand, {model.m_nControllerID, command - kCommandBase});
    for (const Entry& e : m_buttons) e.button->Select(0);
    return true;
}

void CPoolLightButtons::ShowRunning(int code) {
    const int running = code >= kFirstRunning ? code : -1;
    for (const Entry& e : m_buttons) {
        if (e.code == running) e.button->SetBlinking(1);
        else e.button->Select(0);
    }
}
