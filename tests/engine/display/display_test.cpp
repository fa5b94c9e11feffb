/*
 * Checks what reaches the screen: tests place display objects on the stage, capture the display
 * through the real renderer and compare colours at chosen points. The `Drawing` fixture writes
 * small two-coloured pictures to the documents and steps the engine until work done on other
 * threads has landed. Later tests go beneath the stage, to the checking, sharing and decoding of
 * stored pictures within a memory budget. There, a wrapper around the graphics or a lease taken
 * beforehand holds a thread at a known point, so that the order of events does not depend on
 * timing.
 */
#include "engine/display/display.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include "desktop/graphics/gl_graphics.h"
#include "desktop/graphics/picture_files.h"
#include "engine/core/workers.h"
#include "engine/display/bitmap_text.h"
#include "engine/display/container.h"
#include "engine/display/decode_within_budget.h"
#include "engine/display/graphics.h"
#include "engine/display/shapes.h"
#include "engine/display/sprite.h"
#include "engine/display/stored_pictures.h"
#include "engine/display/textures.h"
#include "support/engine_test.h"
#include "support/picture_makers.h"
#include "support/thread_limit.h"

namespace kettle::test {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};
// 32 × 228, white but for a black border.
constexpr const char* kMask = "assets/images/gui/progress_mask.png";

// Checks what the real renderer draws.
class Drawing : public EngineTest {
protected:
    // Takes points in content units. With a view whose top left is (0, 0) and two pixels to a
    // unit, (10, 5) is pixel (20, 10), whose bytes start at 4 × (10 × width + 20). A channel may
    // be off by 0.06, about 15 of 255, which leaves room for rounding and smoothing.
    void expectColors(const std::vector<std::pair<Vec2, Color>>& expected) const {
        const Display& display = engine().display();
        const Bitmap screen = display.capture(display.root());
        for (const auto& [point, color] : expected) {
            const Vec2 pixel = (point - display.view().pointAt(anchor::kTopLeft)) * display.pixelsPerUnit();
            const auto* bytes = &screen.pixels.at(
                4 * (static_cast<std::size_t>(pixel.y) * screen.width + static_cast<std::size_t>(pixel.x)));
            const std::array wanted{color.r, color.g, color.b};
            for (std::size_t i = 0; i < wanted.size(); ++i) {
                EXPECT_NEAR(bytes[i] / 255.0, wanted.at(i), 0.06)
                    << "component " << i << " at " << point.x << ", " << point.y;
            }
        }
    }

    // A picture of 40 × 20 in the documents: red at the left, blue at the right.
    Image::Params flag(const std::string& file = "flag.png", std::uint8_t green = 0, int scale = 1) const {
        // The scale multiplies the pixels and not what they show, so a picture at scale 2 can
        // stand as the finer file of one at scale 1.
        Bitmap bitmap{40 * scale, 20 * scale, {}};
        for (int i = 0; i < bitmap.width * bitmap.height; ++i) {
            const std::uint8_t red = i % bitmap.width < bitmap.width / 2 ? 255 : 0;
            bitmap.pixels.insert(bitmap.pixels.end(),
                                 {red, green, static_cast<std::uint8_t>(255 - red), 255});
        }
        writeFile(file, desktop::encodePng(bitmap).value());
        // Placed by its centre, it covers 80 to 120 across and 90 to 110 down, with the change of
        // colour at x = 100.
        return {.file = file, .at = {100, 100}, .directory = Directory::Documents};
    }

    // Once its picture from the documents has been unpacked, or has failed to be.
    Image& landed(Image& image) const {
        while (image.unpacking()) step();
        return image;
    }

    std::optional<std::vector<PictureRef>> unpack(std::vector<DocumentPicture> asked) {
        // The outer optional tells whether the answer has come, the inner one whether the
        // unpacking could be done at all. A single picture that failed is a null entry in the
        // list.
        std::optional<std::optional<std::vector<PictureRef>>> answer;
        engine().display().textures().unpack(stage(), std::move(asked),
                                             [&](auto unpacked) { answer = std::move(unpacked); });
        while (!answer) step();
        return std::move(*answer);
    }
};

