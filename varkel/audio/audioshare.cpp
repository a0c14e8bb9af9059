/*
 * Implements what all music shares have in common: their names, the check of paths their server
 * gives, and the stop request for scans. The stop flag is one for all shares, since the audio
 * server runs a single scan thread.
 */
#include "varkel/audio/audioshare.h"

#include "common/suppliedpath.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {
std::atomic<bool> g_bScanStop{false};
}  // namespace

CAudioShare::CAudioShare(int kind, const CQMString& name, CDeviceInterface* link)
    : CTraceProducer(name), m_nKind(kind), m_name(name), m_shareName(name), m_pLink(link) {}

// The trace producer's name follows the shown name, so both must change together here.
void CAudioShare::SetNames(const CQMString& name, const CQMString& shareName) {
    m_name = name;
    m_shareName = shareName;
    SetProducerName(name);
}

bool CAudioShare::ScanStopRequested() { return g_bScanStop.load(); }

void CAudioShare::RequestScanStop(bool stop) { g_bScanStop.store(stop); }

bool CAudioShare::IsValidXMLPath(const CQMString& path) { return ReduceSuppliedPath(NarrowText(path)).has_value(); }

CQMString CAudioShare::VerifyPath(const CQMString& path) {
    // A refused path becomes an empty string, which callers must test before they use it.
    const auto reduced = ReduceSuppliedPath(NarrowText(path));
    return reduced ? CQMString(reduced->c_str()) : CQMString();
}

int CAudioShare::WriteScan() {
    CCallLog::Record("WriteScan(%d, %d tracks)", m_nID, m_database.NTracks());
    return 1;
}
