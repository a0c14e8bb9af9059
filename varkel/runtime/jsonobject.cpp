/*
 * Wraps an ordered JSON value in reads that give null, empty or zero where the type or index does
 * not fit, and in additions that can be chained. Parse checks the nesting on the raw bytes before
 * the library sees them. Elements and members are handed out as copies, so changing one leaves the
 * value it came from as it was.
 */
#include "varkel/runtime/jsonobject.h"

#include <strings.h>

namespace {

// The deepest nesting of the text's arrays and objects, strings skipped; it stops counting past
// the limit.
bool NestsWithin(const char* begin, const char* end, int limit) {
    int depth = 0;
    bool inText = false;
    for (const char* p = begin; p < end; ++p) {
        if (inText) {
            // Skips the escaped character, so that \" does not end the string.
            if (*p == '\\') ++p;
            else if (*p == '"') inText = false;
            continue;
        }
        if (*p == '"') inText = true;
        else if (*p == '[' || *p == '{') {
            // Only depth is judged here; brackets that do not match are left for the parser to
            // refuse. With a limit of 64 the 65th open bracket fails.
            if (++depth > limit) return false;
        } else if (*p == ']' || *p == '}') --depth;
    }
    return true;
}

bool SameKey(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    // The sizes must match first, as strncasecmp is given only one length for both.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

CJSONObject CJSONObject::Array() { return CJSONObject(nlohmann::ordered_json::array()); }
CJSONObject CJSONObject::Object() { return CJSONObject(nlohmann::ordered_json::object()); }
CJSONObject CJSONObject::Text(std::string text) { return CJSONObject(nlohmann::ordered_json(std::move(text))); }
CJSONObject CJSONObject::Number(std::int64_t value) { return CJSONObject(nlohmann::ordered_json(value)); }
// A double stays a real when written: 5 comes out as 5.0, where Number gives 5.
CJSONObject CJSONObject::Real(double value) { return CJSONObject(nlohmann::ordered_json(value)); }
CJSONObject CJSONObject::Boolean(bool value) { return CJSONObject(nlohmann::ordered_json(value)); }

bool CJSONObject::Parse(const char* begin, const char* end) {
    m_value = nullptr;
    if (!begin || end < begin || !NestsWithin(begin, end, kMaxDepth)) return false;
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(begin, end, nullptr, false);
    if (value.is_discarded()) return false;
    m_value = std::move(value);
    return true;
}

std::string CJSONObject::Write() const {
    // Writes on one line without padding; bytes that are not valid UTF-8 are replaced instead of
    // making dump throw.
    return m_value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int CJSONObject::ElementType() const {
    if (m_value.is_array()) return kArray;
    if (m_value.is_object()) return kObject;
    if (m_value.is_string()) return kString;
    if (m_value.is_number()) return kNumber;
    return kOther;
}

int CJSONObject::Size() const { return m_value.is_array() || m_value.is_object() ? static_cast<int>(m_value.size()) : 0; }

// Members are compared in order, so two objects with the same members in a different order are not
// equal.
bool CJSONObject::IsEqualTo(const CJSONObject& other) const { return m_value == other.m_value; }

CJSONObject CJSONObject::KeyValue(int i) const {
    if (i < 0 || i >= Size()) return {};
    if (m_value.is_array()) return CJSONObject(m_value[static_cast<std::size_t>(i)]);
    auto member = m_value.begin();
    std::advance(member, i);
    return CJSONObject(member.value());
}

std::string CJSONObject::Key(int i) const {
    if (!m_value.is_object() || i < 0 || i >= Size()) return {};
    auto member = m_value.begin();
    std::advance(member, i);
    return member.key();
}

std::optional<CJSONObject> CJSONObject::Member(std::string_view key, bool ignoreCase) const {
    if (!m_value.is_object()) return std::nullopt;
    // Goes in stored order, so when case is ignored and both "Name" and "name" exist, the earlier
    // one wins.
    for (auto member = m_value.begin(); member != m_value.end(); ++member)
        if (SameKey(member.key(), key, ignoreCase)) return CJSONObject(member.value());
    return std::nullopt;
}

std::string CJSONObject::TextValue() const { return m_value.is_string() ? m_value.get<std::string>() : std::string(); }

// Integers pass through a double and are exact only up to 2^53.
double CJSONObject::NumberValue() const { return m_value.is_number() ? m_value.get<double>() : 0.0; }

CJSONObject& CJSONObject::Add(std::string key, CJSONObject value) {
    if (m_value.is_null()) m_value = nlohmann::ordered_json::object();
    // A key already present keeps its position and gets the new value. On anything but an object
    // the call changes nothing.
    if (m_value.is_object()) m_value[std::move(key)] = std::move(value.m_value);
    return *this;
}

CJSONObject& CJSONObject::Append(CJSONObject value) {
    if (m_value.is_null()) m_value = nlohmann::ordered_json::array();
    if (m_value.is_array()) m_value.push_back(std::move(value.m_value));
    return *this;
}