TEST_F(Drawing, AMaskKeepsItsSizeAndLiesAroundThePicturesCentre) {
    // The negative height makes it reach upwards from y = 440 to 40, so its centre is (160, 240).
    // The mask, moved by (20, 50), lies around (180, 290) and spans 164 to 196 across and 176 to
    // 404 down.
    auto& sheet = stage().add<Rect>({.size = {200, -400}, .at = {60, 440}, .anchor = anchor::kTopLeft});
    sheet.setMask(kMask);
    sheet.maskX = 20;
    sheet.maskY = 50;
    expectColors({{{180, 290}, kWhite},
                  {{180, 390}, kWhite},
                  {{180, 170}, kBlack},
                  {{195, 290}, kBlack},
                  {{100, 290}, kBlack}});

    // Turned and halved in length, the mask is 114 wide and 32 high around the same centre: 123 to
    // 237 across, 274 to 306 down.
    sheet.maskRotation = 90;
    sheet.maskScaleY = 0.5F;
    expectColors({{{130, 290}, kWhite}, {{110, 290}, kBlack}, {{180, 320}, kBlack}});
}

TEST_F(Drawing, ContainersClipAtAnyAngleAndInsideEachOther) {
    auto& outer = stage().add<Container>(Vec2{100, 100});
    outer.moveTo({160, 240});
    // The outer square becomes a diamond reaching about 70.7 from its centre, while the inner
    // strip, turned back, lies level from y = 220 to 260. So (225, 255) is inside the strip but
    // outside the diamond, as 65 + 15 = 80, and (160, 265) is the other way round.
    outer.rotation = 45;
    auto& inner = outer.add<Container>(Vec2{400, 40});
    inner.rotation = -45;
    inner.add<Rect>({.size = {999, 999}});
    expectColors({{{225, 240}, kWhite}, {{225, 255}, kBlack}, {{160, 255}, kWhite}, {{160, 265}, kBlack}});
    // Being clipped by the outer one does not change its measured size.
    EXPECT_EQ(inner.width(), 400);
}

TEST_F(Drawing, WhatAnOpaquePictureHidesIsLeftOutAndNothingMore) {
    stage().add<Rect>({.size = {999, 999}, .fill = kBlue});
    auto& grass = stage().add<Image>(
        {.file = "assets/images/fgarden/grass.png", .size = Vec2{200, 200}, .at = {160, 240}});
    // The picture covers 60 to 260 across and 140 to 340 down. The points around it lie 5 units
    // outside each edge, where the blue beneath must still be drawn.
    grass.fill = kBlack;
    expectColors({{{160, 300}, kBlack},
                  {{55, 300}, kBlue},
                  {{265, 300}, kBlue},
                  {{160, 345}, kBlue},
                  {{160, 135}, kBlue}});
    // Once it is translucent it hides nothing, so the blue must be drawn beneath it again: half
    // black over blue.
    grass.alpha = 0.5F;
    expectColors({{{160, 300}, {0, 0, 0.5F}}});
}

TEST_F(Drawing, BlendModesTintAndAlpha) {
    engine().display().background = {0.5F, 0.5F, 0.5F};
    auto& group = stage().add<Group>();
    auto& square = group.add<Rect>({.size = {50, 50}, .at = {100, 100}, .fill = {0.4F, 0, 1}});
    // Over grey 0.5 the red channel of 0.4 gives 0.4 + 0.5 = 0.9 when added, 0.4 × 0.5 = 0.2 when
    // multiplied, and 1 - 0.6 × 0.5 = 0.7 when screened. Added blue would be 1.5 and is held at 1.
    for (const auto& [mode, color] : {std::pair{BlendMode::Add, Color{0.9F, 0.5F, 1}},
                                      {BlendMode::Multiply, {0.2F, 0, 0.5F}},
                                      {BlendMode::Screen, {0.7F, 0.5F, 1}},
                                      {BlendMode::Normal, {0.4F, 0, 1}}}) {
        square.blendMode = mode;
        expectColors({{{100, 100}, color}});
    }
    square.remove();
    landed(group.add<Image>(flag())).fill = {0.4F, 1, 1};
    group.alpha = 0.5F;
    // The tint turns red into 0.4, and half of that over half of the grey makes 0.2 + 0.25 = 0.45.
    expectColors({{{90, 100}, {0.45F, 0.25F, 0.25F}}});
    group.fadesToBlack = true;
    // Fading to black, the group darkens its picture without letting the grey through, so 0.4 ×
    // 0.5 = 0.2 is all that is left.
    expectColors({{{90, 100}, {0.2F, 0, 0}}});
}

