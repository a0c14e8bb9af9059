#include "drivers/russounddrv/cav66.h"

#include <algorithm>

#include "drivers/russounddrv/cav66i.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosource.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kAudioFamily = 10;
constexpr int kControllerCommand = 1573;
constexpr int kZoneCommands[] = {1334, 1335};
// A CDeviceInterface of the sizes that saved data before version 35 held.
constexpr int kOldClientVersion = 35;

struct CModel {
    int zones;
    int sources;
    int keypad;
};

CModel ModelOf(int type) {
    switch (type) {
        case CCAV66::kACAE5: return {8, 12, 0x71};
        case CCAV66::kZXPE5: return {6, 12, 0x71};
        default: return {6, 6, 0x70};
    }
}

CQMString Numbered(const char* format, int n) {
    CQMString text(CQMSTRING_CHAR);
    text.Format(format, n);
    return text;
}

}  // namespace

CCAV66::CCAV66(CSystemComponentDef* def)
    : CAudioZoneCtlr(def),
      CTraceProducer(TypeName()),
      m_nType(def ? def->TypeID() : kCAV66),
      m_nKeypad(ModelOf(m_nType).keypad),
      m_layouts(CKeypadMenuLayout::BuildAll()) {
    const CModel model = ModelOf(m_nType);
    for (int i = 0; i < model.zones; ++i) AddZone(new CCAV66Zone(this));
    for (int i = 0; i < model.sources; ++i) AddSource(new CAudioSource());
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 1;
    m_nBaseSettings[3] = 12;
    m_nFeatures = m_nType == kACAE5 ? 12 : 4;
    CModeCategory* loudness = AddModeCategory(CQMString("Loudness"));
    loudness->AddOption(CQMString("Loundness On"), 1);
    loudness->AddOption(CQMString("Loundness Off"), 0);
}

CCAV66::~CCAV66() = default;

int CCAV66::ControllerNumber() const { return std::max(1, DeviceNetID()); }

CCAV66Zone* CCAV66::CAVZone(int index) const { return dynamic_cast<CCAV66Zone*>(Zone(index)); }

// The ACA-E5's zones count on from its place in the chain of controllers.
void CCAV66::SetLogicalIds() {
    if (m_nType != kACAE5) return;
    for (int i = 0; i < NZones(); ++i) Zone(i)->SetLogicalID(ControllerNumber() * 8 - 8 + i);
}

int CCAV66::ReadData(CQMFile* file, int version) {
    if (version < kOldClientVersion) {
        CDeviceInterface discarded(nullptr, 100, 100);
        discarded.ReadClientData(file, version);
    } else if (!ReadClientData(file, version)) {
        return 0;
    }
    if (!CAudioZoneCtlr::ReadData(file, version)) return 0;
    for (int i = 0; i < NZones(); ++i) {
        for (int command : kZoneCommands) CEventServer::CheckCommand(Zone(i)->ID(), command, kAudioFamily, 1);
        ShowMenuLayout(CAVZone(i), CKeypadMenuLayout::kMainMenu);
    }
    SetLogicalIds();
    CEventServer::CheckCommand(ID(), kControllerCommand, kAudioFamily, 1);
    return 1;
}

int CCAV66::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CCAV66::Install() {
    NumberZones(m_nType == kZXPE5 ? 8 : ControllerNumber() * 8 - 8);
    for (int i = 0; i < NZones(); ++i) Zone(i)->SetName(Numbered("Zone %d", i + 1));
    for (int i = 0; i < MaxSources(); ++i) {
        CAudioSource* source = Source(i);
        source->SetID(CIDServer::NewID());
        source->SetConfigName(Numbered("Source %d", i + 1));
        source->SetInputName(Numbered("Source %d", i + 1));
    }
    CAudioZoneCtlr::Install();
    CEventServer::CheckCommand(ID(), kControllerCommand, kAudioFamily, 1);
}

void CCAV66::OnComponentInit() {
    CAudioZoneCtlr::OnComponentInit();
    SetLogicalIds();
}

