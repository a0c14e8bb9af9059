// Documents of the SMS3 media server as the simulated server frames them: count replies, status
// documents, search pages of its library and a stream's queue.
#include <string>

#include "drivers/russounddrv/sim/sms3server.h"
#include "fuzz/seeds.h"

// Plays a client against one simulated server and stores its answers as five seeds, each with a
// single byte in front of the text. Counts and pages come from real requests through Receive,
// while the status, item and playing documents are built directly. The server object is shared, so
// its queue has to be filled before the request that reads it.
void WriteSMS3Seeds(const std::filesystem::path& root) {
    using qmtest::SMS3Server;
    SMS3Server server;
    const std::string counts = server.Receive(
        "<Event><Command>sendquery</Command><Type>searchall</Type><quantity>0</quantity></Event>\x17"
        "<Event><Command>sendquery</Command><Type>themes</Type><quantity>0</quantity></Event>\x17");
    WriteSeed(root, "russounddrv_sms3", "counts", "\x07" + counts);
    WriteSeed(root, "russounddrv_sms3", "status", "\x3f" + SMS3Server::Status(1, "Playing") + SMS3Server::Status(2, "Paused"));
    WriteSeed(root, "russounddrv_sms3", "items",
              "\x10" + SMS3Server::Frame("<QueryData><Type>searchartists</Type><TotalEntries>2</TotalEntries>"
                                         "<Item0><Artist>A &amp; B</Artist><IdArtist>4</IdArtist></Item0>"
                                         "<Item1><Artist>C</Artist><IdArtist>9</IdArtist></Item1></QueryData>"));
    WriteSeed(root, "russounddrv_sms3", "playing",
              "\x20" + server.Playing(1, "S3", "Playing", "P9", "/covers/a.jpg") + server.Playing(1, "S4", "Paused", "P9", ""));
    // The key matches the stream number 1 in the requests below; filled later, the whatsnext page
    // would not carry these two entries.
    server.queues["1"] = {{"S4", "Q1"}, {"S5", "Q2"}};
    std::string pages;
    // The five answers are joined into one seed, in this order.
    for (const char* type : {"searchall", "searchalbums", "themes", "searchgenres", "whatsnext"})
        pages += server.Receive(std::string("<Event><Command>sendquery</Command><quantity>25</quantity><Type>") + type +
                                "</Type><stream>1</stream></Event>\x17");
    WriteSeed(root, "russounddrv_sms3", "pages", "\x3f" + pages);
}
