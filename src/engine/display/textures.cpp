#include "engine/display/textures.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <unordered_set>

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/core/workers.h"
#include "engine/display/blur.h"
#include "engine/display/decode_within_budget.h"
#include "engine/display/display.h"
#include "engine/display/graphics.h"
#include "engine/display/stored_pictures.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace kettle {

// The pixels of one picture, read on another thread. They may outlive the picture.
struct Unpacking {
    explicit Unpacking(std::string path) : path(std::move(path)), ready(done.get_future().share()) {}

    void run(Graphics& graphics) noexcept {
        try {
            bitmap = graphics.decode(path, {});
            if (bitmap) coverage = Coverage::of(*bitmap);
        } catch (...) {
            bitmap.reset();  // out of memory, say: the picture is reported as unreadable
        }
        done.set_value();
    }

    const std::string path;
    std::promise<void> done;
    std::shared_future<void> ready;
    std::optional<Bitmap> bitmap;  // written before `ready` and read after it
    Coverage coverage;
};

// A picture in the documents unpacked, beside the game or on its thread, with what it covers: nothing when
// its file cannot be read or decoded, memory runs out, or the work is told to stop. It has no more pixels
// across or down than the screen has, since none could be seen, and making a texture of them would hold up
// the game's thread.
struct Unpacked {
    std::optional<Bitmap> bitmap;
    Coverage coverage;
    float scale = 1;  // of its pixels to those of its file

    struct Asked {
        const std::string& name;
        float pixelsPerUnit;
        Vec2 blur;  // in content units
        int longestSide;
    };

    static Unpacked of(MemoryBudget& memory, Graphics& graphics, const Files& files, const Asked& asked,
                       const std::stop_token& stop) noexcept {
        try {
            const std::optional<std::string> content = files.read(asked.name, Directory::Documents);
            std::optional<Decoded> decoded =
                content
                    ? decodeWithinBudget(
                          memory, graphics, *content,
                          {.longestSide = asked.longestSide, .blur = asked.blur * asked.pixelsPerUnit}, stop)
                    : std::nullopt;
            if (!decoded) return {};
            Coverage coverage = Coverage::of(decoded->bitmap);
            return {std::move(decoded->bitmap), std::move(coverage), decoded->scale};
        } catch (...) {
            return {};
        }
    }
};

Textures::Textures(Engine& engine, Graphics& graphics, std::string imageSuffix, std::size_t budget)
    : engine_(engine),
      graphics_(graphics),
      imageSuffix_(std::move(imageSuffix)),
      stored_(std::make_shared<StoredPictures>(graphics, imageSuffix_)),
      budget_(budget) {}

Textures::~Textures() {
    finishReading();
}

PictureRef Textures::load(const std::string& file, Directory directory, Vec2 blur,
                          std::optional<float> exactPixelsPerUnit) {
    const std::string key = keyOf(file, directory, blur, exactPixelsPerUnit);
    if (const auto found = shared_.find(key); found != shared_.end()) {
        if (PictureRef picture = found->second.lock()) return picture;
    }
    PictureRef picture = open(file, directory, blur, exactPixelsPerUnit);
    std::erase_if(shared_, [](const auto& entry) { return entry.second.expired(); });
    shared_[key] = picture;
    return picture;
}

std::optional<Bitmap> Textures::decode(const std::string& file, Directory directory) {
    return decode(sourceOf(file, directory, std::nullopt), directory, file);
}

std::optional<Bitmap> Textures::decode(const Source& source, Directory directory, const std::string& file) {
    std::optional<Bitmap> bitmap;
    if (directory == Directory::Resources) {
        bitmap = graphics_.decode(source.path, {});
    } else if (const auto content = engine_.files().read(source.name, directory)) {
        // So that a picture whose save is still on its way to the disk is seen all the same.
        bitmap = graphics_.decodeContent(*content, {}, 0);
    }
    if (!bitmap) reportUnreadable(file);
    return bitmap;
}

