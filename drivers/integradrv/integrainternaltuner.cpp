/*
 * Gives the receiver's internal tuners their common base: finding the link, queueing text on it,
 * and keeping the station, artist and title texts. A tuner reaches the link through its own bridge
 * or, without one, through the receiver. FindLink must run before Command and Query are used,
 * because it sets the m_bNetwork that decides whether their text is wrapped in a packet.
 */
#include "integrainternaltuner.h"

#include <algorithm>

#include "integra.h"
#include "integrai.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/systemcomponentdef.h"

CIntegraInternalTuner::CIntegraInternalTuner(CSystemComponentDef* def)
    : CAudioTuner(def), CTraceProducer(def->TypeName()) {}

CIntegraInterface* CIntegraInternalTuner::Link() const {
    // A bridge of its own settles the matter: if its interface is not an Integra link the result
    // is null, and the receiver is not tried.
    if (CBridge* bridge = Bridge()) return dynamic_cast<CIntegraInterface*>(bridge->DeviceInterface());
    return ReceiverLink() ? ReceiverLink()->Link() : nullptr;
}

void CIntegraInternalTuner::FindLink(const char* source, int line) {
    CIntegraInterface* link = Link();
    // Without a link m_bNetwork keeps its value; source and line name the caller in the assertion.
    if (!link) {
        AssertWrap(source, line);
        return;
    }
    m_bNetwork = link->IsNetwork();
    Trace(m_bNetwork ? "> Ethernet Bridge" : "> RS-232 Bridge");
}

int CIntegraInternalTuner::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioTuner::ReadData(file, version) ? 1 : 0;
}

int CIntegraInternalTuner::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioTuner::WriteData(file, version) ? 1 : 0;
}

int CIntegraInternalTuner::TunerOn() { return IsOn() ? 1 : CAudioTuner::TunerOn(); }

int CIntegraInternalTuner::Command(const std::string& text, int expectReply) {
    CIntegraInterface* link = Link();
    if (!link) return 0;
    link->AddCommand(new CIntegraCommand(m_bNetwork, text, expectReply, 0));
    return 1;
}

int CIntegraInternalTuner::Query(const std::string& text, int expectReply) {
    CIntegraInterface* link = Link();
    if (!link) return 0;
    link->AddQuery(new CIntegraCommand(m_bNetwork, text, expectReply, 0));
    return 1;
}

void CIntegraInternalTuner::ClearTexts() {
    m_strStation.Empty();
    m_strArtist.Empty();
    m_strTitle.Empty();
}

void CIntegraInternalTuner::ApplyText(CLockedText* text, const std::string& param, const char* trace) {
    // Skips texts made only of digits, and the empty text too, as all_of is true for an empty
    // range. "1234" is ignored, while "98 Rock" gets through.
    if (std::all_of(param.begin(), param.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    if (*text == param.c_str()) return;
    *text = param.c_str();
    MarkChanged();
    Trace(trace, param.c_str());
}

bool CIntegraInternalTuner::PollDue() const {
    // Polls at the kFastPollMs interval until kFastPollSpanMs has passed on m_fastPollTimer, then
    // at kPollMs. It only reads the timers; restarting them is up to the caller.
    const std::uint32_t every = m_fastPollTimer.Elapsed() < kFastPollSpanMs ? kFastPollMs : kPollMs;
    return m_pollTimer.Elapsed() > every;
}

void CIntegraInternalTuner::NotifyReceiverPresets() {
    CIntegra* receiver = ReceiverLink();
    // Looks at the first two zones at most, and tells only those now playing this tuner. A null
    // receiver ends the loop at once.
    for (int i = 0; receiver && i < 2 && i < receiver->NZones(); ++i)
        if (receiver->Zone(i)->ActiveTuner() == this) receiver->Zone(i)->NotifyDevicePresets();
}
