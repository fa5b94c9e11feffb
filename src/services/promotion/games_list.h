#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json.h"

namespace kettle::promotion {

// One game of the more-games grid. Its addresses have no scheme.
struct Game {
    std::string app_id;
    std::string app_name;
    std::string url_icon;
    std::string url_icon_hd;
    std::string url_icon_xhd;
    std::optional<std::string> url_store;
    bool new_ = false;  // the player has not seen it in the grid yet
    Json entry;         // as the server sent it, which is how it is stored

    [[nodiscard]] const std::string& iconAddress(std::string_view imageSuffix) const;
};

// The studio's games in display order.
struct GamesList {
    std::vector<Game> games;
    bool from_web = false;

    // From an array or from the stored form. An entry without an icon is dropped.
    static GamesList read(const Json& list);
    [[nodiscard]] Json storedForm() const;

    [[nodiscard]] bool hasNewGames() const;
    // Marks exactly the games that the earlier list lacks; none unless that one came from the server too.
    void markNewSince(const GamesList& earlier);
};

}  // namespace kettle::promotion