PictureRef Textures::make(Bitmap bitmap, float pixelsPerUnit) {
    const Vec2 pixels{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    PictureRef picture = track(pixels / pixelsPerUnit, "");
    fill(*picture, std::move(bitmap));
    return picture;
}

std::string Textures::drawnFile(const std::string& file, Directory directory) const {
    return drawnFileOf(engine_.files(), file, directory, imageSuffix_);
}

Request Textures::checkDrawable(
    Owner& owner, std::vector<std::string> files, FineFile fine,
    std::function<void(std::optional<std::vector<std::optional<std::string>>>)> done) {
    const std::size_t count = files.size();
    auto verdicts = std::make_shared<std::vector<std::optional<std::string>>>();
    return engine_.http().runBeside(
        owner,
        [stored = stored_, &workers = engine_.workers(), &disk = engine_.files(), files = std::move(files),
         fine, longestSide = screenSide(), verdicts](const std::stop_token& stop) {
            *verdicts = stored->drawable(workers, disk, files, fine, longestSide, stop);
            return !stop.stop_requested();
        },
        [count, verdicts, done = std::move(done)](bool ended) {
            if (!ended) return done(std::nullopt);
            verdicts->resize(count);
            done(std::move(*verdicts));
        });
}

Request Textures::unpack(Owner& owner, std::vector<Asked> pictures,
                         std::function<void(std::optional<std::vector<PictureRef>>)> done) {
    const int longestSide = screenSide();
    std::vector<Source> sources;
    sources.reserve(pictures.size());
    for (const Asked& asked : pictures)
        sources.push_back(sourceOf(asked.file, Directory::Documents, asked.exactPixelsPerUnit));
    auto unpacked = std::make_shared<std::vector<Unpacked>>(pictures.size());
    return engine_.http().runBeside(
        owner,
        [sources, pictures, longestSide, unpacked, &graphics = graphics_, &workers = engine_.workers(),
         &disk = engine_.files()](const std::stop_token& stop) {
            workers.runSideBySide(sources.size(), [&](std::size_t i) {
                if (stop.stop_requested()) return;
                const Source& source = sources[i];
                (*unpacked)[i] =
                    Unpacked::of(workers.memory(), graphics, disk,
                                 {source.name, source.pixelsPerUnit, pictures[i].blur, longestSide}, stop);
            });
            return !stop.stop_requested();
        },
        [this, pictures, sources, unpacked, done = std::move(done)](bool ended) {
            if (!ended) return done(std::nullopt);
            std::vector<PictureRef> made;
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                const Asked& asked = pictures[i];
                made.push_back(madeOf(asked.file, sources[i], std::move((*unpacked)[i])));
                std::erase_if(shared_, [](const auto& entry) { return entry.second.expired(); });
                shared_[keyOf(asked.file, Directory::Documents, asked.blur, asked.exactPixelsPerUnit)] =
                    made.back();
            }
            done(std::move(made));
        });
}

Request Textures::download(Owner& owner, Http::Download download, std::optional<std::string> shownAs,
                           Http::Done done) {
    download.check = [&memory = engine_.workers().memory(), &graphics = graphics_,
                      longestSide = screenSide()](std::string_view bytes, const std::stop_token& stop) {
        return decodeWithinBudget(memory, graphics, bytes, {.longestSide = longestSide, .shrink = false},
                                  stop)
            .has_value();
    };
    std::string file = download.fileName;
    return engine_.http().download(
        owner, std::move(download),
        [this, file = std::move(file), shownAs = std::move(shownAs),
         done = std::move(done)](const HttpResponse& response) {
            if (!response.succeeded() || !shownAs || drawnFile(*shownAs, Directory::Documents) == file)
                return done(response);
            HttpResponse refused = response;
            refused.isError = refused.refused = true;
            done(refused);
        });
}

std::size_t Textures::bytes() const {
    std::size_t sum = 0;
    for (const PictureRef& picture : living()) sum += picture->pixels_.bytes;
    return sum;
}

