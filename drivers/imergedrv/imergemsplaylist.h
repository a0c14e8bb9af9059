#pragma once
#include <string>

#include "drivers/imergedrv/imergeplaylist.h"
#include "varkel/audio/dbquery.h"

// Library entries appended to a third-generation playlist by GUID: an artist's tracks (fetched
// for this run only when not cached), a cached album's tracks, or one track.
class CImergeMSPlaylistAddItem : public CImergePlaylistProc {
public:
    CImergeMSPlaylistAddItem(int playlist, int type, int firstKey, int secondKey, int index)
        : CImergePlaylistProc(playlist), m_nType(type), m_nFirstKey(firstKey), m_nSecondKey(secondKey), m_nIndex(index) {}

private:
    const char* Name() const override { return nullptr; }
    int Edit() override;
    void Done() override {}
    // One "$APPEND$" of a track GUID; nonzero when the server took it.
    int Append(const std::string& track);
    int AppendAll(const CDBQuery& tracks);

    int m_nType;
    int m_nFirstKey;
    int m_nSecondKey;
    int m_nIndex;
};

// One entry of a third-generation playlist removed by its track GUID (0), or its selection moved
// one place up (1) or down (2); the panels are told as for the series-2 edit.
class CImergeMSPlaylistItemOperation : public CImergePlaylistItemOperation {
public:
    using CImergePlaylistItemOperation::CImergePlaylistItemOperation;

private:
    int Edit() override;
};

// One entry taken out of a third-generation zone's play queue: its whole selection, or one track
// of it.
class CImergeMSPlayQueueRemoveItem : public CImergeProc {
public:
    CImergeMSPlayQueueRemoveItem(int zone, std::string selection, std::string track)
        : m_nZone(zone), m_selection(std::move(selection)), m_track(std::move(track)) {}

    int DoProc(CImergeInterface* link, int socket) override;

private:
    int m_nZone;
    std::string m_selection;
    std::string m_track;
};
