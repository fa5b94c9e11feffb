#pragma once

#include <chrono>
#include <vector>

#include "engine/time/duration.h"

namespace kettle::drive {

class VirtualHost;

// How long something took, over many times, in milliseconds.
struct Spread {
    double median = 0;
    double p99 = 0;
    double max = 0;

    static Spread of(std::vector<double> samples);
};

template <class Work>
double millisecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return Duration(std::chrono::steady_clock::now() - start).count();
}

// Draws the screen and waits until that is done; answers the milliseconds.
double timeDrawing(VirtualHost& host);
// The median for clearing the screen and drawing one blended picture over all of it.
double measureFloor(VirtualHost& host);

struct BenchResult {
    Spread update;
    Spread draw;
    double floor;
};

// Runs and draws that many steps.
BenchResult bench(VirtualHost& host, int steps);

}  // namespace kettle::drive
