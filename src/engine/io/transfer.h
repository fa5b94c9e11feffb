#pragma once

#include <memory>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "engine/io/http.h"

namespace kettle {

// One GET on the wire, moved along by the multi handle that it joins. Destroying it breaks it off.
class Transfer {
public:
    // An address that cannot be asked is finished at once, as an error.
    Transfer(CURLM* multi, const std::string& url, const std::optional<std::string>& trustedCertificates);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer();

    // Does what can be done for all of the handle's transfers without waiting.
    static void advanceAll(CURLM* multi);

    [[nodiscard]] bool finished() const { return finished_; }
    HttpResponse takeResponse() { return std::move(response_); }

private:
    bool begin(const std::string& url, const std::optional<std::string>& trustedCertificates);
    void finish(CURLcode result);

    CURLM* multi_;
    std::unique_ptr<CURL, void (*)(CURL*)> easy_{curl_easy_init(), curl_easy_cleanup};
    HttpResponse response_{.isError = true, .errorText = "Invalid address"};
    bool finished_ = false;
};

}  // namespace kettle
