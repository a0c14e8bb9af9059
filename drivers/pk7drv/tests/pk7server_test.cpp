// The remote server in a core of its own, on loopback UDP: the socket it binds, the remotes that
// enrol by speaking first (found again by hardware address when they move), the IR sender it adds,
// the newest firmware on disk and the shared resource files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "common/tests/dictionaryfixture.h"

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7server.h"
#include "drivers/pk7drv/sim/pk7remotesimulator.h"
#include "drivers/pk7drv/tests/pk7fontrecord.h"
#include "platform/arptable.h"
#include "tests/support/loopback.h"
#include "tests/support/plugincoretest.h"
#include "varkel/links/bridge.h"

namespace {

using pk7test::FontRecord;
using pk7test::Le32;
using Sim = qmtest::PK7RemoteSimulator;

// The fake ARP tables below hand out this address. The expected traces spell it as
// 00:1C:22:33:44:55, so both must change together.
constexpr platform::HardwareAddress kRemoteMac{0x00, 0x1C, 0x22, 0x33, 0x44, 0x55};

std::uint32_t Loopback(std::uint8_t host) { return platform::MakeSocketAddress(127, 0, 0, host, 0).address; }

// This process's UDP socket bound to local, or -1.
int DatagramSocketAt(const platform::SocketAddress& local) {
    // The scan starts after the three standard streams. getsockopt fails for numbers that are
    // closed or are no socket, and the type check passes over stream sockets that might share the
    // port number, so only a datagram socket with both address and port equal is returned.
    for (int fd = 3; fd < 4096; ++fd) {
        int type = 0;
        socklen_t size = sizeof type;
        platform::SocketAddress bound;
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_DGRAM && platform::SocketLocalAddress(fd, bound) &&
            bound.address == local.address && bound.port == local.port)
            return fd;
    }
    return -1;
}

// Each test gets a core of its own with one link, "Remotes", served by the plug-in. Load must come
// before Speak, because it picks the port that Speak sends to.
class PK7Server : public qmtest::PluginCoreTest {
protected:
    // udpExtra is pasted into the "udp" object right after the port, so it must bring its own
    // leading comma, as in ", \"enrol\": false". True is returned only once the socket is open, so
    // a test may send straight afterwards.
    bool Load(const std::string& udpExtra = "") {
        m_nPort = qmtest::FreeLoopbackPort();
        if (!LoadHouse(QM_PK7DRV_PLUGIN, "{ \"links\": [ { \"name\": \"Remotes\", \"interface\": 66, \"trace\": true,\n"
                                         " \"udp\": { \"bind\": \"127.0.0.1\", \"port\": " +
                                             std::to_string(m_nPort) + udpExtra + " } } ] }"))
            return false;
        // The cast gives null if the link is missing or of another type. The return below tests
        // for that before the wait uses the pointer.
        server = dynamic_cast<CPK7Server*>(system->LinkByName("Remotes"));
        system->StartStepping();
        return server && CommUntil([&] { return server->SocketOpen(); });
    }
    // The datagram goes out exactly as given, and the trace counts its bytes: "$\x7E" is 2 bytes
    // and shows up as "002 BYTES".
    void Speak(Sim& remote, const std::string& datagram) {
        remote.SetController(platform::MakeSocketAddress(127, 0, 0, 1, m_nPort));
        remote.SendRaw(datagram);
    }
    // Enrolment happens on a later pass of the core, so tests poll this by name until it is no
    // longer null.
    CPK7Device* Remote(const char* name) { return Component<CPK7Device>(name); }

    // Null until a test has loaded its house. The link is looked up in the system and is not
    // deleted here.
    CPK7Server* server = nullptr;

private:
    std::uint16_t m_nPort = 0;
};

TEST_F(PK7Server, BindsItsPortAndAddsTheIRSenderOnce) {
    ASSERT_TRUE(Load());
    EXPECT_TRUE(Traced("PK7 Server Init OK"));
    EXPECT_EQ(server->LocalAddress().address, Loopback(1));
    auto* sender = system->ComponentByName("PK7 IR Sender");
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->ComponentType(), 15003);
    EXPECT_EQ(system->NIRSenders(), 1);
    // Neither further passes nor a direct second call may add another sender; the count has to
    // stay at 1 until UnInstall takes the sender away.
    Passes(3);
    server->EnsureIRSender();
    EXPECT_EQ(system->NIRSenders(), 1);
    server->UnInstall();
    EXPECT_EQ(system->NIRSenders(), 0);
    EXPECT_EQ(system->ComponentByName("PK7 IR Sender"), nullptr);
}

