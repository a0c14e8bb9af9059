// Messages and queued commands: bytes built once and carried by copies, commands copied with
// their message cloned.
#include <gtest/gtest.h>

#include <cstring>

#include "drivers/infrastructure_drv/devicenetworkcmd.h"
#include "drivers/infrastructure_drv/devicenetworkmsg.h"

namespace {

// A message whose bytes are its text; counts its builds.
class TextMsg : public CDeviceNetworkMsg {
public:
    // The counter belongs to the test and is shared by all copies, so a build made by a clone is
    // counted as well.
    explicit TextMsg(const char* text, int* builds) : m_text(text), m_pBuilds(builds) {}
    // The implicit copy constructor runs the base's, which brings along the bytes if they are
    // built.
    CDeviceNetworkMsg* Clone() const override { return new TextMsg(*this); }
    std::uint8_t* Build(int* count) override {
        ++*m_pBuilds;
        *count = static_cast<int>(std::strlen(m_text));
        // Takes the path of a message that has nothing to send: null bytes and a count of 0.
        if (*count == 0) return nullptr;
        auto* bytes = new std::uint8_t[static_cast<std::size_t>(*count)];
        std::memcpy(bytes, m_text, static_cast<std::size_t>(*count));
        return bytes;
    }

private:
    // Not owned; the tests pass string literals, which outlive every copy.
    const char* m_text;
    int* m_pBuilds;
};

// Gives an empty string for null bytes, so no string is made from a null pointer.
std::string Bytes(CDeviceNetworkMsg* msg) {
    int count = -1;
    const std::uint8_t* bytes = msg->GetData(&count);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)) : std::string();
}

TEST(DeviceNetworkMsg, BytesAreBuiltOnceAndCopiesCarryThem) {
    int builds = 0;
    TextMsg msg("ON 5", &builds);
    EXPECT_EQ(Bytes(&msg), "ON 5");
    EXPECT_EQ(Bytes(&msg), "ON 5");
    // Cloned after the first build, so the copy answers from the carried bytes and the counter
    // stays at 1.
    std::unique_ptr<CDeviceNetworkMsg> copy(msg.Clone());
    EXPECT_EQ(Bytes(copy.get()), "ON 5");
    EXPECT_EQ(builds, 1);

    TextMsg other("OFF", &builds);
    EXPECT_EQ(Bytes(&other), "OFF");
    // The target has built "OFF" by now. Assignment drops those bytes for the carried "ON 5", so
    // the total is 2: one build for each original and none for the assignment.
    other = msg;
    EXPECT_EQ(Bytes(&other), "ON 5");
    EXPECT_EQ(builds, 2);
}

TEST(DeviceNetworkMsg, MessageWithoutBytesIsBuiltOnceToo) {
    int builds = 0;
    TextMsg empty("", &builds);
    // Starts at -1 so that the 0 checked below must have been written by GetData.
    int count = -1;
    EXPECT_EQ(empty.GetData(&count), nullptr);
    EXPECT_EQ(empty.GetData(&count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(builds, 1);
}

TEST(DeviceNetworkCmd, CopyClonesTheMessageAndLeavesTheKey) {
    int builds = 0;
    // The command owns the message and deletes it, hence the new without a delete in the test.
    CDeviceNetworkCmd cmd(new TextMsg("GET 1", &builds), 2);
    EXPECT_EQ(cmd.RetryCount(), 0);
    EXPECT_EQ(cmd.Key(), 0);
    cmd.SetRetryCount(1);
    cmd.SetKey(7);

    CDeviceNetworkCmd copy(cmd);
    // Two commands sharing one message would delete it twice.
    EXPECT_NE(copy.Message(), cmd.Message());
    // Nothing was built before the copy, so this clone builds its own bytes from the text pointer
    // it copied.
    EXPECT_EQ(Bytes(copy.Message()), "GET 1");
    EXPECT_EQ(copy.TargetState(), 2);
    EXPECT_EQ(copy.RetryCount(), 1);
    EXPECT_EQ(copy.Key(), 0);

    CDeviceNetworkCmd assigned(new TextMsg("SET 2", &builds), 1);
    assigned.SetKey(3);
    assigned = cmd;
    EXPECT_EQ(Bytes(assigned.Message()), "GET 1");
    EXPECT_EQ(assigned.TargetState(), 2);
    EXPECT_EQ(assigned.RetryCount(), 1);
    // Assignment keeps the target's key 3, whereas the copy constructor above started from 0 and
    // not from the source's 7.
    EXPECT_EQ(assigned.Key(), 3);
}

}  // namespace
