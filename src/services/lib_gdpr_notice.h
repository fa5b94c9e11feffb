#pragma once

#include <string>

#include "engine/core/owner.h"
#include "engine/io/http.h"
#include "frame/logger.h"

namespace kettle {

class NoticeBar;

// Asks the studio's server whether this player must see the privacy notice, and shows it once per install.
class PrivacyNotice : private Owner {
public:
    explicit PrivacyNotice(Frame& frame);

    // The notice lasts until the scene that is current now begins to hide.
    void init();
    void destroy();

private:
    void get_remote_data();
    void onAnswer(const HttpResponse& response);
    void new_notice_bar(const std::string& text, const Json& config);
    void report(const std::string& logPrefix, const std::string& action, Http::Done done = {});
    void markSeen() const;

    Frame& frame_;
    Logger log_;
    std::string url_;
    Request request_;
    Handle<NoticeBar> notice_;
};

}  // namespace kettle
