#pragma once

#include <memory>

namespace kettle {

// An app-wide flag that is up while anyone holds a guard of it. Keep the guard in a member or capture it in a
// callback: it then goes with its holder, however that ends.
class Lock {
public:
    // Copies share one hold; `reset` lets go.
    using Guard = std::shared_ptr<const void>;

    [[nodiscard]] Guard hold() const { return token_; }
    explicit operator bool() const { return token_.use_count() > 1; }

private:
    Guard token_ = std::make_shared<bool>();
};

}  // namespace kettle
