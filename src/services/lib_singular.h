#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/owner.h"
#include "engine/io/json.h"
#include "frame/logger.h"

namespace kettle {

class Plugin;

// Tells the attribution service of the first opening, of displayed ads and their milestones, and of the
// analytics events that the settings list.
class Attribution : private Owner {
public:
    explicit Attribution(Frame& frame);
    ~Attribution() override;

    // Stays silent without the plugin or the credentials.
    void init();
    // Whether it listens for ads and analytics events.
    void start(bool listen);

    // Both answer whether the plugin was told.
    bool log_event(const std::string& name, const Json& params = {});
    bool log_impression(std::string_view provider, const Json& record);

    void system(SystemEvent event) const;

    bool log_first_open_event = true;

private:
    void loadData();
    [[nodiscard]] const Json& get_data(std::string_view key) const;
    void set_data(const std::string& key, Json value);
    void onAd(const Json& event, std::string_view adType);
    void countAd();
    void onAnalytics(const Json& event);
    [[nodiscard]] bool refuse(std::string_view reason) const;

    Frame& frame_;
    Logger log_;
    std::unique_ptr<Plugin> substitute_;
    Plugin* plugin_ = nullptr;
    Json singular_data_;
};

}  // namespace kettle
