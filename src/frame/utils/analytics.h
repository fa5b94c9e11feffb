#pragma once

#include <optional>
#include <string>

#include "engine/io/json_fwd.h"
#include "frame/logger.h"

namespace kettle {

class Plugin;

// Reports events and screens to the analytics services that have been started, and announces each on the bus
// as "analytics_event". Nothing is reported while ads are off.
class Analytics {
public:
    enum class SceneManagerKind { Current, Older };

    explicit Analytics(Frame& frame) : frame_(frame), log_(frame, "UTILS") {}

    // False when the settings leave the service off.
    bool init_google_analytics();
    bool init_firebase_analytics();
    void init_gameanalytics(SceneManagerKind sceneManager);

    // These answer whether it was logged. `params` is an object of parameters, or a single value; a parameter
    // may be a typed value, an object with `value` and `kind`.
    bool logEvent(const std::string& category, const Json& params,
                  const std::optional<std::string>& value = {});
    bool logScreen(const std::string& name);
    // For GameAnalytics.
    bool log(const Json& event, const std::string& category = "design");

private:
    void logToFirebase(const std::string& category, const Json& params,
                       const std::optional<std::string>& value);
    [[nodiscard]] std::string firebaseText(std::string text, std::size_t limit) const;
    void announce(const std::string& name, const Json& params);

    Frame& frame_;
    Logger log_;
    Plugin* google_ = nullptr;
    Plugin* firebase_ = nullptr;
    Plugin* gameAnalytics_ = nullptr;
};

}  // namespace kettle
