// What the devices put on their lines, in the pieces the driver targets take (see Chunked).
#include <string>

#include "drivers/denondrv/sim/denondiscplayer.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

namespace {

// An ISCP packet around one message, as the Ethernet receivers send it.
std::string IscpPacket(const std::string& message) {
    const std::string data = message + "\x1a\r\n";
    std::string packet = "ISCP";
    for (unsigned value : {16u, static_cast<unsigned>(data.size())})
        for (int shift = 24; shift >= 0; shift -= 8) packet.push_back(static_cast<char>(value >> shift & 0xFF));
    packet += std::string("\x01\0\0\0", 4);
    return packet + data;
}

// A zone-status report of its fixed length, raw bytes (CR and NUL among them) included.
std::string ZoneReport() {
    std::string report = "&R47,QRY,1,";
    while (report.size() < 59) report.push_back(static_cast<char>(report.size() % 3 == 0 ? '\r' : report.size()));
    return report + "\r";
}

void WriteStreams(const std::filesystem::path& root, const std::string& target, const std::string& stream) {
    WriteSeed(root, target, "whole", Chunked(stream, 255));
    WriteSeed(root, target, "pieces", Chunked(stream, 5));
}

}  // namespace

void WriteDriverSeeds(const std::filesystem::path& root) {
    WriteStreams(root, "kevadrv_bus",
                 "&R47,ACK\r&R47,PWR,1,1\r&R47,VOL,2,45\r" + ZoneReport() + "&K9,QRY,2,30000001\r&R47,ERROR\r");
    WriteStreams(root, "kevadrv_hn55", "*HN,R2,TUNE,10110\r*HN,R1,TUNE,9550\r*HN,R1,PRESET,3\r");
    WriteStreams(root, "kevadrv_hnqz", "T1B2P00F0950   T2B1P00F0600   \rnoise T1B2P00F0999   T2B1P00F0600   \r");
    WriteStreams(root, "kevadrv_zpq6", "*CH1,33,XM33,S,A,T\r\n*PS1,5,77,XM77,Jazz,A,T\r\n*PR1\r\n");
    const std::string denon = "PWON\rZMON\rMV45\rMVMAX 60\rSICD\rMUOFF\rMSDOLBY DIGITAL\rZ2ON\rZ240\r";
    WriteStreams(root, "denondrv_lines", denon);
    WriteSeed(root, "denondrv_reply", "replies", denon);
    WriteSeed(root, "denondrv_tuner", "replies",
              "TMHDFM\rTFHD009810\rHDMLT CAST CH 3\rHDMLT CURRCH 1\rHDMLT CURRENT 2\rHDMODE DIGITAL\r"
              "HDST NAME WXYZ\rHDARTIST A\rHDTITLE T\rTPHDB3\rTFHDMC2\rTFAN101000\rTF009810\rTPAN01\r"
              "TFXM012\rXMCH NAME Jazz\rTPXM01\rTFST007\rSTTITLE So What\rTPST01\r");
    using qmtest::DenonDiscPlayer;
    WriteStreams(root, "denondrv_dvd",
                 DenonDiscPlayer::Frame(0x40, "0") + DenonDiscPlayer::StatusFrame(DenonDiscPlayer::kPlaying) + "noise" +
                     DenonDiscPlayer::Frame('D', " +") + DenonDiscPlayer::StatusFrame(DenonDiscPlayer::kScanning));
    WriteStreams(root, "integradrv_lines", "!1PWR01\x1a!1MVL2A\x1a!1SLI03\x1a!1LMD01\x1a!1AMT00\x1a");
    WriteStreams(root, "integradrv_packets", IscpPacket("!1PWR01") + IscpPacket("!1MVL2A") + "noise" + IscpPacket("!1SLI03"));
    WriteStreams(root, "sherbourndrv_messages",
                 "@112@14M01000000000000000960@119@14JF010110@11Q@14K45@13N@14N01090000000000000480@11y"
                 "@14JA001010@113@");
}