TEST_F(Drawing, PicturesMirrorBlurStretchTheirCornersAndTile) {
    auto& image = landed(stage().add<Image>(flag()));
    // A negative width mirrors the picture in place: it still covers 60 to 140, now with blue at
    // the left.
    image.size = {-80, 20};
    expectColors({{{70, 100}, kBlue}, {{130, 100}, kRed}, {{130, 80}, kBlack}});
    // Brings red to (135, 80), which lay above the picture before.
    image.cornerOffsets[0] = {0, -40};
    expectColors({{{135, 80}, kRed}});
    image.remove();

    Image::Params tiled = flag();
    // The square covers 55 to 145, and the tiles start at its top left corner. The third column
    // begins at 135 and is cut off after 10 units, so (140, 100) still falls in its red half.
    tiled.size = Vec2{90, 90};
    tiled.tile = Vec2{40, 40};
    landed(stage().add<Image>(tiled));
    expectColors({{{65, 60}, kRed}, {{85, 140}, kBlue}, {{140, 100}, kRed}, {{150, 100}, kBlack}});
}

TEST_F(Drawing, FineScreensTakeTheHdFileAndEveryScreenShowsTheWholeContent) {
    struct Case {
        const char* device;
        Vec2 origin;
        float green;
    };
    // Full green tells the finer file from the plain one, whose green is 0; each case's `green`
    // thus says which file the device should draw.
    flag("flag-hd.png", 255, 2);
    for (const Case& screen :
         {Case{"android-old", {0, -26.67F}, 0}, {"android", {0, -115.56F}, 1}, {"tablet", {-32, 0}, 1}}) {
        start({.device = screen.device});
        EXPECT_LT((engine().display().screenOrigin() - screen.origin).length(), 0.01);
        // The finer file has twice the pixels each way, yet the image must keep the plain one's
        // size in units.
        EXPECT_EQ(landed(stage().add<Image>(flag())).size, (Vec2{40, 20}));
        expectColors({{{82, 92}, {1, screen.green, 0}}, {{78, 92}, kBlack}});
    }
}

TEST_F(Drawing, AGroupIsMeasuredWithItsHiddenChildrenAndCanCentreOnThem) {
    auto& group = stage().add<Group>();
    group.add<Rect>({.size = {20, 10}, .at = {100, 0}}).isVisible = false;
    group.add<Rect>({.size = {20, 10}}).rotation = 90;
    // The hidden child spans 90 to 110 across, and the turned one -5 to 5 across and -10 to 10
    // down: 110 + 5 = 115 wide and 20 high.
    EXPECT_NEAR(group.width(), 115, 0.01);
    EXPECT_NEAR(group.height(), 20, 0.01);
    group.anchorChildren = true;
    group.xScale = 2;
    // Centred on its children, the group reaches 57.5 to either side, doubled by its scale.
    EXPECT_NEAR(group.contentBounds().xMin, -115, 0.01);
}

TEST_F(Drawing, ASpriteRunsThroughItsSequence) {
    // The first frame is cut from the mask's white middle and the second from its black border, so
    // the colour tells which one shows. Two frames in 200ms take 100ms each, and two loops end
    // after 400ms.
    auto& sprite = stage().add<Sprite>({.file = kMask,
                                        .frames = {Box::at({10, 50}, {10, 10}), Box::at({0, 50}, {2, 10})},
                                        .sequences = {{.count = 2, .time = 200ms, .loopCount = 2}},
                                        .at = {100, 100}});
    sprite.play();
    expectColors({{{100, 100}, kWhite}});
    wait(100ms);
    expectColors({{{100, 100}, kBlack}});
    wait(100ms);
    EXPECT_EQ(sprite.frame(), 1);
    wait(200ms);
    EXPECT_FALSE(sprite.isPlaying());
}

