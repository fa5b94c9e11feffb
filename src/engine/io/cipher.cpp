/*
 * Encrypts text with AES-256-CBC and encodes bytes as Base64 through OpenSSL. Small helpers turn
 * strings into the pointers and int lengths that its functions take.
 */
#include "engine/io/cipher.h"

#include <array>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace kettle {
namespace {

const unsigned char* bytesOf(std::string_view text) {
    // OpenSSL reads a null pointer as "no input at all", which is not the empty text.
    return reinterpret_cast<const unsigned char*>(text.empty() ? "" : text.data());
}

unsigned char* bufferOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// OpenSSL takes these lengths as int, so a text must not exceed INT_MAX bytes.
int sizeOf(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

std::string encryptAes256Cbc(std::string_view plain, std::string_view passText) {
    const EVP_CIPHER* cipher = EVP_aes_256_cbc();
    // Frees the context on every way out, the throw included.
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                             EVP_CIPHER_CTX_free);
    std::array<unsigned char, EVP_MAX_KEY_LENGTH> key{};
    std::array<unsigned char, EVP_MAX_IV_LENGTH> iv{};
    // The padding adds 1 to 16 bytes, hence the extra room: 5 bytes become 16, and 16 become 32.
    std::string encrypted(plain.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int body = 0;
    int tail = 0;
    // The chain stops at the first call that fails. The order matters: the key and vector are
    // derived before they are used, and body must be known before the last block is written behind
    // it.
    const bool done =
        context &&
        EVP_BytesToKey(cipher, EVP_sha256(), /*salt=*/nullptr, bytesOf(passText), sizeOf(passText),
                       /*count=*/1, key.data(), iv.data()) > 0 &&
        EVP_EncryptInit_ex(context.get(), cipher, nullptr, key.data(), iv.data()) == 1 &&
        EVP_EncryptUpdate(context.get(), bufferOf(encrypted), &body, bytesOf(plain), sizeOf(plain)) == 1 &&
        EVP_EncryptFinal_ex(context.get(), bufferOf(encrypted) + body, &tail) == 1;
    if (!done) throw std::runtime_error("AES-256-CBC is not available");
    // Cuts off the spare room that was not written to.
    encrypted.resize(body + tail);
    return encrypted;
}

std::string encodeBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, and a closing zero.
    std::string encoded((bytes.size() + 2) / 3 * 4 + 1, '\0');
    // EVP_EncodeBlock returns the length without its closing zero: 4 bytes get a buffer of 9 and
    // leave 8 characters.
    encoded.resize(EVP_EncodeBlock(bufferOf(encoded), bytesOf(bytes), sizeOf(bytes)));
    return encoded;
}

}  // namespace kettle
