/*
 * Looks up the name in a request and sends one reply: the picture found, or a failure record. The
 * icon request searches the icon folder and gets format and bytes; the two picture requests search
 * the other folder and get width and height as well. Replies go to the sender number of the
 * request.
 */
#include "varkel/panels/pictureservice.h"

#include "common/qmmsg.h"
#include "varkel/panels/clientlink.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr std::int16_t kMsgFailed = 31;
constexpr std::int16_t kMsgPicture = 9102;
constexpr std::int16_t kMsgIcon = 9116;
constexpr std::int16_t kMsgIconImage = 9117;
constexpr std::int16_t kMsgPictureTyped = 9125;
constexpr std::int16_t kMsgNamedPicture = 9128;
constexpr std::int16_t kMsgNamedPictureTyped = 9129;

// The length goes before the data. It fits the int, as the folder reads nothing above kMaxBytes.
void PutBytes(CQMMSG& answer, const std::vector<std::uint8_t>& bytes) {
    answer.PutInt(static_cast<std::int32_t>(bytes.size()));
    answer.PutData(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

std::vector<std::int16_t> CPictureService::Records() const { return {kMsgPicture, kMsgIcon, kMsgNamedPicture}; }

void CPictureService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    CQMString text;
    const bool named = record.GetString(text);
    const std::string name = named ? NarrowText(text) : std::string();
    const bool icon = record.MessageID() == kMsgIcon;
    // A missing or empty name does not reach the folder; both end in the failure reply below, but
    // just the missing one is traced.
    const auto picture = name.empty() ? std::nullopt : (icon ? m_icons : m_pictures).Find(name);
    if (!named) m_faults.Trace(link.Client().ID(), record.MessageID(), "has no name");
    if (!picture) {
        CQMMSG failed(record.SenderID(), kMsgFailed);
        return link.Send(failed);
    }
    if (icon) {
        CQMMSG answer(record.SenderID(), kMsgIconImage);
        answer.PutInt(picture->header.format);
        PutBytes(answer, *picture->bytes);
        return link.Send(answer);
    }
    // 9102 and 9128 differ in nothing but the reply's number.
    CQMMSG answer(record.SenderID(), record.MessageID() == kMsgPicture ? kMsgPictureTyped : kMsgNamedPictureTyped);
    answer.PutInt(picture->header.format);
    answer.PutInt(picture->header.width);
    answer.PutInt(picture->header.height);
    PutBytes(answer, *picture->bytes);
    link.Send(answer);
}
