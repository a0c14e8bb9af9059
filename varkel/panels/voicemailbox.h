#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "varkel/panels/waveclip.h"

// One voice mailbox: the folder messages/<name>/ under the root, one WAV file per message
// (<id>.wav), the index beside them (index.json: each message's id, received time, the panel it
// was recorded on and its new flag; written whole) and greeting.wav for a custom greeting. An
// index entry whose WAV is missing or damaged is reported with its name and left out.
class CVoiceMailbox {
public:
    struct Message {
        std::int32_t id = 0;
        std::int64_t receivedMs = 0;  // since the Unix epoch
        std::string from;             // the panel it was recorded on
        bool isNew = true;
        std::uint32_t lengthMs = 0;
    };

    explicit CVoiceMailbox(std::string name);
    const std::string& Name() const { return m_strName; }
    const std::filesystem::path& Folder() const { return m_folder; }

    // Reads the index (and the length of each message from its file).
    void Load();
    // Oldest first.
    const std::vector<Message>& Messages() const { return m_messages; }
    const Message* Find(std::int32_t id) const;
    int NewCount() const;
    // The newest new message's time, if any.
    std::optional<std::int64_t> NewestNewMs() const;

    // Each stores the change on disk; false (nothing changed) when it cannot.
    bool Add(std::int32_t id, const CWaveClip& clip, std::int64_t receivedMs, const std::string& from);
    bool Remove(std::int32_t id);
    bool SetNew(std::int32_t id, bool isNew);
    // The message's audio, read again from its file.
    std::optional<CWaveClip> Audio(std::int32_t id) const;

    // The custom greeting: its audio and time, or none for the default greeting.
    std::optional<CWaveClip> Greeting() const;
    std::optional<std::int64_t> GreetingMs() const;
    bool SetGreeting(const CWaveClip& clip);
    bool ClearGreeting();

private:
    std::filesystem::path MessageFile(std::int32_t id) const;
    bool SaveIndex() const;

    std::string m_strName;
    std::filesystem::path m_folder;
    std::vector<Message> m_messages;
};
