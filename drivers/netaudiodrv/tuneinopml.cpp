#include "drivers/netaudiodrv/tuneinopml.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "drivers/netaudiodrv/stream/downloadurl.h"
#include "drivers/netaudiodrv/tuneinpages.h"
#include "varkel/runtime/narrowtext.h"

namespace {

int DecimalOr0(const CQMString& text) {
    const std::string digits = NarrowText(text);
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

CQMString Line(const char* format, const CQMString& value) {
    CQMString line(CQMSTRING_CHAR);
    line.Format(format, NarrowText(value).c_str());
    return line;
}

}  // namespace

CPageInternetAudio* COpmlTuneIn_Link::Page(CInternetAudioServiceTuneIn* service, int id) const {
    // The path is what follows the address's host, whatever the host's length.
    const DownloadURL split = SplitDownloadURL(url);
    return new CPage_TuneIn_Browse(service, id, Text(), CQMString(split.path.c_str()));
}

COpmlTuneIn_Audio::COpmlTuneIn_Audio(const CXmlElementTuneIn& outline)
    : COpmlTuneIn(kKind, outline.Attribute("text")),
      url(outline.Attribute("URL")),
      bitrate(DecimalOr0(outline.AttributeOr("bitrate"))),
      reliability(DecimalOr0(outline.AttributeOr("reliability"))),
      presetId(outline.AttributeOr("preset_id")),
      nowPlayingId(outline.AttributeOr("now_playing_id")),
      currentTrack(outline.AttributeOr("current_track")),
      image(outline.AttributeOr("image")),
      item(outline.AttributeOr("item")),
      showId(outline.AttributeOr("show_id")),
      playing(outline.AttributeOr("playing")),
      formats(outline.AttributeOr("formats")),
      genreId(outline.AttributeOr("genre_id")),
      subtext(outline.AttributeOr("subtext")),
      guideId(outline.AttributeOr("guide_id")) {}

CPageInternetAudio* COpmlTuneIn_Audio::Page(CInternetAudioServiceTuneIn* service, int) const {
    return new CPage_TuneIn_StationDetails(service, this);
}

const CQMString& COpmlTuneIn_Object_Station::Property(const char* name) const {
    for (const auto& [key, value] : properties)
        if (key == name) return value;
    throw CQMString("Not found");
}

COpmlTuneIn::Entries COpmlTuneIn_Object_Station::ListEntries(int id) const {
    Entries lines;
    const auto has = [this](const char* name) {
        for (const auto& property : properties)
            if (property.first == name) return true;
        return false;
    };
    const auto add = [&lines, id](const CQMString& text) { lines.push_back({id, 0, text}); };
    if (has("name")) add(Property("name"));
    for (const char* paragraph : {"slogan", "description"})
        if (has(paragraph)) {
            add(Property(paragraph));
            add(CQMString(""));
        }
    static constexpr std::pair<const char*, const char*> kLabelled[] = {
        {"frequency", "Frequency: %s"}, {"location", "Location: %s"}, {"email", "e-Mail: %s"},
        {"phone", "Phone: %s"},         {"language", "Language: %s"}};
    for (const auto& [name, format] : kLabelled)
        if (has(name)) add(Line(format, Property(name)));
    if (!lines.empty()) add(CQMString(""));
    return lines;
}

void BuildOpmlTuneIn(const std::vector<CXmlElementTuneIn>& elements, OpmlNodesTuneIn& nodes) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const CXmlElementTuneIn& element = elements[i];
        if (!(element.name == "outline")) continue;
        const CQMString type = element.AttributeOr("type");
        const bool typed = std::any_of(element.attributes.begin(), element.attributes.end(),
                                       [](const auto& attribute) { return attribute.first == "type"; });
        if (!typed) {
            nodes.push_back(std::make_unique<COpmlTuneIn_Text>(element.Attribute("text"), element.AttributeOr("key")));
        } else if (type == "link") {
            nodes.push_back(std::make_unique<COpmlTuneIn_Link>(element.Attribute("text"), element.Attribute("URL"),
                                                               element.AttributeOr("key"), element.AttributeOr("guide_id")));
        } else if (type == "audio") {
            nodes.push_back(std::make_unique<COpmlTuneIn_Audio>(element));
        } else if (type == "object") {
            const CQMString text = element.Attribute("text");
            // The element after the object is its station, or is passed over.
            if (++i >= elements.size() || !(elements[i].name == "station")) continue;
            auto station = std::make_unique<COpmlTuneIn_Object_Station>(text);
            for (; i + 1 < elements.size() && !(elements[i + 1].name == "outline"); ++i)
                if (!elements[i + 1].value.IsEmpty()) station->properties.emplace_back(elements[i + 1].name, elements[i + 1].value);
            nodes.push_back(std::move(station));
        }
    }
}