std::string Textures::keyOf(const std::string& file, Directory directory, Vec2 blur,
                            std::optional<float> exactPixelsPerUnit) {
    return fmt::format("{} {} {} {} {}", static_cast<int>(directory), blur.x, blur.y,
                       exactPixelsPerUnit.value_or(0), file);
}

// Its texture is made now, as that of a picture unpacked for a painting is.
PictureRef Textures::madeOf(const std::string& file, const Source& source, Unpacked unpacked) {
    if (!unpacked.bitmap) {
        reportUnreadable(file);
        return nullptr;
    }
    const Bitmap& bitmap = *unpacked.bitmap;
    PictureRef picture = track(Vec2{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)} /
                                   (source.pixelsPerUnit * unpacked.scale),
                               "");
    makeRoom(bitmap.pixels.size());
    fill(*picture, std::move(*unpacked.bitmap), std::move(unpacked.coverage));
    return picture;
}

int Textures::screenSide() const {
    const Display& display = engine_.display();
    const Vec2 screen = display.actualContentSize() * display.pixelsPerUnit();
    return static_cast<int>(std::ceil(std::max(screen.x, screen.y)));
}

Textures::Source Textures::sourceOf(const std::string& file, Directory directory,
                                    std::optional<float> exactPixelsPerUnit) const {
    std::string name = exactPixelsPerUnit ? file : drawnFile(file, directory);
    const float fine = name != file ? kFinePixelsPerUnit : 1;
    std::string path = engine_.files().pathFor(name, directory).value_or("");
    return {std::move(name), std::move(path), exactPixelsPerUnit.value_or(fine)};
}

// A file in the documents came from outside and may change, so it is read whole, and now, and unpacked as
// one that is unpacked beside the game is.
PictureRef Textures::open(const std::string& file, Directory directory, Vec2 blur,
                          std::optional<float> exactPixelsPerUnit) {
    Source source = sourceOf(file, directory, exactPixelsPerUnit);
    if (directory == Directory::Resources && blur == Vec2{}) {
        if (const auto pixels = graphics_.measure(source.path))
            return track(*pixels / source.pixelsPerUnit, std::move(source.path));
        reportUnreadable(file);
        return nullptr;
    }
    if (directory == Directory::Documents) {
        return madeOf(file, source,
                      Unpacked::of(engine_.workers().memory(), graphics_, engine_.files(),
                                   {source.name, source.pixelsPerUnit, blur, screenSide()}, {}));
    }
    std::optional<Bitmap> bitmap = decode(source, directory, file);
    if (!bitmap) return nullptr;
    applyGaussianBlur(*bitmap, blur * source.pixelsPerUnit);
    return make(std::move(*bitmap), source.pixelsPerUnit);
}

PictureRef Textures::track(Vec2 size, std::string source) {
    auto picture = std::make_shared<const Picture>(*this, size, std::move(source));
    std::erase_if(all_, [](const auto& tracked) { return tracked.expired(); });
    all_.push_back(picture);
    return picture;
}

std::vector<PictureRef> Textures::living() const {
    std::vector<PictureRef> pictures;
    for (const auto& tracked : all_) {
        if (PictureRef picture = tracked.lock()) pictures.push_back(std::move(picture));
    }
    return pictures;
}

void Textures::reportUnreadable(const std::string& file) const {
    engine_.errors().report("cannot load the picture " + file);
}

std::vector<const Picture*> Textures::missingIn(const std::function<void()>& painting) {
    missing_.emplace();
    painting();
    const std::vector<const Picture*> noted = *std::exchange(missing_, std::nullopt);
    // In the order of the painting, so that a replay makes the same textures in the same order.
    std::vector<const Picture*> pictures;
    std::unordered_set<const Picture*> seen;
    for (const Picture* picture : noted) {
        if (seen.insert(picture).second) pictures.push_back(picture);
    }
    return pictures;
}

