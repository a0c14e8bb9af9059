/*
 * Keeps one mailbox as a folder with a wave file for each message, a JSON index and perhaps a
 * greeting. Load fills the list in memory from the index, and the queries then answer from that
 * list, while audio is read from disk when asked for. Each change is written to the index at once
 * and undone in memory if that fails, so list and index stay in step.
 */
#include "varkel/panels/voicemailbox.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/rootfolder.h"
#include "platform/utf8.h"
#include "varkel/panels/jsonfile.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kIndexFile = "index.json";
constexpr const char* kGreetingFile = "greeting.wav";

// The JSON helpers take this Windows path, while m_folder holds the same folder mapped to the
// platform's form for the wave files.
std::u16string WindowsFolder(const std::string& name) { return u"\\messages\\" + platform::FromUtf8(name); }

}  // namespace

CVoiceMailbox::CVoiceMailbox(std::string name) : m_strName(std::move(name)), m_folder(platform::MapPath(WindowsFolder(m_strName))) {}

// Rebuilds the list from the index. Without a readable index the mailbox is empty, and a bad entry
// costs only itself. The index on disk isn't rewritten here, so entries left out stay in it until
// the next save.
void CVoiceMailbox::Load() {
    m_messages.clear();
    const std::filesystem::path index = m_folder / kIndexFile;
    const std::optional<nlohmann::json> read = ReadJsonFile(WindowsFolder(m_strName) + u"\\index.json");
    if (!read) return;
    const nlohmann::json& entries = *read;
    if (!entries.is_array()) {
        CSystem::Report("%s is damaged (not a JSON list): the mailbox starts empty", index.string().c_str());
        return;
    }
    for (const nlohmann::json& entry : entries) {
        Message message;
        // The object test comes first because value() throws on anything else. A missing key gives
        // null, which is no integer, so it fails the same way as a wrong type.
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_number_integer() ||
            !entry.value("received", nlohmann::json()).is_number_integer()) {
            CSystem::Report("%s: an entry without id or time is left out", index.string().c_str());
            continue;
        }
        message.id = entry["id"].get<std::int32_t>();
        message.receivedMs = entry["received"].get<std::int64_t>();
        message.from = entry.value("from", std::string());
        // An entry that doesn't say counts as new.
        message.isNew = entry.value("new", true);
        CWaveClip clip;
        std::string why;
        // Of two entries with one id the first stays. The length isn't in the index but comes from
        // the wave file, so a message whose file can't be read is left out.
        if (Find(message.id) || !ReadWaveFile(MessageFile(message.id), clip, &why)) {
            CSystem::Report("%s: message %d is left out (%s)", index.string().c_str(), message.id,
                            Find(message.id) ? "listed twice" : why.c_str());
            continue;
        }
        message.lengthMs = clip.LengthMs();
        m_messages.push_back(message);
    }
    std::sort(m_messages.begin(), m_messages.end(), [](const Message& a, const Message& b) { return a.id < b.id; });
}

// The pointer leads into m_messages and holds only until that list next changes.
const CVoiceMailbox::Message* CVoiceMailbox::Find(std::int32_t id) const {
    const auto found = std::find_if(m_messages.begin(), m_messages.end(), [id](const Message& m) { return m.id == id; });
    return found == m_messages.end() ? nullptr : &*found;
}

int CVoiceMailbox::NewCount() const {
    return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(), [](const Message& m) { return m.isNew; }));
}

// Empty when no message is new, whatever older ones there are.
std::optional<std::int64_t> CVoiceMailbox::NewestNewMs() const {
    std::optional<std::int64_t> newest;
    for (const Message& message : m_messages)
        if (message.isNew && (!newest || message.receivedMs > *newest)) newest = message.receivedMs;
    return newest;
}

std::filesystem::path CVoiceMailbox::MessageFile(std::int32_t id) const { return m_folder / (std::to_string(id) + ".wav"); }