TEST_F(PK7Server, ARemoteThatSpeaksFirstIsEnrolledSavedAndAnnounced) {
    // The table is in place before anything speaks, because the hardware address is looked up when
    // the remote enrols.
    platform::FakeArpTable arp({{Loopback(2), kRemoteMac}});
    ASSERT_TRUE(Load());
    Sim quiet(3);
    Speak(quiet, "hello");  // no frame start: nobody
    Sim remote(2);
    Speak(remote, "$\x7E");
    ASSERT_TRUE(CommUntil([&] { return Remote("PK7 Remote 127.0.0.2") != nullptr; }));
    CPK7Device* device = Remote("PK7 Remote 127.0.0.2");
    EXPECT_EQ(device->Peer().address, Loopback(2));
    EXPECT_EQ(device->MacAddress(), kRemoteMac);
    EXPECT_EQ(device->Bridge(), server->CommThread());
    EXPECT_TRUE(device->ProducerName() == "PK7:PK7 Remote 127.0.0.2");
    EXPECT_TRUE(Traced("Enrolled 127.0.0.2 as \"PK7 Remote 127.0.0.2\" (hardware address 00:1C:22:33:44:55)"));
    EXPECT_TRUE(Traced("002 BYTES from 127.0.0.2"));
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(23, 22001, PK7 Remote 127.0.0.2, 1)"));
    // The silent sender is checked last on purpose. Its "hello" went out before the other remote's
    // datagram, and the trace of 5 bytes proves that it arrived, so it was passed over for its
    // content and not because it was late.
    EXPECT_EQ(Remote("PK7 Remote 127.0.0.3"), nullptr);
    EXPECT_TRUE(Traced("005 BYTES from 127.0.0.3"));
    // Its next datagrams find it by address: no second remote.
    Speak(remote, "$\x7E");
    // A datagram from a remote already known leaves no new component to wait for, so a fixed
    // number of passes gives a wrong second enrolment the time to appear.
    Passes(5);
    EXPECT_EQ(server->DeviceByAddress(Loopback(2)), device);
    EXPECT_EQ(TraceCount("Enrolled"), 1);
}

TEST_F(PK7Server, ARemotesDatagramsReachItAndItsAnswersGoBackToItsAddress) {
    platform::FakeArpTable arp({{Loopback(2), kRemoteMac}});
    ASSERT_TRUE(Load());
    Sim remote(2);
    Speak(remote, "$\x7E");
    ASSERT_TRUE(CommUntil([&] { return Remote("PK7 Remote 127.0.0.2") != nullptr; }));
    // The remote opens a stream of its own: the controller answers it with 1.
    remote.OpenStream(0x81);
    // The simulator has to be read on each turn of the wait, so that an answer arriving between
    // two passes of the core is seen.
    ASSERT_TRUE(CommUntil([&] {
        remote.Take(0);
        return !remote.answers[0x81].empty();
    }));
    EXPECT_EQ(remote.answers[0x81], std::vector<std::uint8_t>{1});
    const CGeneralCommThread::Statistics counted = server->CommThread()->GetStatistics();
    // Exactly two datagrams went in, the one that enrolled the remote and the one that opened the
    // stream. Sends have only a lower bound, since the controller may send more than the one
    // answer.
    EXPECT_EQ(counted.nReceives, 2);
    EXPECT_GE(counted.nSends, 1);
}

