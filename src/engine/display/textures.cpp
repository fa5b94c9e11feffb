/*
 * Keeps track of pictures through weak references, so their users alone decide how long they live.
 * Pictures that ship with the app are only measured when loaded; a painting then calls prepare,
 * which notes the ones without pixels or reads them on the spot. Noted ones are decoded on several
 * threads, and takeReading makes their textures on the caller's thread. Pictures from the
 * documents come with their pixels and have no source to read again. The count of paintings,
 * stamped on each picture as it is prepared, tells makeRoom which pixels have gone undrawn the
 * longest.
 */
#include "engine/display/textures.h"

#include <algorithm>
#include <future>
#include <unordered_set>

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/core/workers.h"
#include "engine/display/decode_within_budget.h"
#include "engine/display/graphics.h"
#include "engine/display/stored_pictures.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace kettle {

// The pixels of a picture that ships with the app, read on another thread. They may outlive the picture.
struct PixelsReading {
    explicit PixelsReading(std::string path) : path(std::move(path)), ready(done.get_future().share()) {}

    // Runs once for each reading: a second set_value would throw, which ends the program in a
    // noexcept function.
    void run(Graphics& graphics) noexcept {
        try {
            bitmap = graphics.decode(path, {});
            if (bitmap) coverage = Coverage::of(*bitmap);
        } catch (...) {
            bitmap.reset();  // out of memory, say: the picture is reported as unreadable
        }
        // Set after a failure too, or takeReading would wait for ever; the empty bitmap is what
        // tells it of the failure.
        done.set_value();
    }

    const std::string path;
    // Must stay declared before `ready`, which the constructor takes from it.
    std::promise<void> done;
    std::shared_future<void> ready;
    std::optional<Bitmap> bitmap;  // written before `ready` and read after it
    Coverage coverage;
};

// stored_ is built from the member imageSuffix_, as the parameter has been moved from by then, so
// imageSuffix_ has to be declared before it.
Textures::Textures(Engine& engine, Graphics& graphics, std::string imageSuffix, std::size_t budget,
                   int screenSide)
    : engine_(engine),
      graphics_(graphics),
      imageSuffix_(std::move(imageSuffix)),
      stored_(std::make_shared<StoredPictures>(graphics, imageSuffix_)),
      budget_(budget),
      screenSide_(screenSide) {}

Textures::~Textures() {
    // Background readings refer to the graphics and the workers without keeping them alive.
    finishReading();
}

PictureRef Textures::load(const std::string& file, std::optional<float> exactPixelsPerUnit) {
    // An exact scale is part of the key, as it changes the size in units. The key starts with a
    // number, so it cannot meet one from keyOf, which starts with a word.
    const std::string key = fmt::format("{} {}", exactPixelsPerUnit.value_or(0), file);
    if (const auto found = shared_.find(key); found != shared_.end()) {
        if (PictureRef picture = found->second.lock()) return picture;
    }
    PictureRef picture = open(file, exactPixelsPerUnit);
    // A null picture leaves an entry that counts as expired, so the next load of that file tries,
    // and reports, again.
    share(key, picture);
    return picture;
}

std::optional<Bitmap> Textures::decode(const std::string& file) {
    std::optional<Bitmap> bitmap =
        graphics_.decode(sourceOf(file, Directory::Resources, std::nullopt).path, {});
    if (!bitmap) reportUnreadable(file);
    return bitmap;
}

