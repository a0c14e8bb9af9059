#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "common/qmstring.h"
#include "drivers/netaudiodrv/pageinternetaudio.h"
#include "drivers/netaudiodrv/tuneinxml.h"

class CInternetAudioServiceTuneIn;

// One node of a directory answer: the list entries it shows (all with the id given) and the page
// that opens when it is chosen (none for most).
class COpmlTuneIn {
public:
    using Entries = std::vector<CPageInternetAudio::CListEntry>;

    explicit COpmlTuneIn(int kind, const CQMString& text) : m_nKind(kind), m_text(text) {}
    virtual ~COpmlTuneIn() = default;
    virtual Entries ListEntries(int id) const = 0;
    virtual CPageInternetAudio* Page(CInternetAudioServiceTuneIn*, int) const { return nullptr; }

    int Kind() const { return m_nKind; }
    const CQMString& Text() const { return m_text; }

private:
    const int m_nKind;
    const CQMString m_text;
};

using OpmlNodesTuneIn = std::vector<std::unique_ptr<COpmlTuneIn>>;

class COpmlTuneIn_Text : public COpmlTuneIn {
public:
    static constexpr int kKind = 0;
    COpmlTuneIn_Text(const CQMString& text, const CQMString& key) : COpmlTuneIn(kKind, text), key(key) {}
    Entries ListEntries(int id) const override { return {{id, 0, Text()}}; }
    const CQMString key;
};

// A sub-list of the directory, reached by its URL.
class COpmlTuneIn_Link : public COpmlTuneIn {
public:
    static constexpr int kKind = 1;
    COpmlTuneIn_Link(const CQMString& text, const CQMString& url, const CQMString& key, const CQMString& guideId)
        : COpmlTuneIn(kKind, text), url(url), key(key), guideId(guideId) {}
    Entries ListEntries(int id) const override { return {{id, 1, Text()}}; }
    // The browse page of the URL's path; throws the text of a URL that is no directory address.
    CPageInternetAudio* Page(CInternetAudioServiceTuneIn* service, int id) const override;
    const CQMString url;
    const CQMString key;
    const CQMString guideId;
};

// A station.
class COpmlTuneIn_Audio : public COpmlTuneIn {
public:
    static constexpr int kKind = 2;
    explicit COpmlTuneIn_Audio(const CXmlElementTuneIn& outline);
    Entries ListEntries(int id) const override { return {{id, 19, Text()}}; }
    CPageInternetAudio* Page(CInternetAudioServiceTuneIn* service, int id) const override;

    CQMString url;
    int bitrate = 0;
    int reliability = 0;
    CQMString presetId, nowPlayingId, currentTrack, image, item, showId, playing, formats, genreId, subtext, guideId;
};

// A station's description: its properties as detail lines.
class COpmlTuneIn_Object_Station : public COpmlTuneIn {
public:
    static constexpr int kKind = 3;
    explicit COpmlTuneIn_Object_Station(const CQMString& text) : COpmlTuneIn(kKind, text) {}
    Entries ListEntries(int id) const override;
    // The property's value (names compare exactly); throws "Not found" (CQMString).
    const CQMString& Property(const char* name) const;

    std::vector<std::pair<CQMString, CQMString>> properties;
};

// The nodes of a directory answer's elements, appended in document order. Throws "Not found" for
// an outline that lacks its "text" or "URL".
void BuildOpmlTuneIn(const std::vector<CXmlElementTuneIn>& elements, OpmlNodesTuneIn& nodes);
