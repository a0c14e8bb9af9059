/*
 * Carries out single zone and source actions as short command sequences on the link. Each Perform
 * sends its command and, apart from the source name, follows it with a query, whose answer decides
 * success. The steps block the calling thread through waits and pauses, so they belong on the
 * link's own thread.
 */
#include "drivers/kevadrv/r47proc.h"

#include "drivers/kevadrv/kevafields.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevatext.h"
#include "common/qmtime.h"

namespace {

constexpr std::uint32_t kDrainMs = 500;
constexpr std::uint32_t kSettleMs = 100;

// Device numbers start at 1, which leaves 0 free to mean that the controller or zone is missing.
int ZoneNumber(CKEVAR47* controller, CAudioZone* zone) { return controller && zone ? controller->ZoneIndex(zone) + 1 : 0; }

}  // namespace

int CR47PowerProc::Perform(CKEVAInterface* link) {
    const int number = ZoneNumber(m_pController, m_pZone);
    if (!number) return 0;
    link->Drain(m_pController, kDrainMs);
    link->SendNow(m_pController, KevaFormat("PWR,%d,%d\r", number, m_bOn ? 1 : 0), 1);
    CQMString reply;
    // The send result above is not looked at; an answer to this query is what counts.
    if (!link->Query(m_pController, KevaFormat("PWR,%d?\r", number), reply, 1)) return 0;
    if (!m_bOn) return 1;
    if (!link->Query(m_pController, KevaFormat("VOL,%d?\r", number), reply, 1)) return 0;
    const int volume = CKEVAFields(reply).Number(2);
    // A failed query is tolerated here: the zone keeps its earlier maximum and the percentage is
    // worked out from that.
    if (link->Query(m_pController, KevaFormat("MXV,%d?\r", number), reply, 1))
        m_pZone->SetMaxVolume(CKEVAFields(reply).Number(2));
    // The fallback of 1 avoids a division by zero. A volume of 40 with a maximum of 80 registers
    // as 50 percent.
    const int maxVolume = m_pZone->MaxVolume() > 0 ? m_pZone->MaxVolume() : 1;
    m_pZone->RegisterVolume(volume * 100 / maxVolume);
    QMSleep(kSettleMs);
    return 1;
}

int CR47SetSourceProc::Perform(CKEVAInterface* link) {
    const int number = ZoneNumber(m_pController, m_pZone);
    if (!number) return 0;
    link->Drain(m_pController, kDrainMs);
    link->SendNow(m_pController, KevaFormat("SRC,%d,%d\r", number, m_nSourceIndex + 1), 1);
    link->WaitForAck(m_pController);
    CQMString reply;
    if (!link->Query(m_pController, KevaFormat("SRC,%d?\r", number), reply, 1)) return 0;
    QMSleep(kSettleMs);
    return 1;
}

int CR47AllOffProc::Perform(CKEVAInterface* link) {
    if (!m_pController || !link->SendNow(m_pController, "SYSOFF\r", 1)) return 0;
    link->WaitForAck(m_pController);
    CQMString reply;
    return link->Query(m_pController, "SYSOFF?\r", reply, 1);
}

int CR47SetSourceName::Perform(CKEVAInterface* link) {
    if (!m_pController || !m_pSource) return 0;
    link->Drain(m_pController, kDrainMs);
    CQMString name = m_pSource->DisplayName();
    if (name.IsEmpty()) name = m_pController->SourceName(m_pSource);
    name.TrimLeft(" ");
    name.TrimRight(" ");
    // Cutting after the trim gives the whole permitted length to the visible text.
    name = name.Left(m_pController->MaxSrcNameChars());
    const int number = m_pController->SourceIndex(m_pSource) + 1;
    if (!link->SendWaitAck(m_pController, KevaFormat("SRCNAM,%d,%s\r", number, static_cast<const char*>(name)), 1))
        return 0;
    // Sent only after the name was acknowledged. The result is that of this send, so 0 can be
    // returned although the device has accepted the name.
    return link->SendNow(m_pController, "PGM", 1);
}
