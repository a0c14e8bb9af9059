/*
 * Keeps the library side of the audio service: the scan's progress text, the playlists and the
 * cover pictures. The text and the playlists share m_libraryMutex, because the scan thread
 * resolves the playlists while other threads may add or ask for them. A cover picture is found by
 * its path alone: artist and album are hashed into a file name, and the picture server loads that
 * file for the waiting panel.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/widetext.h"
#include "platform/rootfolder.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/coverclient.h"
#include "varkel/audio/pictureserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr char16_t kArtFolder[] = u"C:\\CDART";

// FNV-1a over the texts' UTF-16 units, so the name holds for the same texts from any build.
std::uint32_t ArtHash(const std::u16string& text) {
    // Each unit mixes in its low byte, then its high byte: u'A' (0x0041) gives 0x41, then 0x00.
    // Another order or other constants would change the file names, and pictures already in the
    // folder would no longer be found.
    std::uint32_t hash = 2166136261u;
    for (char16_t unit : text) {
        hash = (hash ^ static_cast<std::uint8_t>(unit & 0xFF)) * 16777619u;
        hash = (hash ^ static_cast<std::uint8_t>(unit >> 8)) * 16777619u;
    }
    return hash;
}

}  // namespace

void CAudioServer::CurrentScanFolder(const CQMString& text, int, int) {
    {
        std::lock_guard<std::mutex> lock(m_libraryMutex);
        m_scanFolder = text;
    }
    CCallLog::Record("CurrentScanFolder(%s)", NarrowText(text).c_str());
}

CQMString CAudioServer::ScanFolder() {
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    return m_scanFolder;
}

int CAudioServer::WriteDatabase() {
    CCallLog::Record("WriteDatabase(%d artists, %d albums, %d tracks)", m_database.NArtists(), m_database.NAlbums(),
                     m_database.NTracks());
    return 1;
}

void CAudioServer::AddPlaylist(CPlaylist* playlist) {
    if (!playlist) return;
    CCallLog::Record("AddPlaylist(%s, %d)", NarrowText(playlist->Name()).c_str(), playlist->NItems());
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    m_playlists.emplace_back(playlist);
}

int CAudioServer::NPlaylists() {
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    return static_cast<int>(m_playlists.size());
}

CPlaylist* CAudioServer::Playlist(int i) {
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    return i >= 0 && i < static_cast<int>(m_playlists.size()) ? m_playlists[static_cast<std::size_t>(i)].get() : nullptr;
}

// On the scan thread after a scan; the playlists stay the server's while they resolve.
void CAudioServer::ResolvePlaylists() {
    // Held through every ResolveItems call, so an implementation must not call AddPlaylist,
    // Playlist or NPlaylists, which lock the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    for (const auto& playlist : m_playlists) playlist->ResolveItems(this);
}

CQMString CAudioServer::CheckArtworkDirectory(const CQMString& artist, const CQMString& album) {
    std::error_code error;
    std::filesystem::create_directories(platform::MapPath(kArtFolder), error);
    char name[16];
    // The zero unit between the texts keeps "AB" with "C" apart from "A" with "BC". Eight hex
    // digits and ".JPG" make the 12 characters copied below.
    std::snprintf(name, sizeof name, "%08X.JPG", ArtHash(WideText(artist) + u'\0' + WideText(album)));
    return CQMString((std::u16string(kArtFolder) + u"\\" + std::u16string(name, name + 12)).c_str());
}

int CAudioServer::GetAlbumArt(const CQMString& artist, const CQMString& album, int width, int height,
                              CCoverClient* client) {
    if (!client) return 0;
    const CQMString path = CheckArtworkDirectory(artist, album);
    CCallLog::Record("GetAlbumArt(%s, %s, %d, %d)", NarrowText(artist).c_str(), NarrowText(album).c_str(), width, height);
    // The path is in Windows form, so the check goes through MapPath; without a file nothing is
    // sent.
    if (!std::filesystem::exists(platform::MapPath(WideText(path)))) return 0;
    return CPictureServer::Instance()->Load(client->Client(), client->SinkID(), WideText(path), width, height, 1);
}

void CAudioServer::SetUpdateFlag(int set) {
    m_nUpdateFlag.store(set);
    CCallLog::Record("SetUpdateFlag(%d)", set);
}
