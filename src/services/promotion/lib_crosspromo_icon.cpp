/*
 * Brings a list of apps from the server to the button in stages, each started by the answer to the
 * one before. A new button first has the stored list checked against the stored pictures; the
 * first button's load then goes on to fetch a list, refresh it or fill in missing pictures. The
 * list file holds the newest accepted answer, while creatives_ takes a list only after all its
 * pictures were found, so the icon and the carousel never work from a half-downloaded one.
 * Pictures come one at a time, with a new look at the whole list after each.
 */
#include "services/promotion/lib_crosspromo_icon.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/io/bus.h"
#include "engine/native/plugin.h"
#include "engine/time/clock.h"
#include "frame/frame.h"
#include "frame/load_save.h"
#include "services/promotion/carousel.h"
#include "services/promotion/icon_button.h"
#include "services/promotion/stored_list.h"

namespace kettle::promotion {
namespace {

// The time stamp has a file of its own, so an unchanged answer can renew the time without
// rewriting the list.
constexpr const char* kListFile = "crosspromo_icon.json";
constexpr const char* kStampFile = "crosspromo_icon_local.json";
constexpr Duration kRequestDelay = 5000ms;
constexpr Duration kDownloadPause = 100ms;

std::vector<std::string> installedApps(Plugin* nilopaLib) {
    // Without the plugin no app counts as installed, and entriesToPromote() then drops only this
    // app itself.
    if (nilopaLib == nullptr || !nilopaLib->has("Packages")) return {};
    return split(json::text(nilopaLib->call("Packages", "get")).value_or(""), ";");
}

StoredPicture storedPicture(const RemotePicture& picture) {
    // IconButton::load_icons() builds its file name with the same call and flag; the two must
    // agree, or the button would look for a file under another name.
    return {picture.url, get_file_name(picture.url, true)};
}

// Each app's icon, then its creative.
std::vector<StoredPicture> picturesOf(const std::vector<PromotedApp>& apps) {
    std::vector<StoredPicture> pictures;
    for (const PromotedApp& app : apps) {
        pictures.push_back(storedPicture(app.icon));
        pictures.push_back(storedPicture(app.creative));
    }
    return pictures;
}

}  // namespace

CrosspromoIcon::CrosspromoIcon(Frame& frame)
    : Owner(frame.engine), frame_(frame), log_(frame, "LIB CROSSPROMO ICON", Logger::Form::ColonAndSeconds) {}

Object& CrosspromoIcon::new_crosspromo_button(Group& parent, ButtonOptions options) {
    auto& button = parent.add<IconButton>(*this, options.icon_scale);
    // Set before the load starts, because the load remembers this handle to tell whether its
    // button is still the current one.
    crosspromo_button_obj_ = button;
    // The first call passes false, for a load that may ask the server and lets the button bounce;
    // later calls pass true, for the stored list alone and no bounce.
    load_creatives_data(std::exchange(initialized_, true));
    return button;
}

void CrosspromoIcon::new_crosspromo(const std::string& sku) {
    if (crosspromo_obj_) return;
    const auto onClosed = [this] {
        // The button may have gone while the carousel was open.
        if (crosspromo_button_obj_) crosspromo_button_obj_->resumeRotation();
        engine().bus().dispatch({{"name", "on_crosspromo_open"}, {"mode", false}});
    };
    crosspromo_obj_ = engine().display().stage().add<Carousel>(
        frame_, {.apps = get_games_data(), .sku = sku, .log = log_, .onClosed = onClosed});
}

void CrosspromoIcon::destroy() {
    crosspromo_obj_.remove();
}

std::vector<PromotedApp> CrosspromoIcon::get_games_data() const {
    return promotedApps(creatives_, engine().display());
}

Request CrosspromoIcon::check_images_downloaded(std::function<void(bool)> done) {
    const Json list = storedList();
    return isPictureStored(
        *this, picturesOf(promotedApps(list, engine().display())),
        [listed = list.contains("assets_data"), done = std::move(done)](const std::vector<bool>& stored) {
            // all_of() is true for an empty vector, so a missing list would pass as complete
            // without the `listed` test.
            done(listed && std::ranges::all_of(stored, std::identity()));
        });
}

// The answer shows the icon only on the button that the load was for: a later button has a load of its own.
void CrosspromoIcon::load_creatives_data(bool quiet) {
    creatives_ = nullptr;
    check_images_downloaded([this, quiet, button = crosspromo_button_obj_](bool complete) {
        if (complete) {
            log_("Load existing data file");
            creatives_ = storedList();
            // A complete list can still yield no app to show, and then the button stays hidden.
            if (!get_games_data().empty() && button.get() == crosspromo_button_obj_.get()) show_icon(quiet);
        }
        if (!quiet) loadFromWeb(complete);
    });
}

void CrosspromoIcon::loadFromWeb(bool complete) {
    const Json stamp = frame_.utils.loadTable(kStampFile).value_or(Json());
    const auto lastUpdate = json::number(json::field(stamp, "last_update"));
    // The order matters: a list with nothing to show is fetched anew whatever its age, and a due
    // refresh goes before missing pictures, since it may replace the list they belong to.
    if (promotedApps(storedList(), engine().display()).empty()) {
        log_("Load from web because file doesnt exist");
        download_creatives_data(false);
    } else if (lastUpdate && isRefreshDue(*lastUpdate, engine().clock().epochSeconds())) {
        log_("Refresh data file after 1 day");
        download_creatives_data(true);
    } else if (!complete) {
        log_("Download missing images from web");
        download_images();
    }
}

Json CrosspromoIcon::storedList() const {
    return frame_.utils.loadTable(kListFile).value_or(Json());
}

void CrosspromoIcon::download_creatives_data(bool refresh) {
    download_data_delay_timer_.cancel();
    download_data_delay_timer_ = after(kRequestDelay, [this, refresh] {
        log_(fmt::format("Download_creatives_data {}", refresh ? "refresh" : "init"));
        const Settings& settings = frame_.nilopa_settings;
        engine().http().get(*this,
                            fmt::format("https://{}/nilopa_igxp.php?s={}", settings.hosts.crossPromotion,
                                        settings.targetPlatform),
                            [this, refresh](const HttpResponse& response) {
                                download_creatives_data_callback(response, refresh);
                            });
    });
}

void CrosspromoIcon::download_creatives_data_callback(const HttpResponse& response, bool refresh) {
    if (response.isError) {
        log_("Download_creatives_data_callback - network error!");
        return;
    }
    Json answer = json::decode(response.body).value_or(Json());
    std::vector<Json> entries = entriesToPromote(answer);
    // Like the network error above, this leaves both files as they were, so the old time stamp
    // still stands at the next load.
    if (entries.empty()) return;
    // The filtered entries replace the server's, so the stored list and the comparison below both
    // work on what is left after the filter.
    answer["assets_data"] = std::move(entries);

    // Saved before the comparison, so that an answer with the same data also counts as a refresh.
    frame_.utils.saveTable({{"last_update", engine().clock().epochSeconds()}}, kStampFile);
    // creatives_ is null when the stored list lacked pictures. The comparison is skipped then, and
    // even an unchanged answer goes on to download_images(), which fetches what is missing.
    if (refresh && !creatives_.is_null()) {
        const bool same = isSameList(creatives_, answer);
        log_(same ? "Refresh successful - got same data" : "Refresh successful - got different data");
        if (same) return;
    }
    // Must come first: download_images() reads the list back from this file.
    frame_.utils.saveTable(answer, kListFile);
    download_images();
}

// Never this app, and the installed ones only when there is nothing else to promote.
std::vector<Json> CrosspromoIcon::entriesToPromote(const Json& answer) const {
    const std::vector<Json> all = showableEntries(answer, engine().display());
    if (all.empty()) return {};
    const auto without = [&](std::vector<std::string> skus, const char* reason) {
        // Added to whichever list is passed in, so this app is dropped in both passes.
        skus.push_back(frame_.nilopa_settings.sku);
        std::vector<Json> kept = all;
        // Runs from the back, so erasing an entry shifts only those already looked at. The index
        // counts from 1: with three entries it starts at 3, which is begin() + 2.
        for (auto index = std::ssize(kept); index >= 1; --index) {
            const auto entry = kept.begin() + index - 1;
            if (std::ranges::find(skus, json::textForm(json::field(*entry, "app_sku"))) == skus.end())
                continue;
            log_(fmt::format("Remove index {} because sku matches {} game", index, reason));
            kept.erase(entry);
        }
        return kept;
    };
    // If the answer holds this app, A and B, and both A and B are installed, the first pass keeps
    // nothing and the second returns A and B. If it holds this app alone, both come out empty and
    // the caller stops.
    if (auto kept = without(installedApps(frame_.nilopaLib), "installed"); !kept.empty()) return kept;
    log_("Seems like all games were removed because they are installed - put everything back");
    return without({}, "current");
}

void CrosspromoIcon::download_images() {
    Json list = storedList();
    std::vector<PromotedApp> apps = promotedApps(list, engine().display());
    if (apps.empty()) return;
    download_images_delay_timer_.cancel();
    images_check_.cancel();
    // Built before the call below, which moves `apps` into its callback; the order in which
    // arguments are evaluated is not fixed, so building it there could read an emptied vector.
    const std::vector<StoredPicture> pictures = picturesOf(apps);
    images_check_ = isPictureStored(
        *this, pictures,
        [this, list = std::move(list), apps = std::move(apps)](const std::vector<bool>& stored) mutable {
            downloadFirstMissing(std::move(list), apps, stored);
        });
}

// `stored` tells of the pictures of `picturesOf(apps)`.
void CrosspromoIcon::downloadFirstMissing(Json list, const std::vector<PromotedApp>& apps,
                                          const std::vector<bool>& stored) {
    const auto missing = std::ranges::find(stored, false);
    if (missing == stored.end()) {
        // This is the very list whose pictures were just looked at, not a new read of the file,
        // which might have changed since.
        creatives_ = std::move(list);
        return show_icon();
    }
    // Two pictures per app, icon first: index 4 is the icon of app 2, index 5 its creative. A
    // change to the order in picturesOf() has to be matched here.
    const auto index = static_cast<std::size_t>(missing - stored.begin());
    const PromotedApp& app = apps[index / 2];
    const bool icon = index % 2 == 0;
    downloadLater(icon ? "icon" : "creative", app, storedPicture(icon ? app.icon : app.creative));
}

void CrosspromoIcon::downloadLater(const char* kind, const PromotedApp& app, const StoredPicture& picture) {
    log_(fmt::format("Download {} ({}): {}", kind, app.app_sku, get_file_name(picture.url)));
    download_images_delay_timer_ = after(kDownloadPause, [this, picture] {
        downloadPicture(*this, picture, [this, url = picture.url](bool stored) {
            // A failure ends the walk instead of trying again at once; creatives_ keeps what it
            // had, and the next download_images() starts from the first picture still missing.
            if (!stored) return log_("Download_image_listener - network error - download failed");
            log_("Download_image_listener - download successful: " + url);
            download_images();
        });
    });
}

void CrosspromoIcon::show_icon(bool no_bounce) {
    // With no button there is nothing to tell; a later one finds the list through its own load.
    if (crosspromo_button_obj_) crosspromo_button_obj_->onDataReady(no_bounce);
}

}  // namespace kettle::promotion
