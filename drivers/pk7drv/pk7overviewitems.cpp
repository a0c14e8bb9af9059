#include "drivers/pk7drv/pk7overviewitems.h"

#include "common/localstring.h"
#include "common/qmassert.h"
#include "drivers/deviceimage/windowtexts.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/hvacsystem.h"
#include "varkel/lighting/lightingdevice.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/security/secpartition.h"
#include "varkel/security/securityserver.h"
#include "varkel/system/system.h"

namespace {

constexpr int kNameFont = 24;
constexpr int kNameMargin = 20;
constexpr int kCentred = 18;
constexpr int kLeftMiddle = 17;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kVolumeBlue = 0x3232FF;
constexpr std::uint32_t kBlack = 0;
constexpr int kVolumeSegments = 19;
constexpr int kSegmentPitch = 4;
constexpr int kSegmentWidth = 3;

std::uint32_t WithOpacity(std::uint32_t color, std::uint32_t opacity) { return opacity << 24 | color; }

CQMString Fitted(CPK7ListWnd* list, const CQMString& text, int reservedWidth) {
    CPK7Device* device = list ? list->Device() : nullptr;
    const CPK7ResourceFile* fonts = device ? device->FontFile() : nullptr;
    return fonts ? fonts->EllipsizeAt(kNameFont, text, list->Rect().width - reservedWidth - kNameMargin) : text;
}

}  // namespace

CPK7_Overview_Item::CPK7_Overview_Item(CPK7ListWnd* list, const CQMString& text, int reservedWidth)
    : CPK7ListItem(Fitted(list, text, reservedWidth), CPK7Button::kNoPicture, CQMString()), m_pList(list) {}

int CPK7_Overview_Item::NotifyState(int, int) {
    if (m_pList) m_pList->MarkForRedraw();
    return 1;
}

CPK7_Media_Item::CPK7_Media_Item(CPK7ListWnd* list, CAudioZone* zone)
    : CPK7_Overview_Item(list, zone->Name(), 80), m_pZone(zone), m_picture(zone->ActiveIcon()), m_nStep(-1) {
    zone->AddSink(static_cast<CObjectSink*>(this));
}

CPK7_Media_Item::~CPK7_Media_Item() { m_pZone->RemoveSink(static_cast<CObjectSink*>(this)); }

int CPK7_Media_Item::VolumeStep(const CAudioZone& zone) {
    if (!zone.IsOn() || (zone.Controller() && zone.Controller()->VolumeType() == 1)) return -1;
    return zone.GetUIVolume() * (kVolumeSegments - 1) / 100;
}

int CPK7_Media_Item::NotifyState(int, int) {
    const CQMString picture = m_pZone->ActiveIcon();
    const int step = VolumeStep(*m_pZone);
    if (picture != m_picture || step != m_nStep) List()->MarkForRedraw();
    m_picture = picture;
    m_nStep = step;
    return 1;
}

void CPK7_Media_Item::DrawExtra(CPK7Stream& stream, const CQMRect& row) {
    CPK7Device* device = List()->Device();
    const CPK7ResourceFile* pictures = device ? device->ResourceFile(7, false) : nullptr;
    if (!pictures) return;
    CQMRect part = row;
    part = part.BreakOffRight(80, 0);
    stream.DrawPicture(part, pictures, m_pZone->ActiveIcon());
    const int step = VolumeStep(*m_pZone);
    if (step < 0) return;
    CQMRect bar = part.CreateSplitBottom(12);
    bar.BreakOffBottom(4, 0);
    for (int i = 0; i < kVolumeSegments; ++i)
        stream.FillRectOpaque(CQMRect(bar.x + kSegmentPitch * i, bar.y, kSegmentWidth, bar.height), i <= step ? kVolumeBlue : kBlack);
}

CPK7_Climate_Item::CPK7_Climate_Item(CPK7ListWnd* list, CHVACSystem* system)
    : CPK7_Overview_Item(list, system->Name(), 75), m_pSystem(system) {
    system->AddSink(static_cast<CObjectSink*>(this));
}

