#pragma once
// The camera pages' test kit: the video kit with the controller's camera list (6008) served to
// a camera tab made for the test, and pictures made with libjpeg.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/frame/tabitem.h"
#include "brevant/pages/video/cameratab.h"
#include "brevant/pages/video/tests/videofixture.h"
#include "common/qmquery.h"

namespace cameratest {

struct Camera {
    int id;
    std::string name;
    int flags;
    int options;
};

inline std::vector<std::uint8_t> Flat(int width, int height, Rgb8 colour) {
    return MakeJpeg(width, height, [=](int, int) { return colour; });
}

// Red over blue.
inline std::vector<std::uint8_t> Halves(int width, int height) {
    return MakeJpeg(width, height, [=](int, int y) { return y < height / 2 ? Rgb8{255, 0, 0} : Rgb8{0, 0, 255}; });
}

inline constexpr int kRecorderStream = 40;

class CameraTest : public videotest::VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        // A camera that is a layout page asks for its layout: none here.
        controller.OnRequest(9643, [requests = layoutRequests](const qmtest::WireRecord& request) {
            requests->push_back(qmtest::Int32s(request));
            return std::vector<qmtest::WireRecord>{videotest::Ints(request.senderId, 9644, {0})};
        });
        // The recorder's playback stream.
        controller.OnRequest(6514, [](const qmtest::WireRecord& request) {
            return std::vector<qmtest::WireRecord>{videotest::Ints(request.senderId, 6515, {kRecorderStream})};
        });
    }
    // The tab as the frame makes it: its query of 6008 answered with the list; cut leaves the
    // last entry without its options.
    std::unique_ptr<CCameraTab> MakeTab(const std::vector<Camera>& cameras, int layoutFlags = 0, int current = 0,
                                        bool cut = false) {
        controller.OnRequest(6008, [=](const qmtest::WireRecord& request) {
            CQMMSG reply(request.senderId, 6009);
            reply.PutInt(layoutFlags);
            reply.PutInt(current);
            reply.PutInt(static_cast<int>(cameras.size()));
            for (const Camera& c : cameras) {
                reply.PutInt(c.id);
                reply.PutString(CQMString(c.name.c_str()));
                reply.PutInt(c.flags);
                if (!cut) reply.PutInt(c.options);
            }
            return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(reply)};
        });
        CQMQuery query;
        CQMMSG request(0, 6008);
        query.Send(&request);
        return std::make_unique<CCameraTab>(&query);
    }
    // The tile of the item as the tab draws it, on its own image.
    std::unique_ptr<CDIBDC> DrawTile(CCameraTab& tab, int index) {
        CTabItem* item = tab.GetItem(index);
        auto image = std::make_unique<CDIBDC>(item->GetWidth(), tab.GetTileHeight());
        tab.DrawItem(nullptr, image.get(), item, 0);
        return image;
    }

    // Shared with the responder, which may answer while the test goes.
    std::shared_ptr<std::vector<std::vector<std::int32_t>>> layoutRequests =
        std::make_shared<std::vector<std::vector<std::int32_t>>>();
};

}  // namespace cameratest
