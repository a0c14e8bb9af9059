// The XiVA frame: requests built byte for byte, reply lines read by header, tag and value.
#include "drivers/imergedrv/imergecommand.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<char> g_letter{'A'};

constexpr std::array<const char*, 28> kTags = {
    "RESET", "POWER",    "ID",         "MODE",  "SEARCH",   "CACHE",   "OPEN",     "LIST",  "MARKER", "MEDIA",
    "DATASET", "TRACKDB", "ROWCOUNT",  "LINE",  "PLAYQUEUE", "PLAYCURSOR", "WATCH", "PROPERTY", "COLKEYS",
    "PLAYLIST", "SPLIST", "COUNT",     "LEN",   "SOURCE",   "PLAY",    "FLAG",     "SUPPORT", "ERROR"};

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Whether the text at pos is the tag text followed by '>'.
int TagCode(const char* text) {
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        const std::size_t n = std::strlen(kTags[i]);
        if (std::strncmp(text, kTags[i], n) == 0 && text[n] == '>') return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

char NextSequenceLetter() {
    char letter = g_letter.load();
    char next;
    do {
        next = letter >= 'Z' ? 'A' : static_cast<char>(letter + 1);
    } while (!g_letter.compare_exchange_weak(letter, next));
    return next;
}

void ResetSequenceLetter() { g_letter.store('A'); }

CImergeCommand::CImergeCommand() { m_text.reserve(100); }

CImergeCommand::CImergeCommand(int zone, const std::string& body) { Build("qm", zone, body); }

CImergeCommand::CImergeCommand(const char* sender, int zone, const std::string& body) {
    Build(sender ? sender : "", zone, body);
}

void CImergeCommand::Build(const char* sender, int zone, const std::string& body) {
    std::snprintf(m_sender, sizeof m_sender, "%s", sender);
    m_text.reserve(body.size() + 20 + std::strlen(m_sender));
    if (zone >= 0 && zone <= 8) {
        m_text = "#";
        m_text += m_sender;
        m_text += "#";
        if (zone == 0) {
            m_text += "@server@";
        } else {
            char destination[8];
            std::snprintf(destination, sizeof destination, "@Z%02d@", zone);
            m_text += destination;
        }
    }
    m_cLetter = NextSequenceLetter();
    m_text += m_cLetter;
    m_text += body;
    m_text += "~\r\n";
}

void CImergeCommand::SetReply(const char* data, int length) {
    m_text.assign(data ? data : "", data && length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::size_t first = m_text.find('@');
    const std::size_t second = first == std::string::npos ? first : m_text.find('@', first + 1);
    m_cLetter = second != std::string::npos && second + 1 < m_text.size() ? m_text[second + 1] : '0';
}

int CImergeCommand::GetValue(const char* tag, std::string& value) const {
    if (!tag || std::strlen(tag) > 253) return 0;
    const std::string key = std::string("<") + tag + ">";
    const char* text = m_text.c_str();
    const char* found = std::strstr(text, key.c_str());
    if (!found) return 0;
    const char* start = found + key.size();
    value.assign(start, std::strcspn(start, "<~"));
    return 1;
}

int ParseHeader(const char* text, int& pos, int& zone, char* destination, int& kind, char& letter) {
    zone = 0;
    kind = kReplyNone;
    letter = 0;
    while (text[pos]) {
        const char c = text[pos];
        if (c == '#') {
            const char* source = text + pos + 1;
            if (source[0] == 'Z' && source[1] == '0' && source[2] >= '1' && source[2] <= '4') zone = source[2] - '0';
            const char* close = std::strchr(source, '#');
            if (!close) break;
            pos = static_cast<int>(close - text) + 1;
        } else if (c == '@') {
            const char* start = text + pos + 1;
            const std::size_t n = std::strcspn(start, "@");
            if (destination) {
                const std::size_t kept = n < 9 ? n : 9;
                std::memcpy(destination, start, kept);
                destination[kept] = 0;
            }
            if (!start[n]) break;
            pos += static_cast<int>(n) + 2;
            if (text[pos]) ++pos;  // the character after the closing '@'
        } else if (c == '$' && StartsWith(text + pos + 1, "UPDATE$")) {
            kind = kReplyUpdate;
            pos += 8;
            return 1;
        } else if (c == '$' && StartsWith(text + pos + 1, "ACK$")) {
            kind = kReplyAck;
            pos += 5;
            letter = text[pos];
            if (!letter) return 1;
            ++pos;
            static constexpr struct {
                const char* status;
                int kind;
            } kStatus[] = {{"<OK>", kReplyOk}, {"<RXD>", kReplyReceived}, {"<ERROR>", kReplyError}, {"<WARNING>", kReplyWarning}};
            for (const auto& status : kStatus)
                if (StartsWith(text + pos, status.status)) {
                    kind = status.kind;
                    pos += static_cast<int>(std::strlen(status.status));
                    break;
                }
            return 1;
        } else if (c == '$') {
            pos += text[pos + 1] ? 2 : 1;
        } else {
            ++pos;
        }
    }
    pos = static_cast<int>(std::strlen(text));
    kind = kReplyNone;
    letter = 0;
    return 0;
}

ImergeHeader ReadHeader(const char* text) {
    ImergeHeader header;
    ParseHeader(text, header.pos, header.zone, header.destination, header.kind, header.letter);
    return header;
}

int NextTag(const char* text, int& pos, int& code) {
    code = kTagNone;
    const char* open = std::strchr(text + pos, '<');
    if (open) {
        const char* close = std::strchr(open + 1, '>');
        if (close) {
            code = TagCode(open + 1);
            pos = static_cast<int>(close - text) + 1;
            return 1;
        }
    }
    pos = static_cast<int>(std::strlen(text));
    return 0;
}

int FindAfter(const char* text, int& pos, const char* key) {
    const char* found = std::strstr(text + pos, key);
    if (!found) return 0;
    pos = static_cast<int>(found - text + std::strlen(key));
    return 1;
}

void CopyValue(const char* text, int& pos, char* destination, int size) {
    int n = 0;
    while (n < size - 1 && text[pos] && text[pos] != '<' && text[pos] != '~') destination[n++] = text[pos++];
    if (size > 0) destination[n] = 0;
}

int FindValue(const char* text, int& pos, const char* key, char* destination, int size) {
    int at = pos;
    if (!FindAfter(text, at, key)) return 0;
    pos = at;
    CopyValue(text, pos, destination, size);
    return 1;
}

int ParseTimeSeconds(const char* text) {
    long long parts[3] = {0, 0, 0};
    const char* at = text;
    for (int part = 0; part < 3; ++part) {
        for (int digits = 0; digits < 7 && *at >= '0' && *at <= '9'; ++digits) parts[part] = parts[part] * 10 + (*at++ - '0');
        if (part < 2 && *at) ++at;
    }
    const long long seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
    return seconds > INT_MAX ? INT_MAX : static_cast<int>(seconds);
}

int SameText(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0 ? 1 : 0; }
