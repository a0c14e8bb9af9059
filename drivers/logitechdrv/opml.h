#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "varkel/runtime/qmtimer.h"

class CQMMSG;

// One entry of the network music service's menus: a node of the tree whose root is the
// service's home page and whose children are the entries of the OPML page the node links to.
// Not locked: the service's lock guards the whole tree.
class COPML {
public:
    // Kind flags: opens a page, can be played or added, a search, has a picture.
    static constexpr int kOpens = 1;
    static constexpr int kPlayable = 6;
    static constexpr int kSearch = 8;
    static constexpr int kImage = 16;
    // The longest attribute value a page may give; longer ones are cut.
    static constexpr std::size_t kMaxValue = 19999;

    COPML(const std::string& text, const std::string& url, const std::string& type, COPML* parent);
    COPML(const COPML&) = delete;
    COPML& operator=(const COPML&) = delete;

    // The children made from a whole HTTP answer (header included).
    int Parse(const char* data, int length);
    // Whether the children are loaded, for this search text and within their lifetime (when
    // checked); a new search text or a stale list throws the children away.
    int IsLoaded(const std::string& query, bool checkAge);
    void SetLoaded(int loaded);
    // The address to request: a search's with "{QUERY}" replaced by the encoded query.
    std::string RequestURL() const;
    COPML* Find(int id);
    bool Contains(const COPML* node) const;
    int NextId();
    int Kind() const;
    // Its type is "playlist" (in any case).
    bool IsPlaylist() const;
    // The browse answer: the path from the root, then the children.
    void WriteBrowse(CQMMSG& record) const;
    void SetImage(const std::uint8_t* bytes, int size);
    bool HasImage() const { return !m_image.empty(); }
    // Size, width, height, 2 and the bytes of a readable JPEG; nothing otherwise.
    void WriteImage(CQMMSG& record) const;

    int Id() const { return m_nId; }
    int Lifetime() const { return m_nLifetime; }
    int Duration() const { return m_nDuration; }
    COPML* Parent() const { return m_pParent; }
    const std::vector<std::unique_ptr<COPML>>& Children() const { return m_children; }
    const std::string& Text() const { return m_text; }
    const std::string& Url() const { return m_url; }
    const std::string& Type() const { return m_type; }
    const std::string& Image() const { return m_imageUrl; }
    const std::string& Heading() const { return m_heading; }
    const std::string& StationToken() const { return m_stationToken; }

private:
    void RemoveChildren();

    int m_nLifetime = 60;
    COPML* m_pParent;
    std::vector<std::unique_ptr<COPML>> m_children;
    std::string m_query;
    int m_nIdCounter = 0;
    int m_nId = 0;
    std::string m_heading;
    std::string m_text;
    std::string m_url;
    std::string m_type;
    std::string m_imageUrl;
    std::string m_play;
    std::string m_stationToken;
    std::string m_autoplays;
    int m_nDuration = 0;
    int m_bLoaded = 0;
    CQMTimer m_loadTime;
    std::vector<std::uint8_t> m_image;
    int m_nDepth = 0;
};
