#include "drivers/logitechdrv/opml.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "varkel/audio/getcdart.h"
#include "varkel/runtime/utf8toascii.h"
#include "varkel/runtime/videodecoder.h"

namespace {

constexpr int kDefaultLifetime = 5;
constexpr int kRootLifetime = 60;
constexpr int kJPEGType = 2;

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Every occurrence of the pattern replaced, the first one from the start on each pass.
void ReplaceAll(std::string& text, std::string_view pattern, std::string_view with) {
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern))
        text.replace(at, pattern.size(), with);
}

// The value after "key" (which ends in its opening quote or its equals sign) up to the next
// double quote; the key in upper case when the page does not write it as given.
std::string Attribute(std::string_view tag, const std::string& key) {
    std::size_t at = tag.find(key);
    if (at == std::string_view::npos) at = tag.find(Upper(key));
    if (at == std::string_view::npos) return {};
    const std::size_t from = at + key.size();
    const std::size_t end = tag.find('"', from);
    std::string value(tag.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    if (value.size() > COPML::kMaxValue) value.resize(COPML::kMaxValue);
    return value;
}

std::string Quoted(std::string_view tag, const char* name) { return Attribute(tag, std::string(name) + "=\""); }

// The number at the start of the line after "Cache-Control:" and its spaces; 0 when none.
int CacheLifetime(std::string_view data, int fallback) {
    constexpr std::string_view kKey = "Cache-Control:";
    std::size_t at = data.find(kKey);
    if (at == std::string_view::npos) return fallback;
    at += kKey.size();
    while (at < data.size() && data[at] == ' ') ++at;
    std::string number;
    if (at < data.size() && (data[at] == '-' || data[at] == '+')) number += data[at++];
    while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at])) && number.size() < 10) number += data[at++];
    return static_cast<int>(std::strtol(number.c_str(), nullptr, 10));
}

std::string CleanText(std::string text) {
    for (std::string_view gone : {"\r", "\n", "&quot;", "&lt;i", "&lt;", "&gt;", "/i"}) ReplaceAll(text, gone, "");
    ReplaceAll(text, "&amp;", "&");
    return text;
}

}  // namespace

COPML::COPML(const std::string& text, const std::string& url, const std::string& type, COPML* parent)
    : m_pParent(parent), m_text(text), m_url(url), m_type(type) {}

void COPML::RemoveChildren() { m_children.clear(); }