TEST_F(PK7Server, AKnownHardwareAddressAtANewAddressMovesThatRemote) {
    // Hosts 2 and 4 share one hardware address, which makes them the same remote at two places.
    // Host 5 has an entry of zeros.
    platform::FakeArpTable arp({{Loopback(2), kRemoteMac}, {Loopback(4), kRemoteMac}, {Loopback(5), {}}});
    ASSERT_TRUE(Load());
    Sim first(2);
    Speak(first, "$\x7E");
    ASSERT_TRUE(CommUntil([&] { return Remote("PK7 Remote 127.0.0.2") != nullptr; }));
    Sim moved(4);
    Speak(moved, "$\x7E");
    // The wait is on the address and not on a name, because a remote that moves keeps the name it
    // was enrolled under, here still ending in 127.0.0.2.
    ASSERT_TRUE(CommUntil([&] { return server->DeviceByAddress(Loopback(4)) != nullptr; }));
    EXPECT_EQ(server->DeviceByAddress(Loopback(4)), Remote("PK7 Remote 127.0.0.2"));
    EXPECT_EQ(Remote("PK7 Remote 127.0.0.4"), nullptr);
    EXPECT_TRUE(Traced("Remote PK7 Remote 127.0.0.2 moved to 127.0.0.4 (hardware address 00:1C:22:33:44:55)"));
    // An entry not yet resolved reads as zeros: never a match, so a remote of its own.
    Sim unresolved(5);
    Speak(unresolved, "$\x7E");
    ASSERT_TRUE(CommUntil([&] { return Remote("PK7 Remote 127.0.0.5") != nullptr; }));
    EXPECT_TRUE(Traced("WARNING: Can't resolve MAC address for client"));
    EXPECT_EQ(Remote("PK7 Remote 127.0.0.5")->MacAddress(), platform::HardwareAddress{});
}

TEST_F(PK7Server, EnrolmentSwitchedOffLeavesUnknownSendersOut) {
    ASSERT_TRUE(Load(", \"enrol\": false"));
    Sim remote(2);
    Speak(remote, "$\x7E");
    // Waiting for the refusal in the trace shows that the datagram was handled, so the missing
    // remote below is not merely a slow one.
    ASSERT_TRUE(CommUntil([&] { return Traced("Not enrolling 127.0.0.2: enrolment is off"); }));
    EXPECT_EQ(Remote("PK7 Remote 127.0.0.2"), nullptr);
}

TEST_F(PK7Server, ADatagramLongerThanTheBufferIsDroppedAndTheLoopGoesOn) {
    platform::FakeArpTable arp({{Loopback(2), kRemoteMac}});
    ASSERT_TRUE(Load());
    Sim remote(2);
    // The datagram starts with the same "$" that enrols a remote, so its length alone keeps it
    // out: 1 + 1600 = 1601 bytes, the number in the trace.
    Speak(remote, "$" + std::string(1600, 'x'));
    ASSERT_TRUE(CommUntil([&] { return Traced("Dropped a datagram of 1601 bytes from 127.0.0.2"); }));
    EXPECT_EQ(Remote("PK7 Remote 127.0.0.2"), nullptr);
    Speak(remote, "$\x7E");
    EXPECT_TRUE(CommUntil([&] { return Remote("PK7 Remote 127.0.0.2") != nullptr; }));
}

TEST_F(PK7Server, ABusyPortIsTracedOnceAndRetried) {
    platform::SocketAddress taken;
    const platform::SocketHandle holder = qmtest::OpenLoopbackDatagram(taken);
    ASSERT_NE(holder, platform::kNoSocket);
    // The house is loaded by hand because Load would pick a free port and then wait for a socket
    // that cannot open while the holder has this one.
    ASSERT_TRUE(LoadHouse(QM_PK7DRV_PLUGIN, "{ \"links\": [ { \"name\": \"Remotes\", \"interface\": 66, \"trace\": true,\n"
                                            " \"udp\": { \"bind\": \"127.0.0.1\", \"port\": " +
                                                std::to_string(platform::HostPort(taken)) + " } } ] }"));
    server = dynamic_cast<CPK7Server*>(system->LinkByName("Remotes"));
    ASSERT_NE(server, nullptr);
    system->StartStepping();
    Passes(5);
    EXPECT_FALSE(server->SocketOpen());
    // The failure is traced once, not once for each of the five passes.
    EXPECT_EQ(TraceCount("Error Initializing PK7 Socket, cannot bind"), 1);
    platform::CloseSocketHandle(holder);
    EXPECT_TRUE(CommUntil([&] { return server->SocketOpen(); }));
    EXPECT_TRUE(Traced("PK7 Server Init OK"));
}

