// Records as the controller sends them: for the record reads, the buffered file, the two socket
// framings, the download answers, the dictionary and the theme.
#include <cstring>
#include <string>

#include "common/downloader.h"
#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/qmtimespan.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

namespace {

// The record as it goes on the wire: header and data.
std::string Wire(CQMMSG& record) {
    const auto* bytes = reinterpret_cast<const char*>(record.Header());
    return std::string(bytes, static_cast<std::size_t>(record.MessageSize()));
}

// The data alone, as the targets that make the record themselves take it.
std::string Data(CQMMSG& record) {
    return std::string(reinterpret_cast<const char*>(record.Data()), static_cast<std::size_t>(record.DataSize()));
}

CQMMSG EveryItem() {
    CQMMSG record(3, 900);
    record.PutInt(-7);
    record.PutString(CQMString("Living room"));
    record.PutByte(5);
    record.PutShort(300);
    record.PutTime(CQMTime(SYSTEMTIME{2026, 12, 2, 15, 14, 30, 5, 0}));
    record.PutRect(1, 2, 30, 40);
    record.PutString(CQMString(u"K\u00fcche \u20ac"));
    record.PutPackedTime(CQMTime(SYSTEMTIME{2026, 1, 4, 1, 0, 0, 0, 0}));
    record.PutColor(0x00112233);
    return record;
}

std::string Choices(std::initializer_list<std::uint8_t> reads) {
    std::string out(1, static_cast<char>(reads.size()));
    for (std::uint8_t read : reads) out.push_back(static_cast<char>(read));
    return out;
}

void WriteDictionarySeeds(const std::filesystem::path& root) {
    CQMMSG table(0, 17505);
    table.PutInt(1252);
    table.PutInt(3);
    for (const char* entry : {"Yes", "", "Ja", "Cancel", "Buttons", "ABBRECHEN", "Volume %d", "", "Lautst\xe4rke %d"})
        table.PutString(CQMString(entry));
    WriteSeed(root, "dictionary", "three", Data(table));
}

void WriteThemeSeeds(const std::filesystem::path& root) {
    CQMMSG reply(0, 9612);
    reply.PutInt(3);
    reply.PutInt(0x400);
    for (const char* text : {"panel.font", "Verdana", "u1", "u2", "u3", "u4", "picture", "press.wav", "release.wav",
                             "up.wav", "down.wav"})
        reply.PutString(CQMString(text));
    reply.PutInt(47);
    for (int i = 0; i < 47; ++i) reply.PutInt(2 * i);
    reply.PutInt(84);
    for (int i = 0; i < 84; ++i) reply.PutColor(RGB(i, 2 * i, 3 * i));
    reply.PutInt(0);
    reply.PutInt(77);
    WriteSeed(root, "theme", "whole", Data(reply));
}

void WriteDownloadSeeds(const std::filesystem::path& root) {
    // One record a piece: the message choice (0 to 2 whole files, 3 a chunk), then its data.
    const auto piece = [](int choice, CQMMSG& record) {
        const std::string data = Data(record);
        return std::string(1, static_cast<char>(data.size() + 1)) + static_cast<char>(choice) + data;
    };
    CQMMSG whole(0, 0);
    whole.PutInt(5);
    whole.PutData("hello", 5);
    WriteSeed(root, "downloader", "whole", piece(0, whole));
    std::string chunks;
    for (const char* part : {"abcd", "efgh", "ij"}) {
        CQMMSG chunk(0, 0);
        chunk.PutInt(10);
        chunk.PutInt(static_cast<std::int32_t>(std::strlen(part)));
        chunk.PutData(part, static_cast<int>(std::strlen(part)));
        chunks += piece(3, chunk);
    }
    WriteSeed(root, "downloader", "chunked", chunks);
}

void WriteFramingSeeds(const std::filesystem::path& root) {
    CQMMSG first = EveryItem();
    CQMMSG keepAlive(0, 16);
    CQMMSG login(0, 27);
    login.PutInt(369);
    const std::string stream = Wire(first) + Wire(keepAlive) + Wire(login);
    for (const char* target : {"qmsocket", "socketqm"}) {
        WriteSeed(root, target, "whole", Chunked(stream, 255));
        WriteSeed(root, target, "pieces", Chunked(stream, 7));
    }
}

void WriteStoredFileSeeds(const std::filesystem::path& root) {
    CQMMSG stored = EveryItem();
    std::string file;
    const auto put = [&](const void* bytes, std::size_t n) { file.append(static_cast<const char*>(bytes), n); };
    const std::int32_t number = 42;
    put(&number, sizeof number);
    const std::string text = "Kitchen";
    const std::int32_t length = static_cast<std::int32_t>(text.size());
    put(&length, sizeof length);
    file += text;
    const std::string record = Wire(stored);
    file += record;
    WriteSeed(root, "qmfile", "items", Choices({3, 6, 10, 0, 1, 2}) + file);
}

}  // namespace

void WriteRecordSeeds(const std::filesystem::path& root) {
    CQMMSG record = EveryItem();
    WriteSeed(root, "qmmsg", "every-item", Choices({2, 5, 0, 1, 7, 11, 5, 8, 10}) + Wire(record));
    WriteSeed(root, "qmmsg", "wide", Choices({2, 6, 12, 4}) + Wire(record));
    WriteDictionarySeeds(root);
    WriteThemeSeeds(root);
    WriteDownloadSeeds(root);
    WriteFramingSeeds(root);
    WriteStoredFileSeeds(root);
}
