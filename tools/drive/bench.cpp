/*
 * Times the engine's steps and the drawing of its screen in real milliseconds. `bench` first takes
 * a floor, the cost of one plain full-screen picture, then alternates one step with one drawing,
 * so that each drawing shows what the step before it left. The host must have been started, since
 * the work goes through its engine.
 */
#include "drive/bench.h"

#include <algorithm>

#include "desktop/graphics/gl_graphics.h"
#include "drive/virtual_host.h"
#include "engine/display/display.h"
#include "engine/display/painter.h"
#include "engine/display/textures.h"
#include "engine/engine.h"

namespace kettle::drive {
namespace {

void draw(VirtualHost& host, const DrawList& list) {
    const Device& device = host.platform().device;
    host.graphics().drawOffScreen(list, device.pixelWidth, device.pixelHeight);
}

}  // namespace

Spread Spread::of(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::ranges::sort(samples);
    // Picks by index and averages nothing: of two samples the upper is the median. Up to 100
    // samples p99 equals the maximum, as 41 * 99 / 100 is 40, the last index.
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100], samples.back()};
}

double timeDrawing(VirtualHost& host) {
    return millisecondsOf([&host] {
        DrawList list;
        host.engine().display().paint(list);
        draw(host, list);
    });
}

double measureFloor(VirtualHost& host) {
    constexpr int kRounds = 41;
    constexpr std::uint8_t kHalfGrey = 128;
    const Device& device = host.platform().device;
    const Display& display = host.engine().display();
    Bitmap veil{device.pixelWidth, device.pixelHeight, {}};
    // Alpha is 128 too, so that the picture has to be blended with the black below it. Starting
    // from a size_t keeps the product out of int.
    veil.pixels.assign(std::size_t{4} * veil.width * veil.height, kHalfGrey);

    DrawList list{.view = display.view(), .background = kBlack};
    const PictureRef picture = display.textures().make(std::move(veil), display.pixelsPerUnit());
    Painter(list, display.pixelsPerUnit()).paintBox({}, list.view, {0, 0, 1, 1}, {.picture = picture.get()});
    std::vector<double> samples(kRounds);
    for (double& sample : samples) sample = millisecondsOf([&] { draw(host, list); });
    return Spread::of(std::move(samples)).median;
}

BenchResult bench(VirtualHost& host, int steps) {
    const double floor = measureFloor(host);
    // A window would have been showing this screen all along, with its textures in place.
    timeDrawing(host);
    std::vector<double> updates;
    std::vector<double> draws;
    for (int i = 0; i < steps; ++i) {
        // Covers the host's whole step, with its waiting for requests and files.
        updates.push_back(millisecondsOf([&host] { host.step(); }));
        draws.push_back(timeDrawing(host));
    }
    return {Spread::of(std::move(updates)), Spread::of(std::move(draws)), floor};
}

}  // namespace kettle::drive
