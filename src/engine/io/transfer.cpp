/*
 * Fetches web addresses through libcurl's multi interface. Each transfer sets up an easy handle of
 * its own and joins the shared multi handle; `advanceAll` then moves them all along and hands each
 * result to the transfer it belongs to. Body bytes arrive while libcurl runs, status and headers
 * are read once at the end. The multi handle has to outlive its transfers.
 */
#include "engine/io/transfer.h"

#include <chrono>

#include <arpa/inet.h>

#include "engine/io/address.h"
#include "engine/io/ascii.h"

namespace kettle {
namespace {

constexpr std::chrono::seconds kTimeout{30};
constexpr long kMaxRedirects = 8;
constexpr std::size_t kMaxBodyBytes = std::size_t{16} << 20;
constexpr const char* kProtocols = "http,https";
constexpr const char* kNone = nullptr;

bool isLoopback(const Address& address) {
    // Cutting at the first colon drops a port: "localhost:8080" gives "localhost". "[::1]:80"
    // would give only "[", so IPv6 is tested on the whole authority.
    const std::string host = ascii::lowerCase(address.authority.substr(0, address.authority.find(':')));
    in_addr ip{};
    if (inet_pton(AF_INET, host.c_str(), &ip) == 1)
        return ntohl(ip.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    return host == "localhost" || address.authority.starts_with("[::1]");
}

std::size_t appendToBody(char* bytes, std::size_t /*one*/, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    // A body of exactly 16777216 bytes still passes. One byte more ends the transfer with a write
    // error, and `finish` then drops what had arrived.
    if (body.size() + count > kMaxBodyBytes) return CURL_WRITEFUNC_ERROR;
    body.append(bytes, count);
    return count;
}

void trust(CURL* easy, const std::optional<std::string>& certificates) {
    if (certificates) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, certificates->c_str());
        // Without this, certificates from libcurl's default folder would be accepted beside the
        // given file.
        curl_easy_setopt(easy, CURLOPT_CAPATH, kNone);
    } else if (curl_version_info(CURLVERSION_NOW)->capath != nullptr) {
        // The system's folder is searched for the one certificate needed; reading its whole bundle takes
        // several frames.
        curl_easy_setopt(easy, CURLOPT_CAINFO, kNone);
    }
}

}  // namespace

Transfer::Transfer(CURLM* multi, const std::string& url,
                   const std::optional<std::string>& trustedCertificates)
    : multi_(multi) {
    // When `begin` refuses, `response_` keeps the error it was initialised with.
    finished_ = !begin(url, trustedCertificates);
}

Transfer::~Transfer() {
    // Has to come before `easy_` cleans up the handle, which happens after this body.
    curl_multi_remove_handle(multi_, easy_.get());
}

void Transfer::advanceAll(CURLM* multi) {
    int count = 0;
    curl_multi_perform(multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
        void* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (message->msg == CURLMSG_DONE) static_cast<Transfer*>(transfer)->finish(message->data.result);
    }
}

bool Transfer::begin(const std::string& url, const std::optional<std::string>& trustedCertificates) {
    // Left to itself, libcurl would read "https:///path" as the host "path".
    const std::optional<Address> address = Address::parse(url);
    CURL* easy = easy_.get();
    if (!address || !address->isWeb() || easy == nullptr) return false;

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // `advanceAll` finds its way back by this pointer, and the body is written through another
    // into `response_`, so the object must stay where it is.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response_.body);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(kTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // When it is broken off, a name look-up is left to finish on its own thread instead of being waited for.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    if (isLoopback(*address)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    trust(easy, trustedCertificates);
    return curl_multi_add_handle(multi_, easy) == CURLM_OK;
}

void Transfer::finish(CURLcode result) {
    finished_ = true;
    if (result != CURLE_OK) {
        response_ = {.isError = true, .errorText = curl_easy_strerror(result)};
        return;
    }
    // A 404 comes here too: it is a response with that status, not an error.
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    response_.isError = false;
    response_.errorText.clear();
    response_.status = static_cast<int>(status);

    // Leaves out the headers of redirects followed on the way. Of a name sent twice, the later
    // value stays.
    constexpr int kLastRequest = -1;
    curl_header* header = nullptr;
    while ((header = curl_easy_nextheader(easy_.get(), CURLH_HEADER, kLastRequest, header)) != nullptr)
        response_.headers[ascii::lowerCase(header->name)] = header->value;
}

}  // namespace kettle
