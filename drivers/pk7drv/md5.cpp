/*
 * Runs one MD5 digest through OpenSSL's EVP interface, on a context the object owns and frees. A
 * single flag, set by a failed start and by finishing, gates both feeding and finishing, so Init
 * has to run before a finished object takes data again.
 */
#include "drivers/pk7drv/md5.h"

#include <openssl/evp.h>

#include <cstring>

void CMD5::ContextFree::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

CMD5::CMD5() : m_context(EVP_MD_CTX_new()) { Init(); }
CMD5::~CMD5() = default;

void CMD5::Init() {
    std::memset(m_digest, 0, sizeof m_digest);
    // Without a context (no memory) the object stays final: it yields the zero digest.
    m_bFinal = !m_context || EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr) != 1;
}

void CMD5::Update(const void* bytes, int count) {
    // The count is tested before the cast, which would turn -1 into a huge size.
    if (m_bFinal || !bytes || count <= 0) return;
    EVP_DigestUpdate(m_context.get(), bytes, static_cast<std::size_t>(count));
}

void CMD5::Final() {
    if (m_bFinal) return;
    m_bFinal = true;
    unsigned int n = 0;
    // A failed finish or an unexpected length leaves zeros, not a partly written digest.
    if (EVP_DigestFinal_ex(m_context.get(), m_digest, &n) != 1 || n != kDigestSize) std::memset(m_digest, 0, sizeof m_digest);
}

void CMD5::Compute(const void* bytes, int count, std::uint8_t* digest) {
    CMD5 md5;
    md5.Init();
    md5.Update(bytes, count);
    md5.Final();
    std::memcpy(digest, md5.Digest(), kDigestSize);
}