int COPML::Parse(const char* data, int length) {
    RemoveChildren();
    const std::string_view page(data ? data : "", data && length > 0 ? static_cast<std::size_t>(length) : 0);
    m_nLifetime = CacheLifetime(page, kDefaultLifetime);
    if (!m_pParent && m_nLifetime < kRootLifetime) m_nLifetime = kRootLifetime;
    std::string heading;
    for (std::size_t at = 0; at < page.size();) {
        const std::size_t open = page.find('<', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = page.find('>', open);
        if (close == std::string_view::npos) break;
        const std::string_view tag = page.substr(open, close - open + 1);
        at = close + 1;
        if (tag.find("</outline>") != std::string_view::npos) {
            heading.clear();
        } else if (tag.find("/>") != std::string_view::npos) {
            const std::string_view entry = tag.substr(0, tag.size() - 1);
            std::string text = UTF8toASCII(Quoted(entry, "text"));
            if (text.empty()) continue;
            std::string url = Quoted(entry, "url");
            if (const std::size_t api = url.find("/api"); api != std::string::npos) url.erase(0, api);
            auto child = std::make_unique<COPML>(CleanText(std::move(text)), url, Quoted(entry, "type"), this);
            child->m_imageUrl = Quoted(entry, "image");
            child->m_nDuration = static_cast<int>(std::clamp(std::strtol(Quoted(entry, "duration").c_str(), nullptr, 10), 0L, 2000000L)) * 1000;
            child->m_play = Quoted(entry, "play");
            child->m_stationToken = Attribute(entry, "stationToken=");
            child->m_autoplays = Quoted(entry, "autoplays");
            child->m_heading = heading;
            child->m_nId = NextId();
            m_children.push_back(std::move(child));
        } else if (tag.find('"') != std::string_view::npos && tag.find("outline text=") != std::string_view::npos) {
            const std::size_t first = tag.find('"');
            const std::size_t second = tag.find('"', first + 1);
            heading = std::string(tag.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
        }
    }
    return 1;
}

int COPML::IsLoaded(const std::string& query, bool checkAge) {
    if (SameText(m_type, "SEARCH") && !query.empty()) {
        if (query == m_query && m_bLoaded) return 1;
        m_query = query;
        RemoveChildren();
        m_bLoaded = 0;
    }
    if (!m_bLoaded) return 0;
    if (checkAge && (m_nLifetime == 0 || static_cast<int>(m_loadTime.Elapsed() / 60000) > m_nLifetime)) {
        RemoveChildren();
        m_bLoaded = 0;
    }
    return m_bLoaded;
}

void COPML::SetLoaded(int loaded) {
    if (loaded && !m_bLoaded) m_loadTime.Restart();
    m_bLoaded = loaded;
}

std::string COPML::RequestURL() const {
    if (!SameText(m_type, "SEARCH")) return m_url;
    const std::size_t at = m_url.find("{QUERY}");
    if (at == std::string::npos) return m_url;
    if (!QM_VERIFY(!m_query.empty())) return m_url;
    std::string url = m_url;
    url.replace(at, 7, CGetCDArt::URLEncode(m_query, 1));
    return url;
}

COPML* COPML::Find(int id) {
    if (m_nId == id) return this;
    for (const auto& child : m_children)
        if (COPML* found = child->Find(id)) return found;
    return nullptr;
}

bool COPML::Contains(const COPML* node) const {
    if (node == this) return true;
    return std::any_of(m_children.begin(), m_children.end(), [node](const auto& child) { return child->Contains(node); });
}

int COPML::NextId() {
    COPML* root = this;
    while (root->m_pParent) root = root->m_pParent;
    return ++root->m_nIdCounter;
}

bool COPML::IsPlaylist() const { return SameText(m_type, "PLAYLIST"); }

int COPML::Kind() const {
    if (SameText(m_autoplays, "1") && m_url.find("create?") == std::string::npos) return kPlayable;
    int kind = m_imageUrl.empty() ? 0 : kImage;
    if (SameText(m_type, "AUDIO")) return kind + kPlayable;
    if (SameText(m_type, "PLAYLIST")) return kind + kPlayable + kOpens;
    if (SameText(m_type, "SEARCH")) kind += kSearch;
    if (!m_play.empty()) kind += kPlayable;
    if (!m_stationToken.empty()) kind += kPlayable;
    if (m_url.empty()) return 0;
    return kind + (m_url.find("trackId=") != std::string::npos ? kPlayable : kOpens);
}

void COPML::WriteBrowse(CQMMSG& record) const {
    std::vector<const COPML*> path;
    for (const COPML* node = this; node; node = node->m_pParent) path.push_back(node);
    record.PutInt(static_cast<std::int32_t>(path.size()));
    for (auto node = path.rbegin(); node != path.rend(); ++node) {
        record.PutInt((*node)->m_nId);
        record.PutString(CQMString((*node)->m_text.c_str()));
    }
    record.PutInt(static_cast<std::int32_t>(m_children.size()));
    for (const auto& child : m_children) {
        record.PutInt(child->m_nId);
        record.PutInt((child->Kind() & 0xFFFF) | (child->m_nDepth << 16));
        record.PutString(CQMString(child->m_text.c_str()));
    }
}

void COPML::SetImage(const std::uint8_t* bytes, int size) {
    m_image.assign(bytes, bytes + (bytes && size > 0 ? size : 0));
}

void COPML::WriteImage(CQMMSG& record) const {
    int width = 0, height = 0, components = 0;
    const int size = static_cast<int>(m_image.size());
    if (m_image.empty() || !CVideoDecoder::GetJPEGDimensions(m_image.data(), size, width, height, components)) return;
    record.PutInt(size);
    record.PutInt(width);
    record.PutInt(height);
    record.PutInt(kJPEGType);
    record.PutData(m_image.data(), size);
}