PictureRef Textures::make(Bitmap bitmap, float pixelsPerUnit) {
    const Vec2 pixels{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    // The empty source marks pixels that cannot be read again, which makeRoom therefore leaves
    // alone. A bitmap of 200 by 100 pixels at 2 pixels a unit measures 100 by 50 units.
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
    // Filled by the job and read by the answer, so both share it. The job also holds stored_
    // itself, not this object.
    auto verdicts = std::make_shared<std::vector<std::optional<std::string>>>();
    return engine_.http().runBeside(
        owner,
        [stored = stored_, &workers = engine_.workers(), &disk = engine_.files(), files = std::move(files),
         fine, longestSide = screenSide_, verdicts](const std::stop_token& stop) {
            *verdicts = stored->drawable(workers, disk, files, fine, longestSide, stop);
            // A look that was stopped may have left names unanswered, and those would read as
            // pictures that cannot be drawn.
            return !stop.stop_requested();
        },
        [count, verdicts, done = std::move(done)](bool ended) {
            if (!ended) return done(std::nullopt);
            verdicts->resize(count);
            done(std::move(*verdicts));
        });
}

PictureRef Textures::unpacked(const DocumentPicture& picture) const {
    const auto found = shared_.find(keyOf(picture));
    return found != shared_.end() ? found->second.lock() : nullptr;
}

Request Textures::unpack(Owner& owner, std::vector<DocumentPicture> pictures,
                         std::function<void(std::optional<std::vector<PictureRef>>)> done) {
    // Orders, scales and pictures go by the same index, which is how the answer matches them up
    // again.
    std::vector<UnpackingOrder> orders;
    std::vector<float> pixelsPerUnit;
    orders.reserve(pictures.size());
    pixelsPerUnit.reserve(pictures.size());
    for (const DocumentPicture& asked : pictures) {
        Source source = sourceOf(asked.file, Directory::Documents, asked.exactPixelsPerUnit);
        pixelsPerUnit.push_back(source.pixelsPerUnit);
        orders.push_back({std::move(source.name), source.pixelsPerUnit, asked.blur, longestSideOf(asked)});
    }
    return unpackBeside(
        engine_, graphics_, owner, std::move(orders),
        [this, pictures = std::move(pictures), pixelsPerUnit = std::move(pixelsPerUnit),
         done = std::move(done)](std::optional<std::vector<std::optional<UnpackedPicture>>> unpacked) {
            if (!unpacked) return done(std::nullopt);
            std::vector<PictureRef> made;
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                made.push_back(textureOf(pictures[i], pixelsPerUnit[i], std::move((*unpacked)[i])));
                // Shared weakly: until `done` takes the pictures, `made` is what keeps them alive.
                // Of two equal pictures in one request, the later is the one that `unpacked`
                // finds.
                share(keyOf(pictures[i]), made.back());
            }
            done(std::move(made));
        });
}

