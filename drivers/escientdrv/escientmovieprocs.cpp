#include "drivers/escientdrv/escientmovieprocs.h"

#include "drivers/escientdrv/escientcommands.h"
#include "drivers/escientdrv/escientdvd.h"
#include "drivers/escientdrv/escientgroups.h"
#include "varkel/audio/getcdart.h"
#include "varkel/audio/pictureserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr int kGroupClass = 20;
constexpr int kTitlesCode = 3;
constexpr int kArtworkCode = 8;
constexpr int kMovieGroups = 5;
constexpr int kMoreMovieGroups = 6;

}  // namespace

void FetchCover(CEscientDVD& movie, const std::string& name, const std::string& address, const std::u16string& coverPath) {
    movie.Trace("Getting Artwork for: %s", name.c_str());
    const bool onServer = CGetArtworkProc::OnHost(address, movie.Host());
    if (!onServer) movie.Trace("the picture address \"%s\" is not on the server; it is not fetched", address.c_str());
    if (onServer && CGetCDArt::GetCoverArt(address, NarrowText(CQMString(coverPath.c_str())), &movie, &movie))
        movie.Trace("Success");
    else
        movie.Trace("ERROR: Can't Get Cover Art");
}

int CScanDatabaseProc::DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) {
    if (!CEscientProc::DoProc(socket, music, movie) || !movie || !FlushInput()) return 0;
    CQueryGroupsProc movies(kMovieGroups);
    CQueryGroupsProc moreMovies(kMoreMovieGroups);
    if (!movies.DoProc(socket, nullptr, movie) || !moreMovies.DoProc(socket, nullptr, movie)) return 0;
    m_genres.clear();
    m_nDiscs = 0;
    for (const CQueryGroupsProc* list : {&movies, &moreMovies})
        for (const GroupEntry& group : list->Groups())
            if (!ScanGroup(group)) return 0;
    return 1;
}

std::optional<std::string> CScanDatabaseProc::AskTitle(int code, const GroupEntry& group, int title, int* number) {
    CEscientCommand ask(kGroupClass, code);
    ask.AddNumber2(group.groupType);
    ask.AddNumber4(group.groupId);
    ask.AddNumber4(title);
    ask.AddNumber4(title);
    CEscientBuffer reply(kReplyBuffer);
    if (!Send(ask) || !WaitAck(kScanMs) || !ReadReply(&reply, kScanMs)) return std::nullopt;
    const CEscientParser line = ParseReply(reply);
    if (number) *number = line.FieldNumber(0);
    return line.FieldText(number ? 1 : 0, kTextBytes);
}

int CScanDatabaseProc::ScanGroup(const GroupEntry& group) {
    CEscientDVD& movie = *Movie();
    movie.Trace("Loading %d Items from Group %s", group.titles, group.name.c_str());
    auto genre = std::make_unique<CDiscGenre>(group.groupType, CQMString(group.name.c_str()));
    genre->m_nID2 = group.groupId - 1;
    for (int i = 1; i <= group.titles; ++i) {
        int number = -1;
        const std::optional<std::string> title = AskTitle(kTitlesCode, group, i, &number);
        if (!title || number < 0) return 0;
        const std::optional<std::string> address = AskTitle(kArtworkCode, group, i, nullptr);
        if (!address) return 0;
        CDisc* disc = genre->AddDisc();
        disc->m_nPosition = i - 1;
        disc->m_nGenreID = genre->m_nID2;
        disc->m_nNumber = m_nDiscs++;
        disc->m_strName = CQMString(title->c_str());
        disc->ImageURL = CQMString(address->c_str());
        FetchCover(movie, *title, *address, disc->CheckCoverArtPath(movie.ID()));
    }
    m_genres.push_back(std::move(genre));
    return 1;
}

void CScanDatabaseProc::Complete(CEscientMP3*, CEscientDVD* movie) {
    if (movie) movie->TakeLibrary(std::move(m_genres));
}

CGetDVDArtProc::CGetDVDArtProc(const CDisc* disc, int playerId, CServerClient* client, std::int16_t sink, int width, int height)
    : m_name(NarrowText(disc->Name())), m_address(NarrowText(disc->ImageURL)), m_coverPath(disc->CheckCoverArtPath(playerId)),
      m_pClient(client), m_nSink(sink), m_nWidth(width), m_nHeight(height) {}

int CGetDVDArtProc::DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) {
    if (!CEscientProc::DoProc(socket, music, movie) || !movie || !FlushInput()) return 0;
    FetchCover(*movie, m_name, m_address, m_coverPath);
    return 1;
}

void CGetDVDArtProc::Complete(CEscientMP3*, CEscientDVD*) {
    CPictureServer::Instance()->Load(m_pClient, m_nSink, m_coverPath, m_nWidth, m_nHeight, 1);
}