CPK7_Climate_Item::~CPK7_Climate_Item() { m_pSystem->RemoveSink(static_cast<CObjectSink*>(this)); }

void CPK7_Climate_Item::DrawExtra(CPK7Stream& stream, const CQMRect& row) {
    const std::unique_ptr<CHVACState> state = CHVACState::Factory(*m_pSystem);
    if (!state) return;
    m_pSystem->GetState(state.get());
    const int f = std::min(row.height / 2, 21);
    const int mode = state->hvacState;
    const int kind = m_pSystem->Kind();
    CQMRect rest = row;
    if (kind == 2 && mode == 5) {
        stream.DrawText(CQMString("OffLine"), kNameFont, kWhite, rest.BreakOffRight(75, 0), kCentred);
    } else if (kind == 1 || kind == 2 || kind == 3) {
        stream.DrawText(TemperatureText(state->roomTemp), kNameFont, kWhite, rest.BreakOffRight(40, 0), kCentred);
        CQMRect strip = rest.BreakOffRight(40, 0);
        if (kind == 2) {
            if (const auto* single = dynamic_cast<const CHVACState_SingleSP*>(state.get()))
                stream.DrawText(TemperatureText(single->setpoint), f, kGreen, strip, kCentred);
        } else if (mode == 4) {
            strip.CenterDownTo(strip.width, 2 * f);
            const CQMRect heat = strip.BreakOffBottom(f, 0);
            stream.DrawText(TemperatureText(state->heatSetpoint), f, kRed, heat, kCentred);
            stream.DrawText(TemperatureText(state->coolSetpoint), f, kBlue, strip, kCentred);
        } else if (mode == 1 || mode == 2) {
            stream.DrawText(TemperatureText(state->heatSetpoint), f, kRed, strip, kCentred);
        } else if (mode == 3) {
            stream.DrawText(TemperatureText(state->coolSetpoint), f, kBlue, strip, kCentred);
        }
    } else {
        QM_VERIFY(false);
    }
    CQMRect name = row;
    name.BreakOffLeft(6, 0);
    stream.DrawWrappedText(m_pSystem->Name(), 16, kWhite, name, kLeftMiddle, 2);
}

int CPK7_Security_Item::StateOf(int status) {
    if (status & CSecPartition::kLinkLost) return kNotReady;
    if (status & (CSecPartition::kFire | CSecPartition::kArmed)) return kArmed;
    if (status & CSecPartition::kReady) return kReady;
    return kNotReady;
}

CPK7_Security_Item::CPK7_Security_Item(CPK7ListWnd* list, CSecPartition* partition)
    : CPK7_Overview_Item(list, partition->Name(), 110), m_nPartitionID(partition->ID()), m_nState(StateOf(partition->State())) {}

bool CPK7_Security_Item::RefreshState() {
    const CSecPartition* partition = CSecurityServer::PartitionByID(m_nPartitionID);
    const int state = StateOf(partition ? partition->State() : CSecPartition::kLinkLost);
    if (state == m_nState) return false;
    m_nState = state;
    return true;
}

void CPK7_Security_Item::DrawExtra(CPK7Stream& stream, const CQMRect& row) {
    static constexpr const char* kKeys[] = {"Armed", "Ready", "Not Ready"};
    static constexpr std::uint32_t kColors[] = {kRed, kGreen, kWhite};
    const auto state = static_cast<std::size_t>(m_nState);
    const std::uint32_t color = kColors[state];
    CQMRect box = row.CreateSplitRight(96);
    box.Inset(12, 12);
    const int right = box.x + box.width - 1, bottom = box.y + box.height - 1;
    stream.DrawLine(box.x, box.y, right, box.y, WithOpacity(color, 0x80));
    stream.DrawLine(box.x, bottom, right, bottom, WithOpacity(color, 0x80));
    stream.DrawLine(box.x, box.y, box.x, bottom, WithOpacity(color, 0x40));
    stream.DrawLine(right, box.y, right, bottom, WithOpacity(color, 0x40));
    stream.FillRectColor(box, WithOpacity(color, 0x30));
    stream.DrawText(LoadLocalString(kKeys[state], "Security", 1), 12, color, box, kCentred);
}

