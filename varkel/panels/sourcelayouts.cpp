// The controller's layouts of a zone's sources and their key records: a zone's listen-mode
// settings page, a disc player's transport page, and the keys their buttons and pads send.
#include <algorithm>

#include "common/qmmsg.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/house/wndlayout.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/nottaken.h"
#include "varkel/panels/sourceservice.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgLayoutAnswer = 4619;
constexpr std::int16_t kMsgModeOptions = 4123;
constexpr std::int16_t kMsgCommandButton = 4626;
constexpr std::int16_t kMsgPadKey = 4632;
constexpr std::int16_t kMsgButtonKey = 4640;
constexpr std::int16_t kMsgPadPressKey = 4642;
constexpr int kKeyPress = 16384;
constexpr int kModeWindow = 152;
constexpr int kCommandButton = 124;
constexpr int kDirectionKeypad = 153;
constexpr int kLiveLayoutPanel = 168;
constexpr int kGrid = 256;
constexpr int kMargin = 4;

// A button shows its transport symbol (the panels' numbering of their button symbols), or, with
// none, its caption: the command's name.
struct CTransportButton {
    int command;
    int symbol;
};
constexpr CTransportButton kTransport[] = {
    {1852, 1}, {1858, 3}, {1853, 2}, {1855, 11}, {1854, 10}, {1857, 9}, {1856, 8}, {1862, 0}, {1863, 0}, {1869, 0},
};
constexpr int kButtonsPerRow = 5;
constexpr int kRowHeight = 40;
// The pad's directions and Enter.
constexpr int kFirstPadCommand = 1864, kLastPadCommand = 1868;

// One page: its name, an empty icon name, then its controls.
void PutPage(CQMMSG& answer, const CQMString& name, const CWndLayout& page, int layoutParam) {
    answer.PutString(name);
    answer.PutString(CQMString(""));
    page.LoadControls(&answer, layoutParam);
}

void ListenModesPage(CWndLayout& page, CAudioZone& zone) {
    CAudioZoneCtlr* controller = zone.Controller();
    const int categories = controller->NModeCategories();
    const int height = (kGrid - kMargin) / categories;
    for (int c = 0; c < categories; ++c) {
        auto* control = new CControlDef(CQ8WRect(kMargin, kMargin + c * height, kGrid - 2 * kMargin, height - kMargin),
                                        kModeWindow, zone.ID(), controller->ModeCategory(c)->Name(), 0, CControlDef::kGridCoordinates);
        control->m_bSelected = c;  // the mode key
        page.AddControl(control);
    }
}

void TransportPage(CWndLayout& page, CDVDPlayer& player) {
    const int width = (kGrid - kMargin) / kButtonsPerRow;
    int placed = 0;
    for (const CTransportButton& button : kTransport) {
        if (!player.CommandValid(button.command)) continue;
        const int x = kMargin + placed % kButtonsPerRow * width, y = kMargin + placed / kButtonsPerRow * kRowHeight;
        const CQMString caption(CDVDPlayer::CommandText(button.command).c_str());
        auto* control = new CControlDef(CQ8WRect(x, y, width - kMargin, kRowHeight - kMargin), kCommandButton,
                                        button.command, caption, 0, CControlDef::kGridCoordinates);
        control->m_bSelected = button.symbol;
        page.AddControl(control);
        ++placed;
    }
    for (int command = kFirstPadCommand; command <= kLastPadCommand; ++command)
        if (!player.CommandValid(command)) return;
    const int top = kMargin + (placed + kButtonsPerRow - 1) / kButtonsPerRow * kRowHeight;
    const int side = std::min(kGrid - top - kMargin, kGrid / 2);
    page.AddControl(new CControlDef(CQ8WRect((kGrid - side) / 2, top, side, side), kDirectionKeypad, player.ID(),
                                    CQMString(""), 0, CControlDef::kGridCoordinates));
}

}  // namespace

