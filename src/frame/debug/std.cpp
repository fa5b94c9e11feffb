/*
 * Gathers helpers around the engine: questions about the device, dumps of JSON values and nodes to
 * the log, a reversible shift of characters, and a limited supply of random delays. Most read the
 * engine and answer at once. `printTap` instead leaves a handler behind, and `randdelay` remembers
 * the second and the count of its last calls.
 */
#include "frame/debug/std.h"

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/io/json.h"
#include "engine/native/device.h"
#include "engine/physics/physics.h"
#include "engine/time/clock.h"
#include "frame/frame.h"

namespace kettle::debug {

Std::Std(const Frame& frame) : Owner(frame.engine), frame_(frame) {}

std::string Std::getOS() const {
    const Device& device = engine().device();
    // The simulator is tested first, so a simulated Android device is not reported as "android".
    return device.isSimulator() ? "simulator" : device.isAndroid() ? "android" : "ios";
}

bool Std::checkIsTablet(float minimumInches) const {
    const Device& device = engine().device();
    if (device.model == "iPad" || device.model == "Galaxy Tab" || device.model == "BNTV250") return true;
    // Without a reported density the size in inches cannot be found, and the answer is no.
    if (device.model == "iPhone" || !device.androidDisplayDpi) return false;
    const Vec2 inches{static_cast<float>(device.pixelWidth) / device.androidDisplayDpi->x,
                      static_cast<float>(device.pixelHeight) / device.androidDisplayDpi->y};
    // Compares the diagonal: 1280 by 800 pixels at 160 dots per inch are 8 by 5 inches, about 9.4.
    return inches.length() > minimumInches;
}

Vec2 Std::ds() const {
    return engine().device().androidDisplayDpi.value_or(frame_.screen.actualSize());
}

void Std::printtable(const Json& value, const std::string& indent, int depth) const {
    const Log& log = engine().log();
    // Each level of nesting uses up one of `depth`. With 1, inner tables are named but not opened.
    if (depth <= 0) return;
    if (!value.is_structured()) {
        log.print("STD WARNING: in func 'printtable' expected table, get " + json::textForm(value));
        return;
    }
    int position = 0;
    for (const auto& entry : value.items()) {
        const Json& inner = entry.value();
        const std::string shown = inner.is_structured() ? "table :"
                                  : inner.is_string()   ? fmt::format("\"{}\";", json::textForm(inner))
                                                        : json::textForm(inner) + ";";
        // Array entries are numbered from 1, objects show their keys.
        log.write(fmt::format("{}[{}] = {}", indent,
                              value.is_array() ? std::to_string(++position) : entry.key(), shown));
        if (inner.is_structured()) printtable(inner, indent + "  ", depth - 1);
    }
}

void Std::printProps(const Node& node) const {
    const Log& log = engine().log();
    const auto line = [&log](const char* name, const auto& value) {
        log.print(fmt::format("   {}:\t{}", name, value));
    };
    log.print(fmt::format("Display object \t{}\t :", static_cast<const void*>(&node)));
    line("position x", node.x);
    line("position y", node.y);
    line("width", node.width());
    line("height", node.height());
    line("rotation", node.rotation);
    line("anchorX", node.anchor.x);
    line("anchorY", node.anchor.y);
    line("is physics body", engine().physics().bodyOf(node).isActive());
    line("parent", static_cast<const void*>(node.parent()));
    log.print(std::string(43, '-'));
}

void Std::printTap() {
    onScreenTap([&log = engine().log()](const Touch& tap) {
        log.print("");
        log.print("--- Debug message:");
        log.print(fmt::format(" tap was in place: x =\t{}\ty =\t{}", tap.position.x, tap.position.y));
        log.print("---");
        return false;
    });
}

// Shifts each character around the 95 codes from 32 to 126, taking the key's entries in the order
// 1, 2, 3, 0; the fifth is the number of padding characters. With a shift of 3, "~" has code 94,
// becomes 97, wraps to 2 and comes out as a double quote. Characters outside that range are folded
// into it, so decoding does not bring them back.
std::string Std::crypt(std::string text, const std::array<int, 5>& key, bool decode) const {
    constexpr int kFirst = 32;
    constexpr int kCount = 95;
    const auto padding = static_cast<std::size_t>(std::max(key.back(), 0));
    // Padding goes before the shift is undone, and no more is cut than the text has.
    if (decode) text.resize(text.size() - std::min(padding, text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int shift = key.at((i + 1) % 4) % kCount;
        const int code = static_cast<unsigned char>(text[i]) - kFirst + (decode ? -shift : shift);
        // Adding twice the count keeps the remainder from being negative, even for a control
        // character shifted down.
        text[i] = static_cast<char>((code + 2 * kCount) % kCount + kFirst);
    }
    for (std::size_t i = 0; !decode && i < padding; ++i)
        text += static_cast<char>(random().integer(kFirst, kFirst + kCount - 1));
    return text;
}

std::optional<float> Std::randdelay(int limit) {
    const std::int64_t now = engine().clock().epochSeconds();
    // Any change of the second refills the supply. With a limit of 2, the third call within one
    // second gets nothing.
    if (std::exchange(lasttime_, now) != now) inter_ = 0;
    if (inter_ >= limit) return std::nullopt;
    ++inter_;
    return random().fraction();
}

void Std::refuseSort() const {
    engine().log().print("std.sortNoNil() -- Error: wrong argument!");
}

}  // namespace kettle::debug
