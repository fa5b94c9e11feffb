#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "frame/logger.h"
#include "services/promotion/creatives.h"
#include "services/promotion/pictures.h"

namespace kettle {
class Group;
class Object;
}  // namespace kettle

namespace kettle::promotion {

class Carousel;
class IconButton;

// Keeps the list of promoted apps and their pictures up to date, for the playroom's icon and its carousel.
class CrosspromoIcon : private Owner {
public:
    struct ButtonOptions {
        float icon_scale = 1;
    };

    static constexpr const char* lib_version = "icon";

    explicit CrosspromoIcon(Frame& frame);

    // The button stays hidden until every picture is there. Only the first one of a run asks the server.
    Object& new_crosspromo_button(Group& parent, ButtonOptions options);
    // Opens the carousel at that app, unless it is open.
    void new_crosspromo(const std::string& sku);
    // Closes the carousel.
    void destroy();

    // Empty until the stored list has all its pictures.
    [[nodiscard]] std::vector<PromotedApp> get_games_data() const;
    // Answers in a later step.
    Request check_images_downloaded(std::function<void(bool complete)> done);

private:
    friend class IconButton;

    void load_creatives_data(bool quiet);
    void loadFromWeb(bool complete);
    [[nodiscard]] Json storedList() const;
    void download_creatives_data(bool refresh);
    void download_creatives_data_callback(const HttpResponse& response, bool refresh);
    [[nodiscard]] std::vector<Json> entriesToPromote(const Json& answer) const;
    void download_images();
    void downloadFirstMissing(Json list, const std::vector<PromotedApp>& apps,
                              const std::vector<bool>& stored);
    void downloadLater(const char* kind, const PromotedApp& app, const StoredPicture& picture);
    void show_icon(bool no_bounce = false);

    Frame& frame_;
    Logger log_;
    Json creatives_;
    bool initialized_ = false;
    std::optional<std::size_t> last_icon_id_;  // the next button goes on from there
    Handle<IconButton> crosspromo_button_obj_;
    Handle<Carousel> crosspromo_obj_;
    // Each waits before its request; a new wait replaces the one that is pending.
    Timer download_data_delay_timer_;
    Timer download_images_delay_timer_;
    // The look for the next missing picture, which a new one replaces as it does the pending timer.
    Request images_check_;
};

}  // namespace kettle::promotion
