#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/house/settingtable.h"

class CAudioSystem;
class CPlaylistSink;
class CQMFile;
class CQMMSG;
class CServerClient;

// One of a service's texts by name (an account's e-mail, its password), which the house or the
// configuration client sets; the flag word is the core's (what the configuration page shows).
class CStringConfig {
public:
    explicit CStringConfig(const CQMString& name, const CQMString& value = CQMString(""), int flags = 0)
        : m_name(name), m_value(value), m_nFlags(flags) {}

    CQMString Name() const { return m_name; }
    CQMString Value() const;
    void SetValue(const CQMString& value);
    int Flags() const { return m_nFlags; }

private:
    const CQMString m_name;
    mutable std::mutex m_mutex;  // set by the core's threads, read by the service's
    CQMString m_value;
    const int m_nFlags;
};

// A browsable service of an audio system (a radio directory, a network music service), made by
// the plug-in that lists it (LoadAudioServices) or on request for its id (CreateAudioService),
// and attached to a player by the core. The panels' browse, playlist and transport requests for
// the player's zone reach the service through its operations; the base handles none.
class CAudioService {
public:
    // A service of a plug-in's kind is known by that kind's number unless its system numbers them.
    CAudioService(int id, CAudioSystem* system) : CAudioService(id, system, id, CQMString()) {}
    CAudioService(int id, CAudioSystem* system, int kind, const CQMString& name)
        : m_nID(id), m_nKind(kind), m_pSystem(system), m_name(name) {}
    virtual ~CAudioService() = default;
    CAudioService(const CAudioService&) = delete;
    CAudioService& operator=(const CAudioService&) = delete;

    int ID() const { return m_nID; }
    // The service type (1001 a radio directory, ...), which picks its picture.
    int Kind() const { return m_nKind; }
    CQMString Name() const { return m_name; }
    void SetName(const CQMString& name) { m_name = name; }
    CAudioSystem* AudioSystem() const { return m_pSystem; }
    // The id the core gave this attachment (the same service on two players has two), 0 before.
    int AttachedID() const { return m_nAttachedID; }
    void SetAttachedID(int id) { m_nAttachedID = id; }

    // What the service keeps in the core's data file (owner-only), in the file's version: the base
    // keeps the string settings that have a value (an account's e-mail and its password, so that the
    // house file need not hold the secret after the first start): a count, then (name, value)
    // pairs; a saved value fills only a setting the house left empty. A service that keeps more
    // writes it after them. Nonzero when done; a service that cannot read its data starts without it.
    virtual int Read(CQMFile* file, int version);
    virtual int Write(CQMFile* file, int version);
    // A panel's browse request (its record) answered into the reply; nonzero when handled.
    virtual int HandleBrowse(CQMMSG*, CQMMSG*) { return 0; }
    // A panel's browse request: the level and row, the client and its sink that wait for the
    // answer (4053), the action (1 play, 2 add, 3 picture, any other browse), the search text and
    // the panel's current row. Nonzero when handled.
    virtual int HandleBrowse(int, int, CServerClient*, std::int16_t, int, const CQMString&, int) { return 0; }
    // The core's idle pass.
    virtual void OnIdle() {}
    // The core stops: the service's own threads end before this returns.
    virtual void StopService() {}
    // The player plays this service from now on, or no longer.
    virtual void ConnectPlayer() { m_bConnected = true; }
    virtual void ReleasePlayer() { m_bConnected = false; }
    bool IsConnected() const { return m_bConnected; }
    // The playlist and transport requests of the zone while the service plays.
    virtual int HandleNext(CQMMSG**) { return 0; }
    virtual int HandlePrev() { return 0; }
    virtual int HandleRemoveItem(int) { return 0; }
    virtual int HandleRemoveAll() { return 0; }
    virtual int HandlePlaylistCommand(int, int) { return 0; }
    virtual int HandlePlayTrack(int) { return 0; }
    virtual int HandleGetAlbumArt(const CQMString&, const CQMString&, const CQMString&, int, int) { return 0; }
    // A now-playing sink is told what plays; nonzero when the service told it.
    virtual int HandleUpdateSink(CPlaylistSink*) { return 0; }
    // A picture of the service's own (a Windows path of the system) that stands for all it plays.
    virtual int HasStaticAlbumArt() { return 0; }
    virtual CQMString StaticAlbumArtPath() { return CQMString(""); }

    // The service's playlist, and its active item's artist and title ("" without one).
    CDBPlaylist& Playlist() { return m_playlist; }
    CQMString CurrentTrackArtist() const;
    CQMString CurrentTrackTitle() const;

    // The string settings in the order added; an index past them reads "".
    void AddStringConfig(std::unique_ptr<CStringConfig> config);
    CQMString GetStringConfig(int index) const;
    CStringConfig* StringConfig(int index) const;
    int NStringConfigs() const { return static_cast<int>(m_configs.size()); }
    void RemoveStringConfig(int index);
    // The settings the house gives the service by name: a string setting of that name, else one
    // of the table the service declared (its hosts). Nonzero when taken.
    int SetSetting(const std::string& name, const std::string& text);
    CSettingTable& Settings() { return m_settings; }
    const CSettingTable& Settings() const { return m_settings; }

private:
    const int m_nID;
    const int m_nKind;
    CAudioSystem* const m_pSystem;
    CQMString m_name;
    int m_nAttachedID = 0;
    bool m_bConnected = false;
    CDBPlaylist m_playlist;
    std::vector<std::unique_ptr<CStringConfig>> m_configs;
    CSettingTable m_settings;
};