// Unpacking is most of the cost of a scene's first drawing, so it is shared out among the cores. The
// textures are made on this thread, in turn.
void Textures::startUnpacking(const std::vector<const Picture*>& pictures, bool ahead) {
    std::vector<std::shared_ptr<Unpacking>> batch;
    for (const Picture* picture : pictures) {
        if (picture->unpacking_) continue;
        picture->unpacking_ = std::make_shared<Unpacking>(picture->source_);
        batch.push_back(picture->unpacking_);
    }
    if (batch.empty()) return;
    const auto unpacked = std::make_shared<std::promise<void>>();
    std::shared_future<void> ended = unpacked->get_future().share();
    const auto unpack = std::make_shared<Callback>(
        [batch = std::move(batch), &graphics = graphics_, &workers = engine_.workers(), unpacked]() mutable {
            workers.runSideBySide(batch.size(), [&](std::size_t i) { batch[i]->run(graphics); });
            // The pixels of pictures that have gone meanwhile are freed before the reading counts as ended.
            batch.clear();
            unpacked->set_value();
        });
    if (ahead) {
        std::erase_if(readingAhead_, [](const std::shared_future<void>& reading) {
            return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        readingAhead_.push_back(std::move(ended));
    }
    // A job that no thread takes is dropped unrun, and the pictures are unpacked here instead.
    if (!ahead || !engine_.workers().run([unpack] { (*unpack)(); })) (*unpack)();
}

void Textures::finishReading() {
    for (const std::shared_future<void>& reading : std::exchange(readingAhead_, {})) reading.wait();
}

void Textures::finishUnpacking(const Picture& picture) {
    const std::shared_ptr<Unpacking> unpacking = std::exchange(picture.unpacking_, nullptr);
    unpacking->ready.wait();
    if (unpacking->bitmap) {
        makeRoom(unpacking->bitmap->pixels.size());
        fill(picture, std::move(*unpacking->bitmap), std::move(unpacking->coverage));
    } else {
        reportUnreadable(std::exchange(picture.source_, ""));
    }
}

bool Textures::readMissing(const std::function<void()>& painting) {
    const std::vector<const Picture*> pictures = missingIn(painting);
    startUnpacking(pictures, false);
    for (const Picture* picture : pictures) finishUnpacking(*picture);
    return !pictures.empty();
}

void Textures::readAhead(const std::function<void()>& painting) {
    startUnpacking(missingIn(painting), true);
}

void Textures::prepare(const Picture& picture) {
    picture.lastDrawn_ = paintings_;
    if (picture.pixels_.texture || picture.source_.empty()) return;
    if (missing_) return missing_->push_back(&picture);
    // Paintings read what they lack beforehand, so this is rare enough to do here and now.
    if (!picture.unpacking_) {
        picture.unpacking_ = std::make_shared<Unpacking>(picture.source_);
        picture.unpacking_->run(graphics_);
    }
    finishUnpacking(picture);
}

void Textures::fill(const Picture& picture, Bitmap bitmap) {
    Coverage coverage = Coverage::of(bitmap);
    fill(picture, std::move(bitmap), std::move(coverage));
}

void Textures::fill(const Picture& picture, Bitmap bitmap, Coverage coverage) {
    picture.pixels_.coverage = std::move(coverage);
    picture.pixels_.bytes = bitmap.pixels.size();
    picture.pixels_.texture = graphics_.makeTexture(std::move(bitmap));
}

// What the last painting used is spared too, as this one may not have reached it yet.
void Textures::makeRoom(std::size_t wanted) {
    std::vector<PictureRef> pictures = living();
    std::ranges::stable_sort(pictures, {}, [](const PictureRef& picture) { return picture->lastDrawn_; });
    std::size_t used = bytes() + wanted;
    for (const PictureRef& picture : pictures) {
        if (used <= budget_ || picture->lastDrawn_ >= paintings_ - 1) return;
        if (!picture->source_.empty()) used -= std::exchange(picture->pixels_, {}).bytes;
    }
}

}  // namespace kettle