bool CVoiceMailbox::SaveIndex() const {
    nlohmann::json entries = nlohmann::json::array();
    for (const Message& message : m_messages)
        entries.push_back({{"id", message.id}, {"received", message.receivedMs}, {"from", message.from}, {"new", message.isNew}});
    return WriteJsonFile(WindowsFolder(m_strName) + u"\\index.json", entries);
}

// The wave file is written before the index, so a saved index doesn't name a message without
// audio. If the index can't be saved, both the entry and the file are taken back.
bool CVoiceMailbox::Add(std::int32_t id, const CWaveClip& clip, std::int64_t receivedMs, const std::string& from) {
    std::error_code error;
    // The error is not looked at: without the folder the write below fails and is reported.
    std::filesystem::create_directories(m_folder, error);
    if (!WriteWaveFile(MessageFile(id), clip)) {
        CSystem::Report("%s cannot be written", MessageFile(id).string().c_str());
        return false;
    }
    m_messages.push_back({id, receivedMs, from, true, clip.LengthMs()});
    if (SaveIndex()) return true;
    m_messages.pop_back();
    std::filesystem::remove(MessageFile(id), error);
    return false;
}

bool CVoiceMailbox::Remove(std::int32_t id) {
    const auto found = std::find_if(m_messages.begin(), m_messages.end(), [id](const Message& m) { return m.id == id; });
    if (found == m_messages.end()) return false;
    // Copied before the erase, which destroys the entry, so that it can be put back.
    const Message kept = *found;
    m_messages.erase(found);
    // The index goes first: if it can't be saved the audio is still there, and the entry returns
    // to its place by id.
    if (!SaveIndex()) {
        m_messages.push_back(kept);
        std::sort(m_messages.begin(), m_messages.end(), [](const Message& a, const Message& b) { return a.id < b.id; });
        return false;
    }
    std::error_code error;
    // The message is gone once the index is saved, so a file that can't be deleted doesn't change
    // the result. Load doesn't pick it up, as it follows the index alone.
    std::filesystem::remove(MessageFile(id), error);
    return true;
}

bool CVoiceMailbox::SetNew(std::int32_t id, bool isNew) {
    auto found = std::find_if(m_messages.begin(), m_messages.end(), [id](const Message& m) { return m.id == id; });
    if (found == m_messages.end()) return false;
    const bool was = found->isNew;
    found->isNew = isNew;
    if (SaveIndex()) return true;
    found->isNew = was;
    return false;
}

std::optional<CWaveClip> CVoiceMailbox::Audio(std::int32_t id) const {
    CWaveClip clip;
    std::string why;
    if (!Find(id)) return std::nullopt;
    if (ReadWaveFile(MessageFile(id), clip, &why)) return clip;
    CSystem::Report("%s cannot be played (%s)", MessageFile(id).string().c_str(), why.c_str());
    return std::nullopt;
}

std::optional<CWaveClip> CVoiceMailbox::Greeting() const {
    const std::filesystem::path path = m_folder / kGreetingFile;
    std::error_code error;
    // Having no greeting is an ordinary case and goes unreported, unlike a greeting that can't be
    // read.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    CWaveClip clip;
    std::string why;
    if (ReadWaveFile(path, clip, &why)) return clip;
    CSystem::Report("%s cannot be played (%s): the default greeting is used", path.string().c_str(), why.c_str());
    return std::nullopt;
}

std::optional<std::int64_t> CVoiceMailbox::GreetingMs() const {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(m_folder / kGreetingFile, error);
    if (error) return std::nullopt;
    // The file clock's epoch depends on the platform, so the time is converted to the system clock
    // to give milliseconds since 1970.
    const auto system = std::chrono::file_clock::to_sys(written);
    return std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
}

bool CVoiceMailbox::SetGreeting(const CWaveClip& clip) {
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    return WriteWaveFile(m_folder / kGreetingFile, clip);
}

bool CVoiceMailbox::ClearGreeting() {
    std::error_code error;
    std::filesystem::remove(m_folder / kGreetingFile, error);
    // Removing a file that isn't there is no error, so clearing an absent greeting succeeds.
    return !error;
}
