// Replies and reports of the series-2 XiVA server as its simulator frames them: the cache lists'
// pages, the media and track searches, playlist pages, the export's settings and power reports;
// the series-1 server's scan replies and a zone's reports as one stream; and the third-generation
// server's data-set reports and a zone's queue, cursor and play state, as
// its audio and its movie player hear them.
#include <string>

#include "drivers/imergedrv/sim/xiva1server.h"
#include "drivers/imergedrv/sim/xiva2server.h"
#include "drivers/imergedrv/sim/xiva3server.h"
#include "fuzz/seeds.h"

// Plays requests to three simulated servers and stores what they answer. The servers carry state
// from one request to the next: a list names a marker after an open, a next page follows a create,
// and a zone's reports follow what was put in its queue. The order of the requests is therefore
// part of the data, and moving one can change the seeds after it. Counters number the seeds and,
// in two of the loops, also give the letter that tags a request. The first series-2 answers gather
// in one stream and the series-1 answers in another, to be stored as longer runs.
void WriteImergeSeeds(const std::filesystem::path& root) {
    using qmtest::XiVA2Server;
    XiVA2Server server;
    std::string stream;
    int n = 0;
    for (const char* body : {"$SEARCH$<CACHE><OPEN>ARTIST", "$SEARCH$<CACHE><LIST><MARKER>M1<FROM>1<FOR>25<FIXED>",
                             "$SEARCH$<CACHE><OPEN>GENREMEDIA", "$SEARCH$<CACHE><FIND><MARKER>M2<NAME>Rock<FOR>",
                             "$SEARCH$<CACHE><LIST><MARKER>M2<FROM>2<FOR>3<FIXED>", "$SEARCH$<MEDIA><ID>11<TRACK><TOTAL>",
                             "$SEARCH$<MEDIA><ID>21<TRACK><FROM>1<FOR>25<NONE>", "$SEARCH$<TRACK><ID>31<FULL>",
                             "$LIST$<PLAYLIST><ID>42<FROM>1<FOR>20", "$CONFIG$<READ>CoverArtExport<ITEM>RootPath",
                             "$VERSION$<SUPPORT>"}) {
        // The tag letter comes from the seed's number, so the eleven requests carry B to L. A body
        // added here moves the letters on, and 25 is the last n that still gives a letter within B
        // to Z.
        const std::string answer = server.Receive(std::string("#qm#@server@") + static_cast<char>('B' + n) + body + "~\r\n");
        // The seed loses the answer's last two characters, its line end, while the stream below
        // keeps them to separate the lines. An answer shorter than two characters would be stored
        // whole, since the length wraps to a huge count that substr clips. n steps on here, after
        // the letter was made from it.
        WriteSeed(root, "imergedrv_replies", "reply" + std::to_string(n++), answer.substr(0, answer.size() - 2));
        stream += answer;
    }
    const std::string queue = server.Receive("#qm#@Z01@P$SEARCH$<PLAYQUEUE><FROM>1<FOR>1~\r\n");
    WriteSeed(root, "imergedrv_replies", "queue", queue.substr(0, queue.size() - 2));
    // n runs on from the eleven replies, so these seeds are update11 to update13. Their frames
    // come from a static call and need no request.
    for (const char* items : {"<POWER><MODE>RUN", "<CACHE><CLOSE>", "<MODE>PLAY"}) {
        const std::string update = XiVA2Server::Update(items);
        WriteSeed(root, "imergedrv_replies", std::string("update") + std::to_string(n++), update.substr(0, update.size() - 2));
        stream += update;
    }
    // The doubled backslashes put a real backslash in the text: \xE9 arrives as four characters,
    // not as one byte, next to an escaped bracket, an escaped tilde and a numeric character
    // reference.
    WriteSeed(root, "imergedrv_replies", "escapes", "#server#@qm@B$ACK$B<OK><FOR>1<AT>1<ID>3<NAME>Caf\\xE9 \\<x\\~<ARTIST>&#65;b");
    // This seed and the next hold the same lines and differ in the first byte and in the junk
    // ahead of the first frame.
    WriteSeed(root, "imergedrv_stream", "replies", "\x11" "junk" + stream);
    WriteSeed(root, "imergedrv_stream", "whole", "\x3f" + stream);
    // The play queue's pages and listing, a playlist edit's answer and a zone's reports.
    server.playQueues[2] = {30, 31, 32, 33};
    int edit = 0;
    for (const char* request : {"#qm#@Z02@C$SEARCH$<PLAYQUEUE><FROM>1<FOR>12~\r\n", "#qm#@Z02@D$LIST$<PLAYQUEUE><FROM>1<FOR>15~\r\n",
                                "#qm#@server@E$APPEND$<PLAYLIST><ID>40<VERSION>3<ID>21~\r\n", "#qm#@Z02@F$PLAY$~\r\n",
                                "#qm#@Z02@G$STATUS$<PLAYQUEUE>~\r\n"}) {
        const std::string answer = server.Receive(request) + server.Due();
        WriteSeed(root, "imergedrv_playqueue", "edit" + std::to_string(edit++), answer);
    }
    // The numbering continues after the five requests, so these are report5 to report7 beside
    // edit0 to edit4.
    for (const char* report : {"<MODE>PLAY<ID>31<POS>0000:01:02", "<PLAY><FLAG><RANDOM>ON<REPEAT>OFF", "<PLAYQUEUE><VERSION>5<TOTAL>0"})
        WriteSeed(root, "imergedrv_playqueue", "report" + std::to_string(edit++), XiVA2Server::Frame(std::string("$UPDATE$") + report, '0', "qm", "Z02"));
    qmtest::XiVA3Server third;
    int page = 0;
    // The second request asks for a next page without naming a query, so it has to stay right
    // behind the create it continues.
    for (const char* body : {"$DATASET$<CREATE><QUERY>TYPE AUDIOTRACK<COLKEYS>NAME|GUID|MUID|ARTISTS.NAME|ALBUM|DURATION<SORT>NAME<PAGESIZE>10",
                             "$DATASET$<GETPAGE><NEXTPAGE>",
                             "$DATASET$<CREATE><QUERY>KEYLIST L1 SELECTION<COLKEYS>SELECTEDTYPE|NAME|GUID|CONTENT.GUID<PAGESIZE>10",
                             "$DATASET$<CREATE><QUERY>TYPE AUDIOGENRE<COLKEYS>NAME|GUID|ALBUMS.MUID|ALBUMS.DURATION<SORT>NAME<PAGESIZE>10"}) {
        const std::string answer = third.Receive(std::string("#MSdb#@server@") + static_cast<char>('B' + page) + body + "~\r\n");
        // The report follows the acknowledgement's line.
        WriteSeed(root, "imergedrv_dataset", "page" + std::to_string(page++), answer.substr(answer.find("\r\n") + 2));
    }
    // A zone's queue with its cursor, a cursor move and the watched properties.
    third.Enqueue(2, "TA1.1");
    third.Enqueue(2, "A3");
    int report = 0;
    for (const char* request : {"#audio#@Z02@B$DATASET$<CREATE><QUERY>TYPE PLAYQUEUE<COLKEYS>SELECTEDTYPE|NAME|GUID|TRACKS<PAGESIZE>10<WATCH>ON<PLAYCURSOR>ON~\r\n",
                                "#qm#@Z02@C$NAVIGATE$<COMMAND>Next~\r\n"}) {
        const std::string answer = third.Receive(request) + third.Due();
        // Keeps the text from the last #Z02# to the end, which drops the frames ahead of it. With
        // no such frame rfind gives npos and substr throws, so a request here must bring at least
        // one frame from the zone.
        WriteSeed(root, "imergedrv_zone", "queue" + std::to_string(report++), answer.substr(answer.rfind("#Z02#")));
    }
    // Values pair with properties by position, six of each: 30 seconds played and 170 left make
    // the duration of 200.
    WriteSeed(root, "imergedrv_zone", "watch",
              qmtest::XiVA3Server::Frame("Z02", "audio", '0',
                                         "$UPDATE$<WATCH><PROPERTY>Mode|PositionSecs|RemainingSecs|DurationSecs|Random|Repeat<VALUE>PLAY|30|170|200|OFF|ON"));
    WriteSeed(root, "imergedrv_zone", "tray",
              qmtest::XiVA3Server::Frame("Z02", "audio", '0', "$UPDATE$<DATASET><LINE><PLAYCURSOR><CURRSELECTION>1|CD|CdSel<CURRLINE>1|Tray1.AudioTrack"));
    // The movie player's: a film's queue, a disc in the tray, its play state and the film data set's change.
    third.Receive("#video#@Z02@D$REPLACE$<PLAYQUEUE><GUIDS>V1~\r\n");
    // The film is queued before the disc goes in, and the reply to that request is dropped. The
    // seeds below come only from what Due hands back afterwards.
    third.InsertDisc(2, "D1");
    const std::string video = third.Due();
    int film = 0;
    for (std::size_t at = video.find("@video@"); at != std::string::npos; at = video.find("@video@", at + 1)) {
        // Steps back over two # signs to the start of the frame. In #Z02#@video@ the match is at
        // 5, the inner search finds the # at 4, and the outer one, starting at 3, finds the # at
        // 0. The seed ends before the line end.
        const std::size_t start = video.rfind('#', video.rfind('#', at) - 1);
        WriteSeed(root, "imergedrv_video", "report" + std::to_string(film++), video.substr(start, video.find("\r\n", at) - start));
    }
    WriteSeed(root, "imergedrv_video", "state",
              qmtest::XiVA3Server::Frame("Z02", "video", '0', "$UPDATE$<WATCH><PROPERTY>Mode|PositionSecs<VALUE>PAUSE|30|170|200|OFF|ON"));
    WriteSeed(root, "imergedrv_video", "library", qmtest::XiVA3Server::Frame("server", "video", '0', "$UPDATE$<DATASET><ROWCOUNT>18<PAGECOUNT>18"));
    WriteSeed(root, "imergedrv_video", "reset", qmtest::XiVA3Server::Frame("server", "video", '0', "$UPDATE$<TRACKDB><INFO>RESET"));
    // The series-1 server's answers to a whole scan and a selection, with a zone's reports.
    qmtest::XiVA1Server first;
    std::string scan;
    char letter = 'B';
    // Appends each answer to the one scan text and moves the tag on, with A after Z. The fifteen
    // requests below use B to P, so the wrap is not reached until twelve more are added.
    const auto ask = [&](const std::string& to, const std::string& body) {
        scan += first.Receive("#qm#@" + to + "@" + std::string(1, letter) + body + "~\r\n");
        letter = letter == 'Z' ? 'A' : static_cast<char>(letter + 1);
    };
    // The markers K1, K2 and K3 are each listed after an open of their own, so an open and its
    // list must move together.
    for (const char* body : {"$STATUS$<POWER><MODE>", "$SEARCH$<CACHE><OPEN>MEDIA", "$SEARCH$<CACHE><LIST><MARKER>K1<FROM>1<FOR>1",
                             "$SEARCH$<MEDIA><ID>M20<TRACK><FROM>1<FOR>10", "$SEARCH$<TRACK><ID>T30<LEN>", "$SEARCH$<CACHE><OPEN>PLAYLIST",
                             "$SEARCH$<CACHE><LIST><MARKER>K2<FROM>1<FOR>1", "$SEARCH$<PLAYLIST><ID>P40",
                             "$SEARCH$<PLAYLIST><ID>P40<TRACK><FROM>1<FOR>10", "$SEARCH$<CACHE><OPEN>PRESET",
                             "$SEARCH$<CACHE><LIST><MARKER>K3<FROM>1<FOR>10"})
        ask("server", body);
    // The request for track and mode updates stays ahead of the selections and the play, which are
    // what such updates tell of.
    for (const char* body : {"$STATUS$<UPDATE><TRACK>ON<MODE>ON", "$SELECT$<SOURCE>TRACKDB<INFO><MEDIA><ID>M21",
                             "$SELECT$<SOURCE>TRACKDB<INFO><TRACK><ID>T33", "$PLAY$"})
        ask("Z01", body);
    // The scan is stored twice with only the first byte changed, 0x3f here and 0x05 in the next
    // seed.
    WriteSeed(root, "imergedrv_xiva1", "scan", "\x3f" + scan);
    WriteSeed(root, "imergedrv_xiva1", "split", "\x05" + scan);
    // The series-2 simulator's framing serves this report too. It names T33, the track selected
    // above.
    WriteSeed(root, "imergedrv_xiva1", "report", "\x3f" + XiVA2Server::Frame("$UPDATE$<MODE>STOP<ID>T33<POS>0000:03:57<DONE>", '0', "qm", "Z01"));
}
