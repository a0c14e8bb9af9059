#pragma once
#include <cstdint>

#include "drivers/netaudiodrv/pageinternetaudio.h"
#include "drivers/netaudiodrv/tuneinopml.h"

class CInternetAudioServiceTuneIn;

// A page of the TuneIn directory: under the root "TuneIn Home", with the nodes of the directory's
// answer it shows. Entries of a page with id P carry P + i for node i (from 1).
class CPageInternetAudio_TuneIn : public CPageInternetAudio {
public:
    static constexpr const char* kRootTitle = "TuneIn Home";

    CPageInternetAudio_TuneIn(CInternetAudioServiceTuneIn* service, int id, const CQMString& title);
    // Plays the station of the entry alone; other entries add nothing.
    void AddToPlaylist(std::int16_t sinkId, int itemId) override;

protected:
    CInternetAudioServiceTuneIn* TuneIn() const { return m_pTuneIn; }
    // The node that the entry id stands for, or null.
    const COpmlTuneIn* NodeFor(int itemId) const;
    // Asks the directory for the path and keeps its nodes; a failure becomes the single entry.
    // True when the answer was read.
    bool Request(const CQMString& path);
    const OpmlNodesTuneIn& Nodes() const { return m_nodes; }

private:
    CInternetAudioServiceTuneIn* const m_pTuneIn;
    OpmlNodesTuneIn m_nodes;
};

class CPage_TuneIn_Home : public CPageInternetAudio_TuneIn {
public:
    static constexpr int kPresets = 30;
    static constexpr int kBrowse = 1000;
    static constexpr int kSearch = 40;
    static constexpr int kAccount = 50;
    static constexpr int kReport = 60;

    explicit CPage_TuneIn_Home(CInternetAudioServiceTuneIn* service);
    CPageInternetAudio* Open(int listId, int itemId, const CQMString& text) override;
};

// The nodes of one directory request.
class CPage_TuneIn_Browse : public CPageInternetAudio_TuneIn {
public:
    CPage_TuneIn_Browse(CInternetAudioServiceTuneIn* service, int id, const CQMString& title, const CQMString& path);
    CPageInternetAudio* Open(int listId, int itemId, const CQMString& text) override;
};

// A station's description and the two actions on it.
class CPage_TuneIn_StationDetails : public CPageInternetAudio_TuneIn {
public:
    static constexpr int kStationPage = 70;
    static constexpr int kPlayStation = 2;
    static constexpr int kAddPreset = 3;

    CPage_TuneIn_StationDetails(CInternetAudioServiceTuneIn* service, const COpmlTuneIn_Audio* station);
    CPageInternetAudio* Open(int listId, int itemId, const CQMString& text) override;
};

class CPage_TuneIn_Error : public CPageInternetAudio_TuneIn {
public:
    CPage_TuneIn_Error(CInternetAudioServiceTuneIn* service, const CQMString& text);
    CPageInternetAudio* Open(int listId, int itemId, const CQMString& text) override;
};
