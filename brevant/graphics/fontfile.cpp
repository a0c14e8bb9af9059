// Reading the panel font file: the face and code page it was made for, then N records packed
// with zlib, one per pixel size. Every size in it is checked against the bytes there before use.
#include <zlib.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "brevant/core/launcherpath.h"
#include "brevant/graphics/fontserver.h"
#include "common/qmassert.h"
#include "common/qmfile.h"
#include "common/stringlib.h"

namespace {

void TraceRejected(const char* why) {
    CQMString text;
    text.Format(u"Font file rejected: %hs", why);
    QMTrace(static_cast<const char16_t*>(text));
}

// Without a dictionary the default code page stands in, so a font file can still be compared with
// something.
int DictionaryCodePage() {
    const CStringLib* dictionary = CStringLib::Instance();
    return dictionary ? dictionary->GetCodePage() : CStringLib::kDefaultCodePage;
}

}  // namespace

// On failure the font list is left as it was. On success the new fonts are added behind those
// already there, which is why SetFont empties the list first.
bool CFontServer::LoadFontFile(int validate) {
    CQMString path;
    GetLauncherFilePath(path, CQMString(kFontFileName));
    CQMFile file(path);
    if (!file.Open(CQMFile::kRead)) return false;
    const int fileLength = file.GetLength();
    CQMString face;
    std::int32_t codePage = 0;
    if (!file.ReadString(face) || !file.ReadInt(codePage)) {
        TraceRejected("no header");
        return false;
    }
    // A mismatch returns without a trace: it tells SetFont to download another file. That file is
    // then loaded with validate 0, so its length, face and code page are not compared.
    if (validate && (fileLength != expectedLength || face.CompareNoCase(faceName) != 0 ||
                     codePage != DictionaryCodePage()))
        return false;
    std::int32_t reserved = 0, count = 0, unpackedSize = 0, packedSize = 0;
    if (!file.ReadInt(reserved) || !file.ReadInt(count) || !file.ReadInt(unpackedSize) || !file.ReadInt(packedSize)) {
        TraceRejected("no header");
        return false;
    }
    // The packed size is held against the bytes left after these four numbers, which also bounds
    // the allocation below by the length of the file.
    if (count < 0 || unpackedSize < 0 || packedSize < 0 || packedSize > fileLength - file.GetReadingPosition()) {
        TraceRejected("sizes beyond the file");
        return false;
    }
    if (unpackedSize > kMaxUnpackedSize) {
        TraceRejected("unpacked size too large");
        return false;
    }
    std::unique_ptr<std::uint8_t[]> packed(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(packedSize) + 1]);
    std::unique_ptr<std::uint8_t[]> unpacked(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(unpackedSize) + 1]);
    if (!packed || !unpacked) return false;
    if (!file.ReadBytes(packed.get(), packedSize)) {
        TraceRejected("short packed data");
        return false;
    }
    // uncompress takes the buffer's room in this variable and puts the written length back. A
    // shorter result is refused too, since the rest of the buffer would be uninitialised.
    uLongf unpackedLength = static_cast<uLongf>(unpackedSize);
    if (uncompress(unpacked.get(), &unpackedLength, packed.get(), static_cast<uLong>(packedSize)) != Z_OK ||
        unpackedLength != static_cast<uLongf>(unpackedSize)) {
        TraceRejected("packed data does not unpack to its size");
        return false;
    }
    packed.reset();
    return ReadFontRecords(unpacked.get(), static_cast<std::size_t>(unpackedSize), count);
}

// All records are checked before any font joins the list, so a damaged file adds none.
bool CFontServer::ReadFontRecords(const std::uint8_t* data, std::size_t size, int count) {
    std::vector<std::unique_ptr<CBitmapFont>> read;
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        std::int32_t length = 0;
        // at never passes size, so the subtraction cannot wrap. With size 100 and at 98, two bytes
        // are left and the four byte length is refused.
        if (size - at < sizeof length) {
            TraceRejected("fewer records than announced");
            return false;
        }
        std::memcpy(&length, data + at, sizeof length);
        at += sizeof length;
        if (length < 0 || static_cast<std::size_t>(length) > size - at) {
            TraceRejected("record length beyond the data");
            return false;
        }
        if (const char* fault = CBitmapFont::CheckRecord(data + at, static_cast<std::size_t>(length))) {
            TraceRejected(fault);
            return false;
        }
        // The constructor is given no length, so it must come after CheckRecord has accepted the
        // record.
        read.push_back(std::make_unique<CBitmapFont>(data + at));
        at += static_cast<std::size_t>(length);
    }
    // The list takes over the fonts in file order, and GetNearestSize and GetSizeIndex count on
    // heights rising along it. A count of 0 succeeds and adds none.
    for (auto& font : read) fonts.AddTail(font.release());
    return true;
}
