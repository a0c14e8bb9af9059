/*
 * Answers a request for a picture with one record to the client's sink. Load reads the file,
 * checks its first bytes, has a picture larger than the place asked for made smaller and passes it
 * to Send. A file that fails a check ends in SendEmpty instead, and both ways meet in SendPicture,
 * which lays out the record.
 */
#include "varkel/audio/pictureserver.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/photopicture.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

// Null bytes make the empty answer, with both ints 0. The 8 added to the size is room for the two
// 4-byte ints ahead of the picture.
void SendPicture(CServerClient* client, std::int16_t sink, const std::uint8_t* bytes, int size, int width, int height) {
    CQMMSG answer(sink, CPictureServer::kMsgPicture, size + 8);
    answer.PutInt(bytes ? width : 0);
    answer.PutInt(bytes ? height : 0);
    // The record ends where the picture does: no padding after it.
    if (bytes && answer.PutData(bytes, size)) answer.SetDataSize(8 + size);
    CServerHost::SendToClient(client, sink, answer);
}

// The file's bytes; false when it cannot be read whole or is larger than a picture may be.
bool ReadPicture(const std::u16string& path, std::vector<std::uint8_t>* bytes, std::string* why) {
    CQMFile file{CQMString(path.c_str())};
    if (!file.Exists()) {
        *why = "is missing";
        return false;
    }
    if (!file.Open(CQMFile::kRead)) {
        *why = "cannot be opened";
        return false;
    }
    const int length = file.GetLength();
    // An empty file is refused like one over 499984 bytes, so the resize below gets a length above
    // zero.
    if (length <= 0 || length > CPictureServer::kMaxPictureBytes) {
        *why = "holds " + std::to_string(length) + " bytes, more than a record carries or none";
        return false;
    }
    bytes->resize(static_cast<std::size_t>(length));
    if (file.ReadBytes(bytes->data(), length) != 1) {
        *why = "cannot be read whole";
        return false;
    }
    return true;
}

}  // namespace

CPictureServer* CPictureServer::Instance() {
    static CPictureServer server;
    return &server;
}

bool CPictureServer::IsJpeg(const std::vector<std::uint8_t>& bytes) {
    // The size is tested first, so the three indexes stay in range on a short file.
    return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

int CPictureServer::Load(CServerClient* client, std::int16_t sink, const std::u16string& file, int width, int height, int) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    // The reason doubles as the failure flag: ReadPicture fills it wherever it returns false, so
    // an empty one means a JPEG was read whole.
    if (ReadPicture(file, &bytes, &why) && !IsJpeg(bytes)) why = "is no JPEG";
    if (!why.empty()) {
        CSystem::Report("picture %s %s: answered empty", NarrowText(CQMString(file.c_str())).c_str(), why.c_str());
        SendEmpty(client, sink);
        return 0;
    }
    // The panel draws a picture at its own size: one larger than the place it asked for is fitted to it.
    if (const std::optional<CPictureSize> size = JpegSize(bytes); size && (size->width > width || size->height > height))
        if (std::optional<CPanelPicture> fitted = MakePanelPicture(bytes, width, height)) bytes = std::move(fitted->jpeg);
    // A picture that could not be fitted goes as it was read. The ints sent are the size asked
    // for, not the picture's own: 800 by 600 fitted to 200 by 200 is announced as 200 by 200.
    Send(client, sink, bytes, width, height);
    return 1;
}

void CPictureServer::Send(CServerClient* client, std::int16_t sink, const std::vector<std::uint8_t>& jpeg, int width, int height) {
    // Bytes made in the core have not passed ReadPicture's length check, so the limit is tested
    // here too.
    if (jpeg.empty() || static_cast<int>(jpeg.size()) > kMaxPictureBytes) return SendEmpty(client, sink);
    SendPicture(client, sink, jpeg.data(), static_cast<int>(jpeg.size()), width, height);
}

void CPictureServer::SendEmpty(CServerClient* client, std::int16_t sink) { SendPicture(client, sink, nullptr, 0, 0, 0); }
