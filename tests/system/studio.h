#pragma once

#include <map>
#include <mutex>
#include <string>

#include "engine/io/json.h"
#include "support/studio_server.h"

namespace kettle::test {

// All of the studio's servers at once, with an ad for every occasion and everything else switched on.
class Studio {
public:
    enum class Answer {
        RemoteConfig,
        PrivacyNotice,
        Mediation,
        Creative,
        Template,
        Referrer,
        IconList,
        GamesList
    };

    Studio();

    [[nodiscard]] const StudioServer& server() const { return server_; }
    [[nodiscard]] StudioServer& server() { return server_; }
    [[nodiscard]] const Json& good(Answer answer) const { return good_.at(answer); }
    // In place of the good one.
    void serve(Answer answer, std::string body);
    [[nodiscard]] int timesAsked(Answer answer);
    void forgetRequests() { server_.forgetRequests(); }

private:
    StudioServer::Reply reply(Answer answer);

    std::map<Answer, Json> good_;
    std::mutex mutex_;
    std::map<Answer, std::string> bodies_;
    std::map<Answer, int> asked_;
    // Last, so that it has stopped before its answers go.
    StudioServer server_;
};

}  // namespace kettle::test
