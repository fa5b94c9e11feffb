/*
 * Draws lines of text on the stage and can copy them to the engine's log. `start` settles the look
 * and makes a group; the handle to that group is also the on/off switch, so `print` returns at
 * once while it is empty. Lines go down the group at a growing `nextY_` while the group moves up
 * by as much, which holds the newest at the bottom edge. `info` passes its facts through `print`,
 * so it too needs a started console.
 */
#include "frame/console.h"

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/display/graphics.h"
#include "engine/display/group.h"
#include "engine/display/text.h"
#include "engine/display/textures.h"
#include "engine/time/clock.h"
#include "frame/config.h"
#include "frame/frame.h"

namespace kettle {
namespace {

using Facts = std::vector<std::pair<const char*, std::string>>;

// Printed for a fact that the platform lacks, so the list has the same names everywhere.
constexpr const char* kUnknown = "nil";

Facts androidFacts(const Device& device, const Settings& settings) {
    // The fallback of 1 keeps the divisions below defined where no density is reported; off
    // Android `known` drops their results.
    const Vec2 dpi = device.androidDisplayDpi.value_or(Vec2{1, 1});
    const auto known = [&device](const auto& value) {
        return device.isAndroid() ? fmt::format("{}", value) : kUnknown;
    };
    // A density of exactly 240 is still "hdpi". A width of 1080 pixels at 320 dots per inch gives
    // 3.375 inches.
    return {{"androidAppVersionCode", known(config::metadata.build)},
            {"androidAppPackageName", known(settings.sku)},
            {"androidDisplayApproximateDpi", known(std::round(dpi.x))},
            {"androidDisplayDensityName", known(dpi.x > 240 ? "xhdpi" : "hdpi")},
            {"androidDisplayWidthInInches", known(static_cast<float>(device.pixelWidth) / dpi.x)},
            {"androidDisplayHeightInInches", known(static_cast<float>(device.pixelHeight) / dpi.y)},
            {"androidDisplayXDpi", known(dpi.x)},
            {"androidDisplayYDpi", known(dpi.y)}};
}

Facts commonFacts(const Engine& engine, const Settings& settings) {
    const Device& device = engine.device();
    const auto ios = [&device](std::string value) { return device.isIos() ? std::move(value) : kUnknown; };
    return {{"appName", settings.appName},
            {"appVersionString", std::string(config::metadata.appVersion)},
            {"architectureInfo", device.architecture},
            {"build", std::string(config::metadata.build)},
            {"deviceID", device.deviceId},
            {"environment", device.isSimulator() ? "simulator" : "device"},
            {"iosAdvertisingIdentifier", ios(device.iosAdvertisingId)},
            {"iosAdvertisingTrackingEnabled", ios(device.iosAdvertisingTrackingEnabled ? "true" : "false")},
            {"iosIdentifierForVendor", ios(device.iosVendorId)},
            {"model", device.model},
            {"name", device.name},
            {"platformName", device.platformName},
            {"platformVersion", device.platformVersion},
            {"maxTextureSize", std::to_string(engine.display().graphics().maxTextureSize())},
            {"maxTextureUnits", "2"},  // a picture and its mask
            {"targetAppStore", settings.targetPlatform},
            {"textureMemoryUsed", std::to_string(engine.display().textures().bytes())},
            {"version", std::string(config::metadata.engineBuild)}};
}

}  // namespace

// The height can be taken from `area_` because that member is declared, and so initialised, first.
Console::Console(const Frame& frame)
    : frame_(frame), area_(frame.engine.display().visibleArea()), console_height_(area_.height()) {}

// An option that is left out keeps the value of the previous start, not the default.
void Console::start(const Options& options) {
    console_height_ = options.height.value_or(console_height_);
    font_color_ = options.font_color.value_or(font_color_);
    font_size_ = options.font_size.value_or(font_size_);
    terminal_ = options.terminal.value_or(terminal_);
    stop();
    group_ = frame_.engine.display().stage().add<Group>();
    nextY_ = area_.yMin;
}

void Console::stop() {
    group_.remove();
}

void Console::print(const std::string& text, std::optional<Color> color) {
    if (!enabled()) return;
    if (terminal_)
        frame_.engine.log().print(fmt::format("> ({}): {}", frame_.engine.clock().epochSeconds(), text));

    const Text& line = group_->add<Text>({.text = "> " + text,
                                          .font = Font::SystemBold,
                                          .fontSize = font_size_,
                                          .at = {area_.xMin, nextY_},
                                          .anchor = anchor::kTopLeft,
                                          .fill = color.value_or(font_color_),
                                          .width = area_.width()});
    nextY_ += line.height();
    group_->toFront();
    group_->y = area_.yMax - nextY_;
    for (Node* older : group_->children()) {
        // Measured from the bottom of the newest line to the top of the older one: with a height
        // of 30 and `nextY_` at 40, the line at 0 goes and the one at 10 stays.
        if (nextY_ - older->y > console_height_) older->remove();
    }
}

void Console::info() {
    print("-- SYS INFO " + std::string(45, '-'));
    const Settings& settings = frame_.nilopa_settings;
    for (const Facts& facts :
         {androidFacts(frame_.engine.device(), settings), commonFacts(frame_.engine, settings)}) {
        for (const auto& [name, value] : facts) print(fmt::format("{}: {}", name, value));
    }
    // As wide as the heading, which is 12 characters and 45 dashes.
    print(std::string(57, '-'));
}

}  // namespace kettle
