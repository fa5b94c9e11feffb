#pragma once

#include "frame/logger.h"

namespace kettle {

// The older, native notice about device identifiers. It comes back until the player has closed it.
class EuPolicy {
public:
    explicit EuPolicy(const Frame& frame);

    // 1 until the notice has been closed.
    [[nodiscard]] int load_eu_privacy() const;
    void show() const;

private:
    const Frame& frame_;
    Logger log_;
};

}  // namespace kettle