// 4618 {layout id, screen layout type} -> 4619 {0, pages, then each page}.
void CSourceService::Layout(Request& request) {
    std::int32_t layoutId = 0;
    if (!request.Get(&layoutId)) return Bad(request, "cut short", kMsgLayoutAnswer, [](CQMMSG& a) { a.PutInt(0); a.PutInt(0); });
    CQMMSG answer(request.record.SenderID(), kMsgLayoutAnswer);
    answer.PutInt(0);
    const int layoutParam = request.link.Client().m_nLayoutParam;
    CAudioZone* zone = CAudioServer::Instance()->ZoneByID(layoutId);
    CDVDPlayer* player = zone ? nullptr : CDVDPlayer::ByID(layoutId);
    CWndLayout page;
    if (zone && (zone->Controller()->NModeCategories() > 0 || zone->Controller()->BuildsKeypadPages())) {
        const bool modes = zone->Controller()->NModeCategories() > 0, keypad = zone->Controller()->BuildsKeypadPages() != 0;
        answer.PutInt((modes ? 1 : 0) + (keypad ? 1 : 0));
        if (modes) {
            ListenModesPage(page, *zone);
            PutPage(answer, CQMString("Listen Modes"), page, layoutParam);
        }
        if (keypad) {
            CWndLayout keypadPage;
            // The zone's keypad page, live: the panel subscribes to the zone's keypad with it.
            keypadPage.AddControl(new CControlDef(CQ8WRect(kMargin, kMargin, kGrid - 2 * kMargin, kGrid - 2 * kMargin - 1),
                                                  kLiveLayoutPanel, zone->ID(), CQMString(""), 0, CControlDef::kGridCoordinates));
            PutPage(answer, CQMString("Keypad"), keypadPage, layoutParam);
        }
    } else if (player) {
        TransportPage(page, *player);
        answer.PutInt(1);
        PutPage(answer, player->Name(), page, layoutParam);
    } else {
        Bad(request, "names no layout");
        answer.PutInt(0);
    }
    request.link.Send(answer);
}

// 4123 {zone, mode key} -> 4124 {zone, mode key, count, option names}.
void CSourceService::ModeOptions(Request& request) {
    std::int32_t zoneId = 0, key = 0;
    const bool whole = request.GetInts({&zoneId, &key});
    CAudioZone* zone = whole ? CAudioServer::Instance()->ZoneByID(zoneId) : nullptr;
    CModeCategory* category = zone ? zone->Controller()->ModeCategory(key) : nullptr;
    CQMMSG answer(request.record.SenderID(), kMsgModeOptions + 1);
    answer.PutInt(zoneId);
    answer.PutInt(key);
    if (!category) {
        Bad(request, "names no zone or mode");
        answer.PutInt(0);
        return request.link.Send(answer);
    }
    answer.PutInt(category->NOptions());
    for (int i = 0; i < category->NOptions(); ++i) answer.PutString(category->OptionName(i));
    request.link.Send(answer);
}

// A key of a layout's buttons and pads goes to the zone's current source when the context names
// a zone, else to the component the control (or context) names.
void CSourceService::Key(Request& request) {
    std::int32_t first = 0, second = 0, third = 0;
    if (!request.GetInts({&first, &second})) return Bad(request, "cut short; ignored");
    int command = first, context = second, component = first;
    if (request.id == kMsgPadKey) {
        if (!request.Get(&third)) return Bad(request, "cut short; ignored");
        command = second;
        context = third;
    } else if (request.id == kMsgButtonKey || request.id == kMsgPadPressKey) {
        if (!request.Get(&third)) return Bad(request, "cut short; ignored");
        if (third != kKeyPress) return;  // the release does nothing
        command = second;
        context = component = first;
    } else if (request.id != kMsgCommandButton) {
        return;
    }
    Later(request, [this, command, context, component](CQMMSG*) {
        CAudioZone* zone = CAudioServer::Instance()->ZoneByID(context);
        CSystem* system = CSystem::Instance();
        CSystemComponent* target = zone ? zone->ActiveComponent() : system ? system->ComponentByID(component) : nullptr;
        int taken = 0;
        if (auto* player = dynamic_cast<CDVDPlayer*>(target)) taken = player->CommandValid(command) ? player->ExecuteCommand(command, 0) : 0;
        else if (auto* keypad = dynamic_cast<CAudioKeypad*>(target)) taken = keypad->ExecuteCommand(command);
        m_notTaken.Note(context, command, taken != 0, "key %d for %d not taken (no player or keypad, or no link)", command,
                        context);
        return false;
    });
}
