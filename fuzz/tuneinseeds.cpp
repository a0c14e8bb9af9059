// A TuneIn directory's answers: an index of links and texts, a list of stations and a station's
// description; a station's playlists, a URL list and PLS files.
#include "fuzz/seeds.h"

// Writes sample directory answers for one target and playlist files for another, all as fixed
// text. The directory seeds cover a link beside a plain text line, a station with its attributes,
// and a description held in nested elements.
void WriteTuneInSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "netaudiodrv_tunein", "index",
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<opml version=\"1\">\r\n<head><title>Browse</title></head>\r\n"
                          "<body>\r\n<outline type=\"link\" text=\"Music &amp; Talk\" URL=\"http://opml.example/Browse.ashx?c=music\" key=\"music\"/>\r\n"
                          "<outline text=\"No stations\"/>\r\n</body>\r\n</opml>\r\n"));
    // The two escaped bytes are the UTF-8 form of an accented e; the space after them ends the hex
    // escape, which would otherwise take in following hex digits.
    WriteSeed(root, "netaudiodrv_tunein", "stations",
              std::string("<opml><body><outline type=\"audio\" text=\"Caf\xC3\xA9 FM\" URL=\"http://opml.example/Tune.ashx?id=s1\" "
                          "bitrate=\"128\" reliability=\"99\" guide_id=\"s1\" now_playing_id=\"s1\" image=\"http://img/s1.png\"/>\r\n"
                          "</body></opml>"));
    WriteSeed(root, "netaudiodrv_tunein", "describe",
              std::string("<opml><body><outline type=\"object\" text=\"Jazz FM\">\n<station>\n<name>Jazz FM</name>\n"
                          "<slogan>All jazz</slogan>\n<phone>555</phone>\n<frequency>101.1</frequency>\n</station>\n</outline>\n"
                          "</body></opml>"));
    // The first address ends with CR LF, the second with LF alone.
    WriteSeed(root, "netaudiodrv_tuneinplaylist", "urllist", std::string("http://a.example:8000/live\r\nhttp://b.example/live\n"));
    // The header states three entries but two files follow. The second key is in lower case and
    // its address has spaces on both sides.
    WriteSeed(root, "netaudiodrv_tuneinplaylist", "pls",
              std::string("[playlist]\r\nnumberofentries=3\r\nFile1=http://a.example/live\r\nTITLE1=Jazz\r\n"
                          "file2= http://b.example/live \r\nVersion=2\r\n"));
}
