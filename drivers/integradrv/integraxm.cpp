/*
 * Keeps a satellite tuner's channel and texts in step with the receiver. TuneTo and Seek send
 * commands, idle time sends four queries when a poll is due, and the answers come back through
 * ProcessISCPMessage or ProcessTunerReport. Both hand a channel to ApplyChannel, which compares it
 * with the stored status before it touches the texts.
 */
#include "integraxm.h"

#include <cstdio>

#include "integrawords.h"
#include "varkel/audio/tunerserver.h"

namespace {
constexpr const char* kSource = "integraxm";
constexpr std::size_t kTunerReportLength = 10;
}  // namespace

void CIntegraXM::OnPostSystemInit() { FindLink(kSource, 89); }

bool CIntegraXM::StationName(int channel, CQMString* name) {
    return IsSiriusTuner() ? CTunerServer::SiriusStationByStation(channel, name)
                           : CTunerServer::XMStationByStation(channel, name);
}

void CIntegraXM::OnComponentIdle() {
    if (IsInUse() && PollDue()) {
        for (const char* rest : {"CHQSTN", "CNQSTN", "ATQSTN", "TIQSTN"}) Query(Word(rest));
        m_pollTimer.Restart();
    }
    CAudioTuner::OnComponentIdle();
}

int CIntegraXM::TuneTo(int channel, int, CAudioZone*) {
    char text[32];
    std::snprintf(text, sizeof text, "%03d", channel);
    // A failed command leaves status and texts as they were. After a success the status is set at
    // once, so the receiver's report of the same channel counts as no change in ApplyChannel.
    if (!Command(Word("CH") + text)) return 0;
    ClearTexts();
    CQMString name;
    if (StationName(channel, &name)) m_strStation = name;
    SetStatus(StatusID(), channel);
    return 1;
}

int CIntegraXM::Seek(const char* text) {
    // The status stays as it is here, since the channel a seek ends on is known from a later
    // report.
    m_fastPollTimer.Restart();
    return Command(text);
}

void CIntegraXM::ProcessISCPMessage(const std::string& text) {
    if (text.size() < 5 || text.compare(0, 2, "!1") != 0 || text[2] != Letter()) return;
    const std::string word = text.substr(3, 2);
    const std::string param = text.size() > 5 ? text.substr(5) : std::string();
    if (word == "CH") {
        if (param.size() != 3 || param[0] < '0' || param[0] > '9') return;
        const int channel = integra::DecimalValue(param);
        Trace(". channel: %d", channel);
        ApplyChannel(channel);
        m_pollTimer.Restart();
    } else if (word == "AT") {
        ApplyText(&m_strArtist, param, ". artist: %s");
    } else if (word == "TI") {
        ApplyText(&m_strTitle, param, ". track: %s");
    } else if (word == "CN") {
        ApplyText(&m_strStation, param, ". station: %s");
    } else if (word == "CT" && IsSiriusTuner()) {
        if (!param.empty() && param.find_first_not_of("0123456789") != std::string::npos)
            Trace(". category: %s", param.c_str());
    }
}

void CIntegraXM::ProcessTunerReport(const std::string& text) {
    // The character at index 5 is skipped: "!1TUN00123" gives "0123", channel 123.
    if (text.size() != kTunerReportLength || text.compare(0, 5, "!1TUN") != 0 || text[6] < '0' || text[6] > '9')
        return;
    const int channel = integra::DecimalValue(text.substr(6));
    Trace("..channel: %d", channel);
    ApplyChannel(channel);
    m_pollTimer.Restart();
}

// A new channel clears the texts and asks for those the tuner server cannot give.
void CIntegraXM::ApplyChannel(int channel) {
    // A repeated channel must stop here, or each poll answer would wipe the texts.
    if (channel == Status(StatusID()) || channel > kMaxChannel) return;
    ClearTexts();
    SetStatus(StatusID(), channel);
    CQMString name;
    if (StationName(channel, &name)) m_strStation = name;
    else Query(Word("CNQSTN"));
    Query(Word("ATQSTN"));
    Query(Word("TIQSTN"));
}
