#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owner.h"
#include "engine/io/directory.h"
#include "engine/io/http.h"
#include "frame/logger.h"
#include "services/promotion/games_list.h"
#include "services/promotion/pictures.h"

namespace kettle {
class Group;
class Object;
}  // namespace kettle

namespace kettle::promotion {

class GamesGrid;

inline constexpr std::string_view kNewAppsEvent = "new_crosspromo_apps";

// Keeps the list of the studio's games and their icons up to date, for the home screen's button and its grid.
class MoreGames : private Owner {
public:
    enum class Face { Full, Mini, Micro };

    static constexpr const char* lib_version = "v3";

    explicit MoreGames(Frame& frame);

    // The button places itself in the bottom right corner.
    Object& new_crosspromo_button(Group& parent, Face face = Face::Full);
    // Opens the grid, unless it is open.
    void new_crosspromo();
    // Closes the grid.
    void destroy();

    // Looks for new games, so that the button can show its badge; fetches no icon for them yet.
    void loadSilently();

private:
    enum class Need { Missing, Refresh };
    enum class Load { ForGrid, Silent };

    void generate();
    // Answers with the list to show, which is empty when it has to be waited for.
    void load_games_list(Load load, std::function<void(GamesList)> loaded);
    void askForDownload(Need need, Load load);
    void requestList(Load load);
    void onList(const HttpResponse& response, Load load);
    void store_games_list(GamesList list);
    void downloadIcons();
    void startDownloadCheck(GamesGrid& grid);
    void stopDownloadCheck();
    void checkDownloads(GamesGrid& grid, bool lastTick);
    void create_cross_slider(GamesList list, Directory source);
    struct IconSearch;
    void searchIcons(Owner& owner, Request& slot, const std::shared_ptr<IconSearch>& search, std::size_t from,
                     std::size_t stretch);

    [[nodiscard]] GamesList storedList() const;
    [[nodiscard]] std::vector<StoredPicture> iconsOf(const GamesList& list) const;
    // These answer in a later step, through the owner, and hold the look under way in `slot`. The icons are
    // looked at in the order of the list, a stretch at a time, each twice as long as the one before, so that
    // the first answers come soon however long the list; `checked` hears after each stretch how many of the
    // first icons are there.
    void firstWithoutIcon(Owner& owner, Request& slot, const GamesList& list, std::size_t firstStretch,
                          std::function<void(std::optional<StoredPicture> icon)> done,
                          std::function<void(std::size_t checked)> checked = {});
    void icons_downloaded(Owner& owner, Request& slot, std::function<void(bool complete)> done);
    void storeVersion(const Json& version) const;
    void announceNewGames(bool status) const;

    Frame& frame_;
    Logger log_;
    GamesList data_;  // the list that this run stored last
    int refreshes_ = 0;
    int currentCheck_ = 0;
    Handle<GamesGrid> crosspromo_obj_;
    Timer downloadCheckTimer_;
    Request tickCheck_;    // one at a time, however long the files take
    Request gridLoad_;     // the look at the icons of a load, for the grid
    Request silentLoad_;   // and for the button
    Request listRequest_;  // one at a time, however long the server takes
    // A step of the download walk: the look for the first missing icon, then its download.
    Request walkCheck_;
    Request iconDownload_;
};

}  // namespace kettle::promotion
