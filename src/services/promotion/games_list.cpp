#include "services/promotion/games_list.h"

#include <algorithm>

#include "engine/io/json.h"
#include "services/promotion/stored_list.h"

namespace kettle::promotion {

const std::string& Game::iconAddress(std::string_view imageSuffix) const {
    if (imageSuffix == "-hd") return url_icon_hd;
    return imageSuffix == "-xhd" ? url_icon_xhd : url_icon;
}

GamesList GamesList::read(const Json& list) {
    GamesList result{.from_web = json::isSet(json::field(list, "from_web"))};
    for (const Json& entry : entriesOf(list)) {
        const auto text = [&](std::string_view key) { return json::text(json::field(entry, key)); };
        const auto icon = text("url_icon");
        if (!icon) continue;
        result.games.push_back({
            .app_id = text("app_id").value_or(""),
            .app_name = text("app_name").value_or(""),
            .url_icon = *icon,
            .url_icon_hd = text("url_icon_hd").value_or(*icon),
            .url_icon_xhd = text("url_icon_xhd").value_or(*icon),
            .url_store = text("url_store"),
            .new_ = json::isSet(json::field(entry, "new")),
            .entry = entry,
        });
    }
    return result;
}

Json GamesList::storedForm() const {
    Json stored = Json::object();
    int index = 0;
    for (const Game& game : games) {
        Json& entry = stored[std::to_string(++index)];
        entry = game.entry;
        entry.erase("new");
        if (game.new_) entry["new"] = true;
    }
    if (from_web) stored["from_web"] = true;
    return stored;
}

bool GamesList::hasNewGames() const {
    return std::ranges::any_of(games, &Game::new_);
}

void GamesList::markNewSince(const GamesList& earlier) {
    for (Game& game : games) {
        game.new_ = earlier.from_web &&
                    std::ranges::find(earlier.games, game.app_id, &Game::app_id) == earlier.games.end();
    }
}

}  // namespace kettle::promotion