TEST_F(Drawing, TextIsSetInBothKindsOfFontAndWrapsAnything) {
    auto& system = stage().add<Text>(
        {.text = "I", .font = Font::SystemBold, .fontSize = 100, .at = {100, 100}, .fill = kRed});
    auto& bitmap = stage().add<BitmapText>({.text = "I",
                                            .font = "lib_ads/lib_ads_nilopa/open_sans_regular_64.fnt",
                                            .fontSize = 100,
                                            .at = {200, 100}});
    expectColors({{{100, 100}, kRed}, {{114, 100}, kBlack}, {{200, 100}, kWhite}, {{210, 100}, kBlack}});
    EXPECT_NEAR(system.height(), bitmap.height(), 2);

    auto& wrapped = stage().add<Text>({.text = "one", .fontSize = 20, .width = 60});
    const float line = wrapped.height();
    wrapped.setText("one two\nthree");
    // The width breaks the first two words apart and the newline adds the third line.
    EXPECT_NEAR(wrapped.height(), 3 * line, 0.01);
    // Lead bytes with nothing to follow them, then a zero and a stray byte, are no valid UTF-8.
    // The explicit length of 2 keeps the zero from ending the string. The letter drawn earlier
    // must still show.
    wrapped.setText(std::string(100'000, '\xC3') + std::string("\0\xff", 2));
    expectColors({{{100, 100}, kRed}});
}

TEST_F(Drawing, ACaptureIsSavedAsJpeg) {
    stage().add<Rect>({.size = {999, 999}, .fill = kBlue});
    ASSERT_TRUE(engine().display().saveJpeg(stage(), "shot.jpg"));
    // With the stage emptied, blue can come back only from the saved file.
    stage().clear();
    EXPECT_EQ(landed(stage().add<Image>({.file = "shot.jpg", .directory = Directory::Documents})).size,
              (Vec2{720, 1280}));
    expectColors({{{100, 100}, kBlue}});
}

// Each is reported once, and keeps the place that it was given.
TEST_F(Drawing, ABadPictureIsReportedAndDrawsNothing) {
    Image::Params params = flag();
    params.size = Vec2{30, 10};
    const std::string good = readFile(params.file).value();
    // A PNG keeps its width and height in bytes 16 to 23. Both become 65,536, far more than the
    // data behind them holds. The length is given because the literal contains zeros.
    const std::string huge = std::string(good).replace(16, 8, std::string("\0\1\0\0\0\1\0\0", 8));
    expectError("flag.png");
    const std::vector<std::string> files{std::string(), std::string("<html>"),
                                         good.substr(0, good.size() / 2), huge};
    for (const std::string& bytes : files) {
        writeFile(params.file, bytes);
        const Image& image = landed(stage().add<Image>(params));
        EXPECT_FALSE(image.loaded());
        EXPECT_EQ(image.size, (Vec2{30, 10}));
    }
    // More frames pass before the counting, so a report repeated on each frame would show up as
    // too many.
    step(3);
    EXPECT_EQ(std::ranges::count_if(events("error"),
                                    [](const Json& error) {
                                        return error["message"].get<std::string>().find("flag.png") !=
                                               std::string::npos;
                                    }),
              files.size());
    expectColors({{{100, 100}, kBlack}});
}

// Its verdict on a file lasts only as long as the file, and it looks at the file that the screen would draw.
TEST_F(Drawing, ACheckOfStoredPicturesLooksAtTheFilesThatWouldBeDrawn) {
    Textures& textures = engine().display().textures();
    // Whether each can be drawn.
    const auto check = [&](std::vector<std::string> files) {
        std::vector<bool> answer;
        textures.checkDrawable(stage(), std::move(files), FineFile::LookedFor,
                               [&](const std::optional<std::vector<std::optional<std::string>>>& drawn) {
                                   for (const auto& file : drawn.value()) answer.push_back(file.has_value());
                               });
        step();
        return answer;
    };
    const std::string good = readFile(flag().file).value();
    // A missing file and a path that leads out of the documents are answered as not drawable,
    // without failing the rest of the list.
    EXPECT_EQ(check({"flag.png", "none.png", "../flag.png"}), (std::vector{true, false, false}));
    EXPECT_EQ(check({"flag.png"}), std::vector{true});
    // Half the file is no longer a picture, so an answer kept from the earlier checks would be
    // wrong here.
    writeFile("flag.png", good.substr(0, good.size() / 2));
    EXPECT_EQ(check({"flag.png"}), std::vector{false});

    writeFile("flag.png", good);
    // The plain file is good again, but the finer one would be drawn in its place, so its damage
    // decides the answer.
    writeFile("flag-hd.png", "<html>");
    EXPECT_EQ(textures.drawnFile("flag.png", Directory::Documents), "flag-hd.png");
    EXPECT_EQ(check({"flag.png"}), std::vector{false});
}

// What was unpacked is shared, blur and all, whatever has become of the file: an image of it takes it at
// once. A system that gives no thread for it fails the unpacking, which is reported and never done here
// instead.
TEST_F(Drawing, PicturesUnpackedBesideTheGameAreShared) {
    Textures& textures = engine().display().textures();
    const std::string file = flag().file;
    expectError("none.png");
    const auto pictures = unpack({{file, {24, 24}, 1}, {file, {}, 1}, {"none.png", {}, 1}}).value();
    // Spoils the file once it is unpacked: from here on, a picture can come only from what is
    // shared, since reading it again would fail.
    writeFile(file, "<html>");
    EXPECT_EQ(textures.unpacked({file, {24, 24}, 1}), pictures[0]);
    EXPECT_EQ(textures.unpacked({file, {}, 1}), pictures[1]);
    // Loaded without a step in between, as nothing has to be unpacked.
    EXPECT_TRUE(stage()
                    .add<Image>({.file = file, .directory = Directory::Documents, .exactPixelsPerUnit = 1})
                    .loaded());
    EXPECT_EQ(pictures[2], nullptr);
    stage().add<Image>({.file = file, .at = {100, 100}, .picture = pictures[0]});
    stage().add<Image>({.file = file, .at = {100, 140}, .picture = pictures[1]});
    // The blur mixes red and blue evenly at the middle, while the picture without blur is still
    // plain red 5 units from its middle.
    expectColors({{{100, 100}, {0.5F, 0, 0.5F}}, {{95, 140}, kRed}});

    ThreadLimit none;
    none.allow(0);
    start({.threads = &none});
    expectError("no thread for the work beside the game");
    // Writes a good file again over the spoiled one, so that what fails next fails for want of a
    // thread and not because of its content.
    flag();
    EXPECT_FALSE(unpack({{file, {}, 1}}));
    EXPECT_FALSE(landed(stage().add<Image>(flag())).loaded());
    EXPECT_GT(none.refused(), 0);
    start({});  // so that the limit outlives the engine that it serves
}

// Its texture would hold the game's thread as long as its pixels take to copy, and no more can be seen: a
// picture unpacked for the screen has no more pixels than the screen, and an image no more than it is drawn
// with. Either keeps its size.
TEST_F(Drawing, APictureFromTheDocumentsHasNoMorePixelsThanItIsDrawnWithAndKeepsItsSize) {
    const Display& display = engine().display();
    const Vec2 screen = display.actualContentSize() * display.pixelsPerUnit();
    const float longest = std::max(screen.x, screen.y);
    // Makes the picture wider than the screen's longest side by more than 80 pixels. For a side of
    // 1280 the scale is 32 + 3 = 35, which is 1400 pixels across.
    const int scale = static_cast<int>(longest / 40) + 3;
    const std::string file = flag("large.png", 0, scale).file;
    const PictureRef forTheScreen = unpack({{file, {}, 1}}).value().at(0);
    landed(stage().add<Image>({.file = file,
                               .size = Vec2{80, 40},
                               .at = {100, 160},
                               .directory = Directory::Documents,
                               .exactPixelsPerUnit = 1}));
    const float side = 80 * display.pixelsPerUnit();
    // Asks with the same values that the image worked out for itself, its longer side in pixels
    // rounded up, and so gets the picture unpacked for it.
    const PictureRef forTheImage = engine().display().textures().unpacked(
        {.file = file, .exactPixelsPerUnit = 1, .longestSide = static_cast<int>(std::ceil(side))});
    const std::pair<PictureRef, float> cases[] = {{forTheScreen, longest}, {forTheImage, side + 1}};
    // Size stays that of the full picture while the pixels are bounded: four bytes each, `most`
    // across and half that down, with one row to spare for rounding.
    for (const auto& [picture, most] : cases) {
        ASSERT_NE(picture, nullptr);
        EXPECT_NEAR(picture->size.x, 40.0F * static_cast<float>(scale), 0.01F);
        EXPECT_NEAR(picture->size.y, 20.0F * static_cast<float>(scale), 1);
        EXPECT_LE(picture->pixels().bytes, static_cast<std::size_t>(4 * most * (most / 2 + 1)));
    }
    stage().add<Image>({.file = file, .size = Vec2{80, 40}, .at = {100, 100}, .picture = forTheScreen});
    expectColors({{{70, 100}, kRed}, {{130, 100}, kBlue}, {{70, 160}, kRed}, {{130, 160}, kBlue}});
}

// The screen's pictures, but a decoding from content, once begun, goes on only when it is let go.
class HeldGraphics : public Graphics {
public:
    explicit HeldGraphics(Graphics& graphics) : graphics_(graphics) {}

    // To be called once. The latch stays open afterwards, so later decodings pass without waiting.
    void letGo() { letGo_.count_down(); }
    // Those that have begun.
    [[nodiscard]] int decodings() const { return decodings_; }

    std::optional<Bitmap> decode(const std::string& path, const std::stop_token& stop) override {
        return graphics_.decode(path, stop);
    }
    std::optional<Bitmap> decodeContent(std::string_view content, const std::stop_token& stop,
                                        int longestSide) override {
        // Counted before the wait, so that a test that sees the count knows a decoding has begun
        // and can go no further until let go.
        ++decodings_;
        letGo_.wait();
        return graphics_.decodeContent(content, stop, longestSide);
    }
    std::optional<PictureHeader> readHeader(std::string_view content, int longestSide) override {
        return graphics_.readHeader(content, longestSide);
    }
    std::optional<Vec2> measure(const std::string& path) override { return graphics_.measure(path); }
    Bitmap typeset(const TextLayout& layout) override { return graphics_.typeset(layout); }
    std::unique_ptr<Texture> makeTexture(Bitmap bitmap) override {
        return graphics_.makeTexture(std::move(bitmap));
    }
    [[nodiscard]] int maxTextureSize() const override { return graphics_.maxTextureSize(); }
    Bitmap capture(const DrawList& list, int width, int height) override {
        return graphics_.capture(list, width, height);
    }
    std::optional<std::string> encodeJpeg(const Bitmap& bitmap) override {
        return graphics_.encodeJpeg(bitmap);
    }

private:
    Graphics& graphics_;
    std::latch letGo_{1};
    std::atomic<int> decodings_ = 0;
};

// Until it holds, in real time: the engine's steps have nothing to do with it.
template <class Condition>
void spinUntil(const Condition& condition) {
    while (!condition()) std::this_thread::yield();
}

// One who asks about a file that another is decoding waits for that verdict, but no longer than its own stop:
// the other may take long, and be told to stop later or never.
TEST_F(Drawing, AWaitForAnotherCheckOfTheSameFileEndsOnceItIsToldToStop) {
    const std::string file = flag().file;
    HeldGraphics graphics(host().graphics());
    StoredPictures stored(graphics, "");
    const auto look = [&](const std::stop_token& stop) {
        return stored.drawable(engine().workers(), engine().files(), {file}, FineFile::NotLookedFor, 0, stop);
    };
    // Written by the decoding thread and read after its join, so it needs no lock.
    std::vector<std::optional<std::string>> decoded;
    std::jthread decoding([&] { decoded = look({}); });
    // The second look must start while the first is inside its decoding, or it would have nothing
    // to wait for.
    spinUntil([&] { return graphics.decodings() == 1; });
    std::stop_source stopper;
    std::jthread waiting([&] { EXPECT_EQ(look(stopper.get_token()).at(0), std::nullopt); });
    // Stopping before it waits would not show that a stop ends the wait.
    spinUntil([&] { return stored.waiting() == 1; });
    stopper.request_stop();
    waiting.join();  // while the other decoding is still held
    graphics.letGo();
    decoding.join();
    EXPECT_EQ(decoded.at(0), file);
    // The second look neither decoded the file itself nor set off another decoding.
    EXPECT_EQ(graphics.decodings(), 1);
}

// A decoding waits for the memory that it needs, however long the others hold theirs, and then runs as asked.
TEST_F(Drawing, APictureFromOutsideIsDecodedOnceItsMemoryFits) {
    const std::string content = readFile(flag().file).value();
    // A budget of one byte is filled by the lease below, so each decoding has to wait. As each
    // needs more than the whole budget, it is granted once nothing else is lent.
    MemoryBudget memory(1);
    struct Case {
        DecodedFor wanted;
        int width, height;
        float scale;
    };
    // A longest side of 20 halves the 40 × 20 picture, unless shrinking is turned off; a blur
    // leaves its pixel count alone.
    for (const Case& c :
         {Case{{.longestSide = 20}, 20, 10, 0.5F}, Case{{.longestSide = 20, .shrink = false}, 40, 20, 1},
          Case{{.blur = {8, 8}}, 40, 20, 1}}) {
        std::optional<MemoryBudget::Lease> held = memory.borrow(1, {});
        std::optional<Decoded> decoded;
        std::jthread decoding(
            [&] { decoded = decodeWithinBudget(memory, host().graphics(), content, c.wanted, {}); });
        spinUntil([&] { return memory.waiting() == 1; });
        held.reset();
        decoding.join();
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->bitmap.width, c.width);
        EXPECT_EQ(decoded->bitmap.height, c.height);
        EXPECT_FLOAT_EQ(decoded->scale, c.scale);
        EXPECT_EQ(memory.lent(), 0);
    }
    // Four bytes for each of 40 × 20 pixels make 3,200.
    EXPECT_GE(memory.mostLent(), std::size_t{4} * 40 * 20) << "its pixels at the least";
    EXPECT_FALSE(decodeWithinBudget(memory, host().graphics(), "<html>", {}, {}));
}

// Looked at side by side, as many as the workers take, they never hold more than the budget together.
TEST_F(Drawing, LargeStoredPicturesLookedAtSideBySideKeepToTheBudget) {
    constexpr int kPictures = 20;
    std::vector<std::string> files;
    for (int i = 0; i < kPictures; ++i) {
        files.push_back("large_" + std::to_string(i) + ".jpg");
        writeFile(files.back(), largeProgressiveGradient());
    }
    std::optional<std::vector<std::optional<std::string>>> drawn;
    engine().display().textures().checkDrawable(stage(), files, FineFile::NotLookedFor,
                                                [&](auto answer) { drawn = std::move(answer).value(); });
    while (!drawn) step();
    EXPECT_EQ(*drawn, std::vector<std::optional<std::string>>(files.begin(), files.end()));
    const MemoryBudget& memory = engine().workers().memory();
    // The first bound shows that the budget is kept, the second that it is put to use, with a peak
    // above half of it.
    EXPECT_LE(memory.mostLent(), memory.budget());
    EXPECT_GT(memory.mostLent(), memory.budget() / 2) << "side by side";
}

TEST_F(Drawing, AnAlertIsAnsweredByTouchAndShieldsTheGame) {
    auto& game = stage().add<Rect>({.size = {999, 999}});
    // Fails the test if the touch gets through, and the comma then still returns true from the
    // handler.
    game.onTouch(game,
                 [](const Touch& /*touch*/) { return ADD_FAILURE() << "touched through the alert", true; });
    std::optional<int> answer;
    engine().alerts().show(game, {"Title", "Message", {"No", "Yes"}},
                           [&](std::optional<int> button) { answer = button; });
    // Touches the corner first, away from the button tapped next, where the game's rectangle lies
    // beneath the alert.
    tap({10, 10});
    tap(drive::readScreen(engine().display().overlay()).back().centre());
    // Buttons are counted from 1, so the last of the two answers 2.
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(alert(), nullptr);
}

}  // namespace
}  // namespace kettle::test
