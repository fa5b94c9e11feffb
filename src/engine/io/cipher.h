#pragma once

#include <string>
#include <string_view>

namespace kettle {

// AES-256-CBC with PKCS#7 padding. Key and initialisation vector come from the pass text by one unsalted
// round of SHA-256, as with `openssl enc -aes-256-cbc -nosalt -md sha256`.
std::string encryptAes256Cbc(std::string_view plain, std::string_view passText);

std::string encodeBase64(std::string_view bytes);

}  // namespace kettle
