#include "drivers/sonydrv/sonycav.h"

#include <algorithm>

#include "drivers/sonydrv/sonycavlistenmodes.h"
#include "drivers/sonydrv/sonycavzone.h"
#include "drivers/sonydrv/sonyhex.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {
constexpr const char* kSource = "sonyCAV";
constexpr int kFamilyAudio = 10;
}  // namespace

CSonyCAV::CSonyCAV(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CDeviceInterface(512, 30000, TypeName()), m_queue(*this, "Command timed out") {
    SetDefaultSerial(0, 19200, 0, 0, 8, 1);
    for (int i = 0; i < kZones; ++i) AddZone(new CSonyCAVZone(this));
    for (int i = 0; i < kSources; ++i) {
        auto* source = new CAudioSource;
        CQMString name(CQMSTRING_CHAR);
        name.Format("Source %d", i + 1);
        source->SetInputName(name);
        AddSource(source);
    }
    AddSonyCAVListenModes(AddModeCategory(CQMString("Listen Modes")));
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 1;
    m_nBaseSettings[3] = 2;
    m_nFeatures = 0;
}

CSonyCAV::~CSonyCAV() { m_queue.Clear(); }

int CSonyCAV::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int CSonyCAV::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CSonyCAV::Install() {
    for (int i = 0; i < NZones(); ++i) {
        CAudioZone* zone = Zone(i);
        zone->SetID(CIDServer::NewID());
        zone->SetLogicalID(i + 1);
        CQMString name(CQMSTRING_CHAR);
        name.Format("Zone %d", i);
        zone->SetName(name);
    }
    Zone(0)->SetName(CQMString("MainZone (STR)"));
    CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(Zone(0)->ID(), 0);
    for (int i = 0; i < MaxSources(); ++i) Source(i)->SetID(CIDServer::NewID());
    CAudioZoneCtlr::Install();
}

void CSonyCAV::RegisterEventServer() { CEventServer::CheckCommand(Zone(0)->ID(), 1334, kFamilyAudio, 1); }

CQMString CSonyCAV::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

void CSonyCAV::Queue(std::initializer_list<std::uint8_t> data, int gapMs) {
    QueueCommand(std::make_unique<SonyCAVFrame>(data, gapMs));
}

int CSonyCAV::SourceNumber(CAudioZone* zone) const { return ActiveLocalZoneSourceIndex(zone, 1) + 1; }

void CSonyCAV::RegisterOff(CAudioZone* zone) {
    if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
    zone->RegisterIsOn(0, 1);
}

void CSonyCAV::OnComponentIdle() {
    RampPass(0, kMainRampUpMs, kMainRampDownMs, 0x85, 0x86);
    for (int i = 1; i < kZones; ++i) RampPass(i, kZoneRampMs, kZoneRampMs, 0x8C, 0x8D);
    if (m_pollTimer.Elapsed() > kPollMs && m_queue.IsEmpty()) {
        QueueStatusQuery(1);
        m_pollTimer.Restart();
    }
    CAudioZoneCtlr::OnComponentIdle();
}

void CSonyCAV::RampPass(int index, std::uint32_t upMs, std::uint32_t downMs, std::uint8_t upCode,
                        std::uint8_t downCode) {
    const int ramp = m_ramp[static_cast<std::size_t>(index)];
    CQMTimer& timer = m_rampTimers[static_cast<std::size_t>(index)];
    if (ramp == 0 || timer.Elapsed() <= (ramp > 0 ? upMs : downMs)) return;
    Queue({0x55, static_cast<std::uint8_t>(index + 1), 0, ramp > 0 ? upCode : downCode});
    timer.Restart();
}

int CSonyCAV::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    return m_queue.PollSendState() != CPacedQueue<SonyCAVFrame>::kHolding && !m_queue.IsEmpty() ? 1 : 0;
}

int CSonyCAV::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    std::unique_ptr<SonyCAVFrame> frame = m_queue.Take();
    if (!frame) return 1;
    if (!CommThread()) {
        m_queue.NoteSent(static_cast<std::uint32_t>(frame->m_nGap), 0);
        return 1;
    }
    m_queue.NoteSent(static_cast<std::uint32_t>(frame->m_nGap), static_cast<std::uint32_t>(frame->m_nReplyTimeout));
    Trace("SEND: %s", HexText(frame->m_bytes, frame->m_nLength).c_str());
    return Write(frame->m_bytes, frame->m_nLength);
}

int CSonyCAV::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (n <= 0) return 1;
    if (n >= kBufferSize) {
        AssertWrap(kSource, 800);
        m_buffer.Clear();
        bytes += n - kBufferSize;
        n = kBufferSize;
    } else if (m_buffer.Size() + n >= kBufferSize) {
        AssertWrap(kSource, 800);
        m_buffer.DropFront(m_buffer.Size() + n - kBufferSize);
    }
    m_buffer.Append(bytes, n);
    while (m_buffer.Size() > 4) {
        const std::uint8_t* data = m_buffer.Data();
        const int start = static_cast<int>(std::find(data, data + m_buffer.Size(), SonyCAVFrame::kStart) - data);
        if (start == m_buffer.Size()) {
            m_buffer.Clear();
            break;
        }
        m_buffer.DropFront(start);
        if (m_buffer.Size() <= 4 || m_buffer.Size() < m_buffer[1] + 3) break;
        const int length = m_buffer[1] + 3;
        ProcessMessage(m_buffer.Data(), length);
        m_buffer.DropFront(length);
    }
    return 1;
}
