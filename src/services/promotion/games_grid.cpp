#include "services/promotion/games_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/display/scroll_view.h"
#include "engine/display/text.h"
#include "engine/io/json.h"
#include "frame/frame.h"
#include "frame/lib_loading.h"
#include "services/promotion/pictures.h"

namespace kettle::promotion {
namespace {

constexpr const char* kFolder = "cross_v3/";

constexpr int kColumnsPortrait = 4;
constexpr int kColumnsLandscape = 6;
constexpr Vec2 kArtwork{96, 130};
constexpr Vec2 kGap{15, 10};
constexpr float kSideMargin = 10;
constexpr float kGridTop = 60;
constexpr float kScrollMargin = 35;
constexpr float kTapReach = 10;

constexpr Vec2 kCornerMarkAt{0.45F * kArtwork.x, -0.45F * kArtwork.y};
constexpr Vec2 kNewMarkSize{36, 36};
constexpr Vec2 kDownloadMarkSize{30, 30};

constexpr Vec2 kTileSize{128, 128};
constexpr float kHeaderHeight = 53;
constexpr float kScrollTop = 48;  // the header's shadow overlaps it
constexpr Vec2 kLogoSize{70, 40};
constexpr float kLogoIndent = 6;
constexpr Vec2 kCloseSize{38, 38};
constexpr float kCloseMargin = 10;
constexpr float kCloseLift = 3;

constexpr Vec2 kGamepadSize{30, 28};
constexpr Vec2 kGamepadAt{23, 40};  // from the grid's left margin
constexpr float kTitleIndent = 20;
constexpr float kTitleFontSize = 13;

Image& addPicture(Group& parent, const std::string& name, Vec2 size, Vec2 at) {
    return parent.add<Image>({.file = kFolder + name, .size = size, .at = at});
}

float usableWidth(const Frame& frame) {
    const Display& display = frame.engine.display();
    return std::min(
        {display.safeArea().width(), display.visibleArea().width(), frame.utils.get_safe_width()});
}

}  // namespace

GridLayout::GridLayout(Vec2 viewSize, float usableWidth)
    : columns(viewSize.y > viewSize.x ? kColumnsPortrait : kColumnsLandscape),
      leftMargin(kSideMargin + (viewSize.x - usableWidth) / 2) {
    const float iconWidth = (usableWidth - 2 * kSideMargin) / static_cast<float>(columns) - kGap.x;
    scale = std::min(1.0F, iconWidth / kArtwork.x);
    step = kArtwork * (iconWidth / kArtwork.x) + kGap;
}

Vec2 GridLayout::centreOf(float column, int row) const {
    return Vec2{leftMargin + column * step.x, kGridTop + static_cast<float>(row) * step.y} + step / 2;
}

Vec2 GridLayout::centreOf(std::size_t index) const {
    const auto perRow = static_cast<std::size_t>(columns);
    return centreOf(static_cast<float>(index % perRow), static_cast<int>(index / perRow));
}

std::pair<int, int> GridLayout::rowsAcross(float top, float bottom) const {
    const auto rowAt = [this](float height) {
        return static_cast<int>(std::floor((height - kGridTop) / step.y));
    };
    return {std::max(rowAt(top), 0), rowAt(bottom)};
}

GamesGrid::GamesGrid(Frame& frame, const Logger& log)
    : PromotionScreen(frame, log), layout_(view_.size(), usableWidth(frame)) {
    swallowTouches(add<Image>({.file = std::string(kFolder) + "pattern.png",
                               .size = view_.size(),
                               .at = view_.centre(),
                               .tile = kTileSize}));
    const Box window{view_.xMin, view_.yMin + kScrollTop, view_.xMax, view_.yMax};
    icons_menu_ = &add<ScrollView>(
        {.size = window.size(), .at = window.centre(), .horizontal = false, .bounces = false});
    addTitle();
    addHeader();
    onFrame([this] { fillWindow(); });
}

void GamesGrid::addHeader() {
    const float middle = view_.yMin + kHeaderHeight / 2;
    addPicture(*this, "white_bg.png", {view_.width(), kHeaderHeight}, {view_.centre().x, middle});
    addPicture(*this, "nilopa.png", kLogoSize, {view_.xMin + layout_.leftMargin + kLogoIndent, view_.yMin})
        .anchor = anchor::kTopLeft;

    const float closeX = view_.xMax - frame().utils.get_safe_offset() - kCloseSize.x / 2 - kCloseMargin;
    closeOnPress(addPicture(*this, "close_button.png", kCloseSize, {closeX, middle - kCloseLift}),
                 {.times = {100ms, 93.33ms, 86.67ms, 80ms, 66.67ms},
                  .scales_x = {1.1025F, 0.9143F, 1.0815F, 0.9333F, 1},
                  .scales_y = {0.9048F, 1.092F, 0.9238F, 1.071F, 1}});
}

void GamesGrid::addTitle() {
    Group& content = icons_menu_->content();
    const Vec2 at = kGamepadAt + Vec2{layout_.leftMargin, 0};
    addPicture(content, "console_icon.png", kGamepadSize, at);
    content.add<Text>({.text = "More Nilopa games!",
                       .font = Font::Rounded,
                       .fontSize = kTitleFontSize,
                       .at = at + Vec2{kTitleIndent, 0},
                       .anchor = anchor::kLeft});
}

void GamesGrid::showLoading() {
    if (loading_) return;
    loading_ = new_loading_dots(frame(), icons_menu_->content());
    loading_->moveTo(layout_.centreOf(static_cast<float>(layout_.columns - 1) / 2, 0));
}

void GamesGrid::showGames(std::vector<Game> games, Directory source, std::size_t checked) {
    if (games.empty() && !games_.empty()) return;
    if (!games.empty()) loading_.remove();
    for (const auto& [index, cell] : cells_) cell.remove();
    cells_.clear();
    games_ = std::move(games);
    source_ = source;
    checked_ = source == Directory::Resources ? games_.size() : checked;
    fillWindow();

    // The cells still to be built lie further down, and the last row's pictures end the content.
    const Box built = icons_menu_->content().localBounds();
    const float bottom =
        games_.empty()
            ? built.yMax
            : std::max(built.yMax, layout_.centreOf(games_.size() - 1).y + kArtwork.y * layout_.scale / 2);
    const float scrollHeight = bottom - built.yMin + kScrollMargin;
    icons_menu_->setScrollSize({view_.width(), scrollHeight});
    icons_menu_->setVerticalLock(scrollHeight < view_.height());
}

// A row beyond each end of the window is built too, so that a cell's corner mark, which stands out of its
// place, never comes into view missing.
std::pair<std::size_t, std::size_t> GamesGrid::nearWindow(float top) const {
    const auto [first, last] =
        layout_.rowsAcross(top - layout_.step.y, top + icons_menu_->height() + layout_.step.y);
    const auto perRow = static_cast<std::size_t>(layout_.columns);
    const auto begin = static_cast<std::size_t>(first) * perRow;
    return {begin, last < first ? begin : static_cast<std::size_t>(last + 1) * perRow};
}

std::size_t GamesGrid::firstCells() const {
    return nearWindow(0).second;
}

// A cell whose icon is not yet known to be there waits, empty, until it is.
void GamesGrid::fillWindow() {
    const std::pair<std::size_t, std::size_t> near = nearWindow(icons_menu_->offset().y);
    const std::size_t begin = near.first;
    const std::size_t end = std::min({near.second, games_.size(), checked_});

    // A cell that is bouncing to answer a tap stays until it has answered.
    std::erase_if(cells_, [&](const auto& entry) {
        const auto& [index, cell] = entry;
        if (!cell) return true;
        if ((index >= begin && index < end) || !cell->tweens().empty()) return false;
        cell.remove();
        return true;
    });
    for (std::size_t index = begin; index < end; ++index) {
        if (cells_.contains(index)) continue;
        Node& cell = addCell(index);
        // In the order of the list, so that a lower cell's corner mark lies over the cell above it.
        if (const auto next = cells_.upper_bound(index); next != cells_.end())
            icons_menu_->content().insert(cell, next->second->place());
        cells_.emplace(index, cell);
    }
}

Node& GamesGrid::addCell(std::size_t index) {
    const Game& game = games_.at(index);
    auto& cell = icons_menu_->content().add<Group>();
    cell.moveTo(layout_.centreOf(index));
    cell.setScale(layout_.scale);
    const std::string folder = source_ == Directory::Resources ? kFolder : "";
    Image& icon = cell.add<Image>(
        {.file = folder + get_file_name(game.url_icon), .size = kArtwork, .directory = source_});
    standInWhileUnpacking(icon,
                          [&cell]() -> Node& { return addPicture(cell, "waiting_card.png", kArtwork, {}); });
    addPicture(cell, game.new_ ? "new_big.png" : "download_button.png",
               game.new_ ? kNewMarkSize : kDownloadMarkSize, kCornerMarkAt);

    // The scroll view hears every touch as well, and takes over the one that turns into a drag.
    onTouch(cell, [this, &cell, game](const Touch& touch) {
        if (enabled() && touch.ended() && std::abs(touch.position.y - touch.start.y) <= kTapReach)
            select(cell, game);
        return false;
    });
    return cell;
}

void GamesGrid::select(Node& cell, const Game& game) {
    const float scale = layout_.scale;
    answerPressAlone(
        cell, {.times = {80ms, 100ms, 80ms}, .scales = {0.9F * scale, 1.05F * scale, scale}}, [this, game] {
            frame().utils.logEvent("crosspromo_v3", {{"app_name", game.app_name}});
            openBehindGate(game.url_store ? std::optional("https://" + *game.url_store) : std::nullopt);
        });
}

}  // namespace kettle::promotion