TEST_F(PK7Server, ASocketWhoseWaitingBytesCannotBeCountedIsOpenedAgain) {
    platform::FakeArpTable arp({{Loopback(2), kRemoteMac}});
    ASSERT_TRUE(Load());
    // Between two passes the server's handle is made to name a device that is no socket: it
    // reads as ready, but its count of waiting bytes fails.
    const int socket = DatagramSocketAt(server->LocalAddress());
    ASSERT_GE(socket, 0);
    const int device = ::open("/dev/null", O_RDONLY);
    // dup2 closes the socket and puts the device under the same number, so the server goes on
    // using its handle without noticing the exchange.
    ASSERT_EQ(::dup2(device, socket), socket);
    ::close(device);
    // The first "Init OK" came from Load, so the second one marks the reopening.
    ASSERT_TRUE(CommUntil([&] { return TraceCount("PK7 Server Init OK") == 2; }));
    Sim remote(2);
    Speak(remote, "$\x7E");
    EXPECT_TRUE(CommUntil([&] { return Remote("PK7 Remote 127.0.0.2") != nullptr; }));
}

TEST_F(PK7Server, TheNewestFirmwareComesFromTheFileNames) {
    for (const char* name : {"PK7_CODE_01_02_03_04.BIN", "PK7_CODE_01_10_00_00.BIN", "PK7_CODE_1.BIN", "PK7_CODE_09_XX_00_00.BIN"})
        root.WriteFile(std::string("QUILLMONT/TABLET/PK7/") + name, "firmware");
    ASSERT_TRUE(Load());
    // Each field is a decimal number that fills one byte, highest first: 01_10_00_00 becomes
    // 0x010A0000, which beats 01_02_03_04 at 0x01020304. The name with a single field and the one
    // with letters do not count, although 09 would have won.
    EXPECT_EQ(server->NewestFirmware(), 0x010A0000u);
}

TEST_F(PK7Server, SharedFilesAreBuiltOnceFoundByDigestAndLetGoWhenIdle) {
    // The 16 written here comes back below as the name of the one resource.
    root.WriteFile("QUILLMONT/TABLET/PK7/FONT_ENGLISH.DAT", Le32(1) + Le32(16) + Le32(0) + FontRecord("BITS"));
    ASSERT_TRUE(Load());
    CPK7ResourceFile* font = server->FontFile(false);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->Path() == "C:\\QUILLMONT\\TABLET\\PK7\\FONT.BIN");
    ASSERT_EQ(font->ResourceCount(), 1);
    EXPECT_TRUE(font->Resource(0).Name() == "16");
    EXPECT_EQ(server->FontFile(false), font);
    EXPECT_EQ(server->FileByDigest(font->Digest()), font);
    const std::uint8_t other[16] = {1};
    EXPECT_EQ(server->FileByDigest(other), nullptr);
    // The clock moves by exactly the release time, so this also pins the limit itself: a file idle
    // that long is already let go. Only its data goes; the object stays, and the same pointer is
    // returned again below.
    Advance(CPK7Server::kReleaseAfterMs);
    server->ReleaseIdleFiles();
    EXPECT_FALSE(font->DataValid());
    // Asked for with its data, it loads them again from its file on disk.
    EXPECT_EQ(server->FontFile(true), font);
    EXPECT_TRUE(font->DataValid());
    // After this call the old pointer is not used again; the next request only has to yield a
    // file.
    server->DropFontFile();
    EXPECT_NE(server->FontFile(false), nullptr);
}

TEST_F(PK7Server, OnTheChineseCodePageTheFontFileIsBuiltFromTheChineseFonts) {
    root.WriteFile("QUILLMONT/TABLET/PK7/FONT_ENGLISH.DAT", Le32(1) + Le32(16) + Le32(0) + FontRecord("BITS"));
    root.WriteFile("QUILLMONT/TABLET/PK7/FONT_CHINESE.DAT", Le32(1) + Le32(24) + Le32(0) + FontRecord("BITS"));
    // Code page 936 is simplified Chinese. The string table is loaded ahead of the server and
    // stays until the font file has been built.
    CQMMSG record = StringTableRecord({}, 936);
    ASSERT_EQ(CStringLib::CreateInstance()->Load(record), 1);
    ASSERT_TRUE(Load());
    CPK7ResourceFile* font = server->FontFile(false);
    // The string library is shared by the whole process, so it is destroyed before the checks that
    // could end the test early, or the code page would carry over into later tests.
    CStringLib::DestroyInstance();
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->ResourceCount(), 1);
    EXPECT_TRUE(font->Resource(0).Name() == "24");
    EXPECT_TRUE(font->Manifest().Entry(0).Path() == "C:\\QUILLMONT\\TABLET\\PK7\\FONT_CHINESE.DAT");
}

