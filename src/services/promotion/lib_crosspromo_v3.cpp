#include "services/promotion/lib_crosspromo_v3.h"

#include <algorithm>
#include <cctype>

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/io/bus.h"
#include "engine/io/json.h"
#include "engine/time/clock.h"
#include "frame/frame.h"
#include "frame/text.h"
#include "services/promotion/games_grid.h"
#include "services/promotion/more_games_button.h"
#include "services/promotion/pictures.h"
#include "services/promotion/stored_list.h"

namespace kettle::promotion {
namespace {

constexpr const char* kListFile = "crosspromo_v3.json";
constexpr const char* kVersionFile = "crosspromo_v3_version_local.json";
constexpr int kMostRefreshes = 20;
constexpr int kCheckRetries = 20;
constexpr Duration kCheckInterval = 500ms;
// The first stretch of icons that a look takes, when it does not look for a grid.
constexpr std::size_t kFirstStretch = 64;

// The version goes into the next request as it is. One that would break the address counts as none.
std::optional<std::string> usableVersion(const Json& stored) {
    auto version = json::text(stored);
    const auto plain = [](unsigned char c) { return std::isgraph(c) != 0 && c != '&' && c != '#'; };
    return version && std::ranges::all_of(*version, plain) ? version : std::nullopt;
}

}  // namespace

MoreGames::MoreGames(Frame& frame)
    : Owner(frame.engine), frame_(frame), log_(frame, "MORE NILOPA GAMES", Logger::Form::ColonAndSeconds) {}

Object& MoreGames::new_crosspromo_button(Group& parent, Face face) {
    return parent.add<MoreGamesButton>(frame_, *this, face);
}

void MoreGames::new_crosspromo() {
    if (crosspromo_obj_) return;
    crosspromo_obj_ = engine().display().stage().add<GamesGrid>(frame_, log_);
    generate();
}

void MoreGames::destroy() {
    crosspromo_obj_.remove();
}

void MoreGames::loadSilently() {
    load_games_list(Load::Silent, [](const GamesList&) {});
    stopDownloadCheck();
}

void MoreGames::generate() {
    load_games_list(Load::ForGrid,
                    [this](GamesList list) { create_cross_slider(std::move(list), Directory::Documents); });
}

// The look at the icons of a grid's load ends with the grid.
void MoreGames::load_games_list(Load load, std::function<void(GamesList)> loaded) {
    auto stored = std::make_shared<GamesList>(storedList());
    const Json versionFile = frame_.utils.loadTable(kVersionFile).value_or(Json());
    const double lastUpdate = json::number(json::field(versionFile, "last_update")).value_or(0);
    const bool hasList = !stored->games.empty();

    if (hasList && isRefreshDue(lastUpdate, engine().clock().epochSeconds()) && refreshes_ < kMostRefreshes) {
        ++refreshes_;
        askForDownload(Need::Refresh, load);
        return loaded({});
    }
    if (!hasList) {
        askForDownload(Need::Missing, load);
        return loaded({});
    }
    // A long list takes a while to look at the first time in a run, so the grid shows its first icons as
    // soon as they are known to be there, and the others as the look comes to them.
    const bool forGrid = load == Load::ForGrid;
    std::function<void(std::size_t)> checked;
    if (forGrid) {
        crosspromo_obj_->showLoading();
        checked = [this, stored, shown = false](std::size_t count) mutable {
            if (!crosspromo_obj_) return;
            if (std::exchange(shown, true)) return crosspromo_obj_->iconsChecked(count);
            crosspromo_obj_->showGames(stored->games, Directory::Documents, count);
        };
    }
    Owner& owner = forGrid ? static_cast<Owner&>(*crosspromo_obj_) : *this;
    firstWithoutIcon(
        owner, forGrid ? gridLoad_ : silentLoad_, *stored,
        forGrid ? crosspromo_obj_->firstCells() : kFirstStretch,
        [this, load, stored, loaded = std::move(loaded)](const std::optional<StoredPicture>& icon) {
            if (icon) {
                askForDownload(Need::Missing, load);
                return loaded({});
            }
            if (stored->hasNewGames()) announceNewGames(true);
            loaded(std::move(*stored));
        },
        std::move(checked));
}

void MoreGames::askForDownload(Need need, Load load) {
    if (need == Need::Missing && !data_.games.empty()) {
        downloadIcons();
    } else {
        if (need == Need::Missing) storeVersion(0);
        requestList(load);
    }
    if (load == Load::ForGrid) startDownloadCheck(*crosspromo_obj_);
}

void MoreGames::requestList(Load load) {
    if (listRequest_) return;
    const auto version =
        usableVersion(json::field(frame_.utils.loadTable(kVersionFile).value_or(Json()), "version"));
    if (!version) storeVersion(0);
    const Settings& settings = frame_.nilopa_settings;
    const std::string url = fmt::format("{}{}/cooking_games/list.php?store={}&app={}&version={}",
                                        settings.network_mode, settings.hosts.web, settings.targetPlatform,
                                        settings.more_games_app_id, version.value_or("0"));
    listRequest_ = engine().http().get(
        *this, url, [this, load](const HttpResponse& response) { onList(response, load); });
}

void MoreGames::onList(const HttpResponse& response, Load load) {
    if (response.isError) return log_("Network error!");
    const Json answer = json::decode(response.body).value_or(Json());
    if (!answer.is_structured()) return;
    storeVersion(json::field(answer, "version"));

    GamesList list = GamesList::read(json::field(answer, "games"));
    if (list.games.empty()) return;
    list.from_web = true;
    list.markNewSince(storedList());
    if (list.hasNewGames()) announceNewGames(true);
    store_games_list(std::move(list));
    // The grid may have opened while a silent request was under way, and now waits for these icons.
    if (load == Load::ForGrid || crosspromo_obj_) downloadIcons();
}

void MoreGames::store_games_list(GamesList list) {
    frame_.utils.saveTable(list.storedForm(), kListFile);
    data_ = std::move(list);
}

// A look that is under way gives way to one at the list as it is now, which may be newer.
void MoreGames::downloadIcons() {
    if (iconDownload_) return;
    walkCheck_.cancel();
    firstWithoutIcon(*this, walkCheck_, data_, kFirstStretch,
                     [this](const std::optional<StoredPicture>& icon) {
                         if (!icon) return;
                         iconDownload_ = downloadPicture(*this, *icon, [this](bool stored) {
                             if (stored) downloadIcons();
                         });
                     });
}

// The check belongs to the grid, and so ends with it.
void MoreGames::startDownloadCheck(GamesGrid& grid) {
    grid.showLoading();
    stopDownloadCheck();
    downloadCheckTimer_ =
        grid.every(kCheckInterval, [this, &grid] { checkDownloads(grid, ++currentCheck_ == kCheckRetries); });
    currentCheck_ = 0;
}

// A tick's look at the icons that has yet to answer goes with it.
void MoreGames::stopDownloadCheck() {
    downloadCheckTimer_.cancel();
    tickCheck_.cancel();
}

// The last tick does not wait for the icons: it shows the built-in list even when they are complete.
void MoreGames::checkDownloads(GamesGrid& grid, bool lastTick) {
    if (!lastTick) {
        if (tickCheck_) return;
        icons_downloaded(grid, tickCheck_, [this](bool complete) {
            if (!complete) return;
            stopDownloadCheck();
            generate();
        });
        return;
    }
    stopDownloadCheck();
    const std::string file =
        fmt::format("cross_v3/crosspromo_v3_{}.json", frame_.nilopa_settings.targetPlatform);
    if (const auto fallBack = frame_.utils.loadTable(file, Directory::Resources)) {
        create_cross_slider(GamesList::read(*fallBack), Directory::Resources);
    }
}

void MoreGames::create_cross_slider(GamesList list, Directory source) {
    crosspromo_obj_->showGames(list.games, source);
    if (list.from_web) {
        for (Game& game : list.games) game.new_ = false;
        store_games_list(std::move(list));
    }
    announceNewGames(false);
}

GamesList MoreGames::storedList() const {
    return GamesList::read(frame_.utils.loadTable(kListFile).value_or(Json()));
}

// Each is fetched from its address for this screen and shown by the name of its plain one.
std::vector<StoredPicture> MoreGames::iconsOf(const GamesList& list) const {
    std::vector<StoredPicture> icons;
    icons.reserve(list.games.size());
    for (const Game& game : list.games) {
        const std::string address = replaceAll(game.iconAddress(frame_.suffix), "/icons/", "/new_icons/");
        icons.push_back({frame_.nilopa_settings.network_mode + address, get_file_name(game.url_icon)});
    }
    return icons;
}

struct MoreGames::IconSearch {
    std::vector<StoredPicture> icons;
    std::function<void(std::optional<StoredPicture>)> done;
    std::function<void(std::size_t)> checked;
};

void MoreGames::firstWithoutIcon(Owner& owner, Request& slot, const GamesList& list, std::size_t firstStretch,
                                 std::function<void(std::optional<StoredPicture>)> done,
                                 std::function<void(std::size_t)> checked) {
    auto search =
        std::make_shared<IconSearch>(IconSearch{iconsOf(list), std::move(done), std::move(checked)});
    searchIcons(owner, slot, search, 0, std::max<std::size_t>(firstStretch, 1));
}

// Each stretch is answered through the owner, which is alive when the next one starts.
void MoreGames::searchIcons(Owner& owner, Request& slot, const std::shared_ptr<IconSearch>& search,
                            std::size_t from, std::size_t stretch) {
    const std::size_t end = std::min(search->icons.size(), from + stretch);
    const std::vector<StoredPicture> part(search->icons.begin() + static_cast<std::ptrdiff_t>(from),
                                          search->icons.begin() + static_cast<std::ptrdiff_t>(end));
    slot = isPictureStored(
        owner, part, [this, &owner, &slot, search, from, end, stretch](const std::vector<bool>& stored) {
            if (const auto missing = std::ranges::find(stored, false); missing != stored.end())
                return search->done(search->icons[from + static_cast<std::size_t>(missing - stored.begin())]);
            if (end == search->icons.size()) return search->done(std::nullopt);
            if (search->checked) search->checked(end);
            searchIcons(owner, slot, search, end, 2 * stretch);
        });
}

void MoreGames::icons_downloaded(Owner& owner, Request& slot, std::function<void(bool)> done) {
    firstWithoutIcon(owner, slot, storedList(), kFirstStretch,
                     [done = std::move(done)](const std::optional<StoredPicture>& icon) { done(!icon); });
}

void MoreGames::storeVersion(const Json& version) const {
    Json file = {{"last_update", engine().clock().epochSeconds()}};
    if (!version.is_null()) file["version"] = version;
    frame_.utils.saveTable(file, kVersionFile);
}

void MoreGames::announceNewGames(bool status) const {
    engine().bus().dispatch({{"name", kNewAppsEvent}, {"status", status}});
}

}  // namespace kettle::promotion
