#pragma once

#include <cstdint>
#include <optional>

namespace kettle {

class Engine;

// The options file, which remembers the answer to the rate dialog.
class Database {
public:
    enum class Choice { AskWhenDue = 1, Rated = 2 };

    // What a damaged file lacks is absent.
    struct RateDialog {
        std::optional<Choice> choice;
        std::optional<double> date;  // epoch seconds
    };

    explicit Database(const Engine& engine) : engine_(engine) {}

    // Makes the file, with today's date, unless it is there.
    void new_() const;
    void setRateDialog(Choice choice, std::int64_t date) const;
    [[nodiscard]] RateDialog getRateDialog() const;

private:
    const Engine& engine_;
};

}  // namespace kettle
