#pragma once
#include <memory>
#include <string>

#include "drivers/imergedrv/imergeinterface.h"
#include "drivers/imergedrv/imergeproc.h"

// An edit of one playlist of the server's playlist list (the entry at the playlist index), which
// must name the playlist's current version; the panels are told when it is done.
class CImergePlaylistProc : public CImergeProc {
public:
    static constexpr std::int16_t kPlaylistsChanged = 4001;
    static constexpr std::int16_t kEntryEdited = 4017;

    explicit CImergePlaylistProc(int playlist) : m_nPlaylist(playlist) {}

    int DoProc(CImergeInterface* link, int socket) override;
    // The version an answered reply gave, else the guess.
    static int VersionOf(int answered, const CImergeCommand& reply, int guess);

protected:
    // The playlist's id and version from the playlist list (run now when not cached; its
    // version read again only when it came from the cache); 0 without the playlist.
    int LoadPlaylistInfo();
    // The version kept here and in the list's entry; the one a reply gave, or the guess.
    void SetVersion(int version);
    // An edit request to the server, sent and its reply read.
    int Ask(const std::string& body, CImergeCommand* reply);
    // Tells every panel what changed.
    static void TellPanels(std::int16_t message, int first, int second, int withSecond);

    int m_nPlaylist;
    CImergeInterface::QueryPtr m_playlists;
    int m_nPlaylistId = 0;
    int m_nVersion = 0;

private:
    // The trace of the run's start (none for some edits).
    virtual const char* Name() const = 0;
    // The edit's own requests: 1 done, 0 failed.
    virtual int Edit() = 0;
    // The panels' news of a finished edit.
    virtual void Done() = 0;
};

class CImergeDeletePlaylist : public CImergePlaylistProc {
public:
    using CImergePlaylistProc::CImergePlaylistProc;

private:
    const char* Name() const override { return "CImergeDeletePlaylist :: DoProc"; }
    int Edit() override;
    void Done() override { TellPanels(kPlaylistsChanged, 6, 0, 0); }
};

class CImergeRenamePlaylist : public CImergePlaylistProc {
public:
    CImergeRenamePlaylist(int playlist, std::string name) : CImergePlaylistProc(playlist), m_name(std::move(name)) {}

private:
    const char* Name() const override { return "CImergeRenamePlaylist :: DoProc"; }
    int Edit() override;
    void Done() override { TellPanels(kPlaylistsChanged, 6, 0, 0); }

    std::string m_name;
};

// A library entry (an artist's albums, an album, a track) appended to the playlist.
class CImergePlaylistAddItem : public CImergePlaylistProc {
public:
    CImergePlaylistAddItem(int playlist, int type, int keyB, int keyC, int index)
        : CImergePlaylistProc(playlist), m_nType(type), m_nKeyB(keyB), m_nKeyC(keyC), m_nIndex(index) {}

private:
    const char* Name() const override { return "CImergePlaylistAddItem :: DoProc"; }
    int Edit() override;
    void Done() override { TellPanels(kEntryEdited, m_nPlaylist, 0, 1); }
    int Append(int mediaId, int setOwnVersion);

    int m_nType;
    int m_nKeyB;
    int m_nKeyC;
    int m_nIndex;
};

// One playlist entry removed (0) or moved one place up (1) or down (2).
class CImergePlaylistItemOperation : public CImergePlaylistProc {
public:
    CImergePlaylistItemOperation(int playlist, int position, int operation)
        : CImergePlaylistProc(playlist), m_nPosition(position), m_nOperation(operation) {}

protected:
    int m_nPosition;
    int m_nOperation;

private:
    const char* Name() const override { return nullptr; }
    int Edit() override;
    void Done() override { TellPanels(kEntryEdited, m_nPlaylist, m_nPosition, 1); }
};
