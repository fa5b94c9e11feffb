#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "lib_ads/adapter.h"
#include "lib_ads/lib_ads_utils.h"
#include "support/engine_test.h"

namespace kettle::test {

// One network's adapter without the ad manager, with its debug log on. The user is in the European Union and
// has not consented, so that the two flags cannot be mixed up.
class NetworkTest : public EngineTest {
public:
    struct Build {
        std::string store = "play";
        std::string device = store == "itunes" ? "iphone" : "android";
        Json set = Json::object();  // settings to override
        bool withPlugin = true;
        std::vector<std::string> lacking;  // operations of the plugin
    };

    inline static const ads::Hook kHook{.pid = "P", .sid = "S", .tid = "T"};

    // In place of the one before, on a new device.
    void load(const std::string& key, const Build& build);
    void load(const std::string& key) { load(key, {}); }
    // Also initialises it, and forgets what that has sent.
    void loadStarted(const std::string& key, const Build& build);
    void loadStarted(const std::string& key) { loadStarted(key, {}); }

    [[nodiscard]] ads::Adapter& adapter() const { return *adapter_; }
    [[nodiscard]] Frame& frame() const { return *frame_; }
    [[nodiscard]] const std::string& pluginName() const { return pluginName_; }

    void stub(std::string_view operation, const Json& answer) const;
    // What the plugin says to every question about readiness.
    void setReady(bool ready) const;
    void emit(std::string_view name, const Json& type, const Json& status) const;

    // Since last asked: "[analytics action] ... operation(argument,...) ... <ad event:action=success+field>
    // ...".
    std::string sent();

    Group& openPanel();
    // By its whole label.
    void press(std::string_view label);

protected:
    void TearDown() override;

private:
    void unload();

    std::unique_ptr<Frame> frame_;
    std::unique_ptr<ads::AdUtils> utils_;
    std::unique_ptr<ads::Adapter> adapter_;
    std::string key_;
    std::string pluginName_;
};

}  // namespace kettle::test