TEST_F(PK7Server, TheSystemFileTakesItsIconsInTheTablesOrderAndSize) {
    for (const char* icon : {"APPLET/ICONS/MAIN/128PT/SYS/HOME_MAIN.PNG", "APPLET/ICONS/MAIN/96PT/TRANSPORT/LEFT.PNG",
                             "TABLET/UKO/UKO_ZONE_ON.PNG"})
        root.WriteFile(std::string("QUILLMONT/") + icon, "not a picture");
    ASSERT_TRUE(Load());
    CPK7ResourceFile* icons = server->SystemFile(false);
    ASSERT_NE(icons, nullptr);
    const CPK7Manifest& manifest = icons->Manifest();
    // The order differs from the order in which the pictures were written, and LEFT.PNG fills two
    // entries, LEFT at 36 by 20 and LEFT_LARGE at 30 by 30. Three pictures therefore make four
    // entries.
    const struct {
        const char* key;
        const char* path;
        int width, height, opacity;
    } expected[] = {
        {"HOME", "C:\\QUILLMONT\\APPLET\\ICONS\\MAIN\\128PT\\SYS\\HOME_MAIN.PNG", 36, 20, 100},
        {"ZONE_ON", "C:\\QUILLMONT\\TABLET\\UKO\\UKO_ZONE_ON.PNG", 36, 20, 100},
        {"LEFT", "C:\\QUILLMONT\\APPLET\\ICONS\\MAIN\\96PT\\TRANSPORT\\LEFT.PNG", 36, 20, 75},
        {"LEFT_LARGE", "C:\\QUILLMONT\\APPLET\\ICONS\\MAIN\\96PT\\TRANSPORT\\LEFT.PNG", 30, 30, 75},
    };
    ASSERT_EQ(manifest.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].key);
        const CPK7ManifestEntry& entry = manifest.Entry(i);
        EXPECT_TRUE(entry.Name() == expected[i].key);
        EXPECT_TRUE(entry.Path() == expected[i].path);
        EXPECT_EQ(entry.Type(), 2);
        EXPECT_EQ(entry.Width(), expected[i].width);
        EXPECT_EQ(entry.Height(), expected[i].height);
        EXPECT_EQ(entry.Opacity(), expected[i].opacity);
    }
    // Pictures that do not decode are left out of the file.
    EXPECT_EQ(icons->ResourceCount(), 0);
}

TEST_F(PK7Server, FolderIconsAreSortedByNameWithoutCaseAndTraced) {
    // Sorting by plain character codes would give A, C, b, since capitals come before small
    // letters; without case it is A, b, C. The name starting with a dot is left out, which leaves
    // three.
    for (const char* name : {"b.png", "A.PNG", "C.PNG", ".hidden.PNG"})
        root.WriteFile(std::string("QUILLMONT/APPLET/ICONS/CHANNELS/SATRAD/") + name, "x");
    ASSERT_TRUE(Load());
    CPK7Manifest manifest;
    server->AddFolderIcons(manifest, "APPLET\\ICONS\\CHANNELS\\SATRAD");
    ASSERT_EQ(manifest.Count(), 3);
    EXPECT_TRUE(manifest.Entry(0).Name() == "A.PNG");
    EXPECT_TRUE(manifest.Entry(1).Name() == "b.png");
    EXPECT_TRUE(manifest.Entry(2).Path() == "C:\\QUILLMONT\\APPLET\\ICONS\\CHANNELS\\SATRAD\\C.PNG");
    EXPECT_EQ(manifest.Entry(2).Width(), 64);
    EXPECT_EQ(manifest.Entry(2).Height(), 32);
    EXPECT_TRUE(Traced("Adding: C:\\QUILLMONT\\APPLET\\ICONS\\CHANNELS\\SATRAD\\C.PNG"));
    // The number is padded with zeros to eight digits, so 42 becomes 00000042.
    EXPECT_TRUE(CPK7Server::DeviceResourceFilePath("ZONES", 42) == "C:\\QUILLMONT\\TABLET\\PK7\\ZONES_00000042.BIN");
}

}  // namespace
