#pragma once

#include <string>
#include <string_view>

#include "engine/core/owner.h"
#include "engine/io/http.h"
#include "frame/logger.h"

namespace kettle {

class Group;

inline constexpr std::string_view kRemoteConfigEvent = "remote_config_event";

// Lets the studio's server switch the rate dialog and the two promotion buttons for this run. Nothing is
// saved.
class RemoteConfig : private Owner {
public:
    enum class Mode { Remote, Local };

    explicit RemoteConfig(Frame& frame);

    [[nodiscard]] std::string get_url() const;
    // The development server can be chosen in debug builds only.
    void set_mode(Mode mode);
    [[nodiscard]] Mode mode() const { return mode_; }
    [[nodiscard]] std::string modeName() const { return mode_ == Mode::Local ? "local" : "remote"; }

    // Replaces a request that is still under way. The outcome is announced on the bus.
    void get_config();
    void parse_config(const Json& data);
    void cancel_request() { download_request_.cancel(); }
    void destroy() { cancel_request(); }

    // A debug panel with a configuration of its own.
    static Group& test(Frame& frame, Group& parent, Vec2 at = {});

private:
    void on_config_request(const HttpResponse& response);
    void fail(std::string_view logPrefix, const std::string& info);
    void notify(std::string_view status, Json extra);

    Frame& frame_;
    Logger log_;
    std::string app_id_;
    Mode mode_ = Mode::Remote;
    Request download_request_;
};

}  // namespace kettle
