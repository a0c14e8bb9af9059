#pragma once
#include <cstdint>
#include <memory>

struct evp_md_ctx_st;

// An MD5 digest (RFC 1321), computed by the system's crypto library. Once final, the digest
// stays as it is: further updates and a second Final change nothing.
class CMD5 {
public:
    static constexpr int kDigestSize = 16;

    CMD5();
    ~CMD5();
    CMD5(const CMD5&) = delete;
    CMD5& operator=(const CMD5&) = delete;

    void Init();
    void Update(const void* bytes, int count);
    void Final();
    // What every digest user here does: a fresh digest over one buffer, its 16 bytes copied out.
    static void Compute(const void* bytes, int count, std::uint8_t* digest);
    // The 16 digest bytes; zeros until Final.
    const std::uint8_t* Digest() const { return m_digest; }

private:
    struct ContextFree {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextFree> m_context;
    std::uint8_t m_digest[kDigestSize] = {};
    bool m_bFinal = false;
};
