/*
 * Turns the records panels send about themselves into trace lines and thins out those that come
 * too often. Answer finds or creates the sender's entry in m_panels and hands it to Status or
 * Text, which keep their times and counts there; page reports go straight to the log. ClientGone
 * writes the last status and any open drop count, then removes the entry.
 */
#include "varkel/panels/panelreportservice.h"

#include <cstdio>

#include "common/qmmsg.h"
#include "platform/clock.h"
#include "varkel/panels/clientlink.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgStatus = 26;
constexpr std::int16_t kMsgPageReport = 130;
constexpr std::int16_t kMsgAssertion = 9501;
constexpr std::int16_t kMsgTrace = 9502;
constexpr std::uint32_t kMinuteMs = 60 * 1000;

// Needs three values; Status stores a vector of exactly three.
std::string StatusText(const std::vector<std::int32_t>& status) {
    return "free memory " + std::to_string(status[0]) + " bytes, level " + std::to_string(status[1]) + ", signal " +
           std::to_string(status[2]);
}

}  // namespace

// Answer treats an id without a case of its own as a text, so a new id here needs a case there.
std::vector<std::int16_t> CPanelReportService::Records() const { return {kMsgStatus, kMsgPageReport, kMsgAssertion, kMsgTrace}; }

std::string CPanelReportService::Escaped(const std::string& text) {
    std::string shown;
    // The limit counts characters taken, not written: 512 control characters grow to 2048, since
    // each becomes four, as a line feed becomes \x0a.
    for (std::size_t i = 0; i < text.size() && i < kMaxText; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so a panel that sends the four characters \x0a cannot pass
        // them off as an escaped line feed. Bytes from 0x80 up stay as they are.
        if (c >= 0x20 && c != 0x7f && c != '\\') {
            shown += static_cast<char>(c);
            continue;
        }
        char escape[8];
        std::snprintf(escape, sizeof escape, c == '\\' ? "\\\\" : "\\x%02x", c);
        shown += escape;
    }
    if (text.size() > kMaxText) shown += "...";
    return shown;
}

void CPanelReportService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    CServerClient* client = &link.Client();
    Panel& panel = m_panels[client];
    // Set with the client's first record and kept for the entry's life; it is stored raw and
    // escaped at each use.
    if (panel.name.empty()) panel.name = client->m_strUserName.empty() ? "no name" : client->m_strUserName;
    const std::uint32_t now = platform::TickCount();
    switch (record.MessageID()) {
    case kMsgStatus:
        return Status(panel, client->ID(), record, now);
    case kMsgPageReport: {
        std::int32_t page = 0, value = 0;
        record.GetInt(&page), record.GetInt(&value);
        CSystem::Report("panel %d (%s): page report %d, %d", client->ID(), Escaped(panel.name).c_str(), page, value);
        return;
    }
    default:
        return Text(panel, client->ID(), record, now);
    }
}

void CPanelReportService::Status(Panel& panel, int id, CQMMSG& record, std::uint32_t now) {
    std::vector<std::int32_t> status(3, 0);
    for (std::int32_t& value : status) record.GetInt(&value);
    // The unsigned difference stays right when the tick count wraps: from 0xfffffff0 to 0x10 is 32
    // ms.
    const bool due = !panel.status || (*panel.status)[1] != status[1] || now - panel.statusTraced >= kStatusEveryMs;
    // Stored even when no line is due, so the next level is compared with the latest one received
    // and ClientGone has the newest status.
    panel.status = status;
    if (!due) return;
    panel.statusTraced = now;
    CSystem::Report("panel %d (%s): status: %s", id, Escaped(panel.name).c_str(), StatusText(status).c_str());
}

void CPanelReportService::Text(Panel& panel, int id, CQMMSG& record, std::uint32_t now) {
    // A new minute starts with the first text after the old one ran out, not on a timer, so the
    // drop count is written only then or when the panel leaves.
    if (now - panel.minuteStart >= kMinuteMs) {
        if (panel.dropped > 0)
            CSystem::Report("panel %d (%s): %d more reports in that minute were dropped", id, Escaped(panel.name).c_str(), panel.dropped);
        panel.minuteStart = now;
        panel.textsThisMinute = 0;
        panel.dropped = 0;
    }
    if (panel.textsThisMinute >= kTextsPerMinute) {
        ++panel.dropped;
        return;
    }
    ++panel.textsThisMinute;
    CQMString text;
    record.GetString(text);
    CSystem::Report("panel %d (%s): %s: %s", id, Escaped(panel.name).c_str(), record.MessageID() == kMsgAssertion ? "assertion" : "trace",
                    Escaped(NarrowText(text)).c_str());
}

void CPanelReportService::ClientGone(CServerClient* client) {
    const auto found = m_panels.find(client);
    if (found == m_panels.end()) return;
    const Panel& panel = found->second;
    if (panel.status)
        CSystem::Report("panel %d (%s) left; its last status: %s", client->ID(), Escaped(panel.name).c_str(), StatusText(*panel.status).c_str());
    if (panel.dropped > 0)
        CSystem::Report("panel %d (%s): %d more reports were dropped", client->ID(), Escaped(panel.name).c_str(), panel.dropped);
    // The key is the client's address, so the entry must go before another client can get the same
    // one.
    m_panels.erase(found);
}