int CPK7_Lighting_Item::LevelOf(const CLightingKeypad& keypad) {
    CLightingDeviceList devices;
    keypad.LoadDevices(devices);
    if (devices.empty()) return 0;
    int sum = 0;
    for (CLightingDevice* device : devices) {
        const int v = device->QMState();
        if (v >= 151 && v <= 250) sum += v - 150;
        else if (v == 0 || (v >= 100 && v <= 131)) sum += 100;
    }
    const int level = sum * (kBars - 1) / 100 / static_cast<int>(devices.size());
    return sum > 0 ? std::max(level, 1) : level;
}

CPK7_Lighting_Item::CPK7_Lighting_Item(CPK7ListWnd* list, CLightingKeypad* keypad)
    : CPK7_Overview_Item(list, keypad->Name(), 50), m_nKeypadID(keypad->ID()), m_nLevel(LevelOf(*keypad)) {}

bool CPK7_Lighting_Item::RefreshState() {
    const CLightingKeypad* keypad = CLightingServer::KeypadByID(m_nKeypadID);
    const int level = keypad ? LevelOf(*keypad) : 0;
    if (level == m_nLevel) return false;
    m_nLevel = level;
    return true;
}

void CPK7_Lighting_Item::DrawExtra(CPK7Stream& stream, const CQMRect& row) {
    CQMRect part = row.CreateSplitRight(56);
    part.CenterDownTo(part.width, 16);
    for (int i = 0; i < kBars; ++i)
        stream.FillRectOpaque(CQMRect(part.x + kSegmentPitch * i, part.y, kSegmentWidth, part.height), i < m_nLevel ? kWhite : kBlack);
}

void AddOverviewItems(CPK7Device& device, CPK7ListWnd& list, int kind) {
    static constexpr const char* kHomeKeys[][2] = {{"Conditions", "Weather"}, {"Forecast", "Weather"}, {"House Mode", "Page"}};
    const CTabLayout& tabs = device.Tabs(kind);
    CSystem* system = CSystem::Instance();
    CAudioServer* audio = CAudioServer::Instance();
    for (int id : tabs.IDs()) {
        std::unique_ptr<CPK7ListItem> item;
        switch (kind) {
            case CPK7Device::kOverviewTabs:
                if (id >= 0 && id < 3) item = std::make_unique<CPK7_Overview_Item>(&list, LoadLocalString(kHomeKeys[id][0], kHomeKeys[id][1], 0), 0);
                break;
            case CPK7Device::kZoneTabs:
                if (CAudioZone* zone = audio ? audio->ZoneByID(id) : nullptr) item = std::make_unique<CPK7_Media_Item>(&list, zone);
                else item = std::make_unique<CPK7_Overview_Item>(&list, CQMString("Zone"), 0);
                break;
            case CPK7Device::kHVACTabs:
                if (CHVACSystem* hvac = system ? system->HVACSystemByID(id) : nullptr) item = std::make_unique<CPK7_Climate_Item>(&list, hvac);
                else item = std::make_unique<CPK7_Overview_Item>(&list, CQMString("Zone"), 0);
                break;
            case CPK7Device::kPartitionTabs:
                if (CSecPartition* partition = CSecurityServer::PartitionByID(id)) item = std::make_unique<CPK7_Security_Item>(&list, partition);
                else item = std::make_unique<CPK7_Overview_Item>(&list, CQMString("Partition"), 0);
                break;
            default:
                if (CLightingKeypad* keypad = CLightingServer::KeypadByID(id)) item = std::make_unique<CPK7_Lighting_Item>(&list, keypad);
                else item = std::make_unique<CPK7_Overview_Item>(&list, CQMString("Keypad"), 0);
                break;
        }
        if (item) list.AddItem(std::move(item));
    }
}