int CCAV66::Send(std::unique_ptr<CCAV66Command> command, Queue queue) {
    CCAV66Interface* port = RNETPortOf(this);
    if (!port) return 0;
    switch (queue) {
        case Queue::kCommand: port->PostCommand(std::move(command)); break;
        case Queue::kStatus: port->PostStatus(std::move(command)); break;
        case Queue::kText: port->PostText(std::move(command)); break;
    }
    return 1;
}

int CCAV66::QueryZone(int zone, int item) {
    const int ctl = ControllerId();
    auto command = std::make_unique<CCAV66Command>();
    command->Add({ctl, 0x00, 0x7F, ctl, zone, m_nKeypad, 0x01, 0x04, 0x02, 0x00, zone, item, 0x00, 0x00});
    command->Finish();
    command->m_nWait = 250;
    if (item == kAllZone) {
        Trace("QueryZoneAll %d", zone + 1);
        command->m_nWait = 700;
    }
    return Send(std::move(command), Queue::kStatus);
}

int CCAV66::PowerEvent(int zone, int on) {
    const int ctl = ControllerId();
    auto command = std::make_unique<CCAV66Command>();
    command->Add({ctl, 0x00, 0x7F, ctl, zone, m_nKeypad, 0x05, 0x02, 0x02, 0x00, 0x00, 0xDC, 0x00, on ? 1 : 0, 0x00,
                  zone, 0x00, 0x01});
    command->Finish();
    command->m_nWait = 250;
    return Send(std::move(command), Queue::kStatus);
}

int CCAV66::KeyEvent(int zone, int key) {
    auto command = std::make_unique<CCAV66Command>(m_nKeypad, ControllerId(), 0x00, zone, key, 0, 0, 0, 0x02);
    command->m_nWait = 250;
    return Send(std::move(command), Queue::kCommand);
}

void CCAV66::StartUpEvent() {
    Send(std::make_unique<CCAV66Command>(m_nKeypad, ControllerId(), 0x00, 0x00, 0x55, 0x01, 0x03, 0x00, 0x35, 0x00,
                                         0x02),
         Queue::kStatus);
}

void CCAV66::ActivateZone(int index) {
    if (CCAV66Zone* zone = CAVZone(index)) zone->Activate();
}

bool CCAV66::ShownOnTab(const CAudioZone* zone) const {
    return zone && CAudioServer::Instance()->TabLayoutManager()->HasAnyTabID(zone->ID());
}

bool CCAV66::PlaysSMS3(const CAudioZone* zone) const {
    CSystemComponent* media = zone ? zone->ActiveMP3() : nullptr;
    return media && media->ComponentType() == kSMS3Stream;
}

void CCAV66::ShowMediaName(CAudioZone* zone) {
    if (CSystemComponent* media = zone->ActiveMP3()) ShowTextKeypad(zone, media->Name(), 1, 0, 0);
}

// Nothing more is queued while commands wait: polls would only delay them.
void CCAV66::OnComponentIdle() {
    CCAV66Interface* port = RNETPortOf(this);
    if (!port) return;
    if (port->CommandCount() == 0) {
        if (IsE5()) {
            if (m_bPollNow) {
                StartUpEvent();
                for (int i = 0; i < NZones(); ++i)
                    if (ShownOnTab(Zone(i))) CAVZone(i)->m_bActivated = 1;
                m_bPollNow = 0;
            }
            for (int i = 0; i < NZones(); ++i) {
                CCAV66Zone* zone = CAVZone(i);
                if (!zone->m_bActivated || zone->m_activationTimer.Elapsed() <= kActivationQueryMs) continue;
                QueryZone(zone->LogicalID(), kAllZone);
                zone->m_bActivated = 0;
                zone->m_activationTimer.Restart();
            }
        } else if (m_bPollNow || m_pollTimer.Elapsed() > kPollMs) {
            Trace("POSTING STATUS QUERIES");
            for (int i = 0; i < NZones(); ++i) {
                if (!ShownOnTab(Zone(i))) continue;
                for (int item : {kPower, kSource, kVolume}) QueryZone(i, item);
            }
            m_bPollNow = 0;
            m_pollTimer.Restart();
        }
    }
    CAudioZoneCtlr::OnComponentIdle();
}