Request Textures::download(Owner& owner, Http::Download download, std::optional<std::string> shownAs,
                           Http::Done done) {
    download.check = [&memory = engine_.workers().memory(), &graphics = graphics_, longestSide = screenSide_](
                         std::string_view bytes, const std::stop_token& stop) {
        return decodeWithinBudget(memory, graphics, bytes, {.longestSide = longestSide, .shrink = false},
                                  stop)
            .has_value();
    };
    // Copied before `download` is moved from, for the comparison in the answer.
    std::string file = download.fileName;
    return engine_.http().download(
        owner, std::move(download),
        [this, file = std::move(file), shownAs = std::move(shownAs),
         done = std::move(done)](const HttpResponse& response) {
            // If shownAs is a.png and its fine file exists, a download saved as a.png is refused,
            // since the fine one is still drawn.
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

// Of equal pictures, those asked for at the screen's size or larger are one.
std::string Textures::keyOf(const DocumentPicture& picture) const {
    return fmt::format("documents {} {} {} {} {}", picture.blur.x, picture.blur.y,
                       picture.exactPixelsPerUnit.value_or(0), longestSideOf(picture), picture.file);
}

// Zero or less sets no limit of its own. On a screen of 2000 pixels, 0, 2000 and 3000 all give
// 2000, and so the same key.
int Textures::longestSideOf(const DocumentPicture& picture) const {
    return picture.longestSide > 0 ? std::min(picture.longestSide, screenSide_) : screenSide_;
}

PictureRef Textures::textureOf(const DocumentPicture& asked, float pixelsPerUnit,
                               std::optional<UnpackedPicture> unpacked) {
    if (!unpacked) {
        reportUnreadable(asked.file);
        return nullptr;
    }
    const Bitmap& bitmap = unpacked->bitmap;
    // The scale undoes the shrinking: 4000 pixels at 2 a unit, shrunk to 1000 with scale 0.25,
    // still measure 1000 / (2 * 0.25) = 2000 units.
    PictureRef picture = track(Vec2{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)} /
                                   (pixelsPerUnit * unpacked->scale),
                               "");
    // Comes before fill, because makeRoom adds these bytes to those in use and would otherwise
    // count them twice.
    makeRoom(bitmap.pixels.size());
    fill(*picture, std::move(unpacked->bitmap), std::move(unpacked->coverage));
    return picture;
}

void Textures::share(const std::string& key, const PictureRef& picture) {
    // Entries of pictures that have gone are dropped here, so the map does not grow with each key
    // ever used.
    std::erase_if(shared_, [](const auto& entry) { return entry.second.expired(); });
    shared_[key] = picture;
}

Textures::Source Textures::sourceOf(const std::string& file, Directory directory,
                                    std::optional<float> exactPixelsPerUnit) const {
    std::string name = exactPixelsPerUnit ? file : drawnFile(file, directory);
    // A differing name means that the fine file was found: its 200 pixels make 100 units, as 100
    // pixels of the plain file do. An exact scale overrides this.
    const float fine = name != file ? kFinePixelsPerUnit : 1;
    std::string path = engine_.files().pathFor(name, directory).value_or("");
    return {std::move(name), std::move(path), exactPixelsPerUnit.value_or(fine)};
}

// Only measured now: its pixels are read for the first painting that shows it.
PictureRef Textures::open(const std::string& file, std::optional<float> exactPixelsPerUnit) {
    Source source = sourceOf(file, Directory::Resources, exactPixelsPerUnit);
    if (const auto pixels = graphics_.measure(source.path))
        return track(*pixels / source.pixelsPerUnit, std::move(source.path));
    reportUnreadable(file);
    return nullptr;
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
    // While this holds a list, prepare adds to it and reads nothing.
    missing_.emplace();
    painting();
    const std::vector<const Picture*> noted = *std::exchange(missing_, std::nullopt);
    // In the order of the painting, so that a replay makes the same textures in the same order.
    std::vector<const Picture*> pictures;
    // A picture drawn twice is noted twice, but takeReading clears its reading, so a second turn
    // would find nothing to wait for.
    std::unordered_set<const Picture*> seen;
    for (const Picture* picture : noted) {
        if (seen.insert(picture).second) pictures.push_back(picture);
    }
    return pictures;
}

// Reading is most of the cost of a scene's first drawing, so it is shared out among the cores. The
// textures are made on this thread, in turn.
void Textures::startReading(const std::vector<const Picture*>& pictures, bool ahead) {
    std::vector<std::shared_ptr<PixelsReading>> batch;
    for (const Picture* picture : pictures) {
        // Already being read, perhaps ahead: takeReading waits for that reading, so the file is
        // not decoded twice.
        if (picture->reading_) continue;
        picture->reading_ = std::make_shared<PixelsReading>(picture->source_);
        batch.push_back(picture->reading_);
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
        // Futures of readings that have ended are cleared out here, so the list stays short when
        // finishReading is seldom called.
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

void Textures::takeReading(const Picture& picture) {
    // Taken off the picture, so that a new reading can start if makeRoom later drops the pixels.
    const std::shared_ptr<PixelsReading> reading = std::exchange(picture.reading_, nullptr);
    // The bitmap is written on another thread, and may be looked at only after this wait.
    reading->ready.wait();
    if (reading->bitmap) {
        makeRoom(reading->bitmap->pixels.size());
        fill(picture, std::move(*reading->bitmap), std::move(reading->coverage));
    } else {
        // Clearing the source makes prepare pass the picture over from now on, so the failure is
        // reported once and not at each painting.
        reportUnreadable(std::exchange(picture.source_, ""));
    }
}

bool Textures::readMissing(const std::function<void()>& painting) {
    const std::vector<const Picture*> pictures = missingIn(painting);
    startReading(pictures, false);
    // Also waits for pictures that were already being read ahead, as those are noted too while
    // they have no texture.
    for (const Picture* picture : pictures) takeReading(*picture);
    return !pictures.empty();
}

void Textures::readAhead(const std::function<void()>& painting) {
    // The decoded pixels stay with each picture's reading until a painting takes them; no texture
    // is made here.
    startReading(missingIn(painting), true);
}

void Textures::prepare(const Picture& picture) {
    // Stamped before any return, so that pictures merely noted, or already in memory, are spared
    // by makeRoom as well.
    picture.lastDrawn_ = paintings_;
    if (picture.pixels_.texture || picture.source_.empty()) return;
    if (missing_) return missing_->push_back(&picture);
    // Paintings read what they lack beforehand, so this is rare enough to do here and now.
    if (!picture.reading_) {
        picture.reading_ = std::make_shared<PixelsReading>(picture.source_);
        picture.reading_->run(graphics_);
    }
    takeReading(picture);
}

void Textures::fill(const Picture& picture, Bitmap bitmap) {
    // Measured before the bitmap is moved away; the byte count below is likewise read first.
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
    // With a budget of 100, 90 in use and 30 wanted, this is 120; dropping an oldest picture of 25
    // leaves 95, and the loop stops.
    std::size_t used = bytes() + wanted;
    for (const PictureRef& picture : pictures) {
        // In painting 10, pictures drawn in 9 or 10 are spared. The list is sorted, so the first
        // one spared ends the search, even if the budget is still exceeded.
        if (used <= budget_ || picture->lastDrawn_ >= paintings_ - 1) return;
        // The picture keeps its size and source, so prepare can have its pixels read again.
        if (!picture->source_.empty()) used -= std::exchange(picture->pixels_, {}).bytes;
    }
}

}  // namespace kettle
