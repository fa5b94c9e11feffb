#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/picture.h"
#include "engine/display/stored_pictures.h"
#include "engine/display/unpacking.h"
#include "engine/io/directory.h"
#include "engine/io/http.h"

namespace kettle {

class Engine;
class Graphics;

// How many pixels a unit a fine picture has.
inline constexpr float kFinePixelsPerUnit = 2;

// Loads each picture once and lets it go with its last user. On a fine screen the file with the image suffix
// before its extension is taken when there is one, unless the caller names exactly the file to take.
class Textures {
public:
    // Beyond `budget` bytes, the pixels that have gone undrawn the longest make way for new ones.
    // `screenSide` is the longest side of the screen, in pixels.
    Textures(Engine& engine, Graphics& graphics, std::string imageSuffix, std::size_t budget, int screenSide);
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;
    // Waits for the pictures that are being read.
    ~Textures();

    // A picture that ships with the app; one that cannot be loaded is reported and gives null. With
    // `exactPixelsPerUnit` the picture is exactly that file.
    PictureRef load(const std::string& file, std::optional<float> exactPixelsPerUnit = std::nullopt);
    // The pixels of one that ships with the app, for those who look at them; reported likewise.
    std::optional<Bitmap> decode(const std::string& file);
    // A picture that is not shared.
    PictureRef make(Bitmap bitmap, float pixelsPerUnit);
    // The name of the file that is drawn for that one.
    [[nodiscard]] std::string drawnFile(const std::string& file, Directory directory) const;

    // Whether each of these pictures in the documents directory, as it would be drawn, can be drawn: the
    // file is decoded whole, as for the screen, the first ones first. All of it goes on beside the game, and
    // the answer comes in a later step, through the owner: for each, the file that it would be drawn from,
    // when that can be drawn; none at all when the look could not be made, which is reported. `fine` says
    // whether the fine file is looked for, as it is unless the file is named exactly.
    Request checkDrawable(
        Owner& owner, std::vector<std::string> files, FineFile fine,
        std::function<void(std::optional<std::vector<std::optional<std::string>>> drawn)> done);
    // The picture from the documents that has been unpacked for that and is still in use, if there is one.
    [[nodiscard]] PictureRef unpacked(const DocumentPicture& picture) const;
    // Unpacks these pictures from the documents beside the game, so that drawing them costs this thread no
    // more than making their textures, which it does as the answer comes. Each has no more pixels across or
    // down than it is drawn with, nor than the screen has, and keeps its size in content units: the texture
    // of a large photograph would hold the game's thread too long, and hold memory for pixels that no one
    // sees. The answer comes in a later step, through the owner, for each the picture, which `unpacked` then
    // gives, or null when it cannot be unpacked, which is reported; none at all when the work could not be
    // done, which is reported too. It stops soon after nobody waits for it, as all work beside the game does.
    Request unpack(Owner& owner, std::vector<DocumentPicture> pictures,
                   std::function<void(std::optional<std::vector<PictureRef>> unpacked)> done);
    // Fetches a picture into the documents directory, for the picture that is shown as `shownAs`, or as
    // exactly that file when there is none. Its file appears only when the picture can be drawn, which is
    // found out on another thread; otherwise the answer is an error, and refused. So is the answer when
    // `shownAs` then still leads to another file: a download that cannot change what is drawn has failed,
    // though its file stays.
    Request download(Owner& owner, Http::Download download, std::optional<std::string> shownAs,
                     Http::Done done);

    // Call before the screen is painted: what one painting uses stays in memory together.
    void beginPainting() { ++paintings_; }
    // Runs a painting that only notes which pictures lack their pixels, then reads all of those side by
    // side. Answers whether there were any.
    bool readMissing(const std::function<void()>& painting);
    // Likewise, but reads them in the background, for a painting still to come; here and now when no
    // thread can be had for them.
    void readAhead(const std::function<void()>& painting);
    // Waits for the pictures that are being read ahead, so that what is in memory no longer depends on time.
    void finishReading();

    [[nodiscard]] int count() const { return static_cast<int>(living().size()); }
    // Of the pixels in memory.
    [[nodiscard]] std::size_t bytes() const;

private:
    friend class Picture;

    struct Source {
        std::string name;
        std::string path;
        float pixelsPerUnit;
    };

    [[nodiscard]] Source sourceOf(const std::string& file, Directory directory,
                                  std::optional<float> exactPixelsPerUnit) const;
    [[nodiscard]] std::string keyOf(const DocumentPicture& picture) const;
    [[nodiscard]] int longestSideOf(const DocumentPicture& picture) const;
    PictureRef open(const std::string& file, std::optional<float> exactPixelsPerUnit);
    // Its texture is made now, as that of a picture read for a painting is.
    PictureRef textureOf(const DocumentPicture& asked, float pixelsPerUnit,
                         std::optional<UnpackedPicture> unpacked);
    void share(const std::string& key, const PictureRef& picture);
    PictureRef track(Vec2 size, std::string source);
    [[nodiscard]] std::vector<PictureRef> living() const;
    void reportUnreadable(const std::string& file) const;

    std::vector<const Picture*> missingIn(const std::function<void()>& painting);
    // Ahead, on the workers' threads; otherwise on this one and those of the workers that are free.
    void startReading(const std::vector<const Picture*>& pictures, bool ahead);
    void takeReading(const Picture& picture);
    void prepare(const Picture& picture);
    void fill(const Picture& picture, Bitmap bitmap);
    void fill(const Picture& picture, Bitmap bitmap, Coverage coverage);
    void makeRoom(std::size_t wanted);

    Engine& engine_;
    Graphics& graphics_;
    std::string imageSuffix_;
    std::shared_ptr<StoredPictures> stored_;  // shared with the checks under way
    std::size_t budget_;
    int screenSide_;
    std::map<std::string, std::weak_ptr<const Picture>> shared_;
    std::vector<std::weak_ptr<const Picture>> all_;
    std::int64_t paintings_ = 0;
    std::optional<std::vector<const Picture*>> missing_;  // while a painting notes them
    std::vector<std::shared_future<void>> readingAhead_;
};

}  // namespace kettle
