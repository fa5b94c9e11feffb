#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/display/picture.h"
#include "engine/display/quad.h"
#include "engine/display/unpacking.h"
#include "engine/io/directory.h"

namespace kettle {

// A picture from a file. One that cannot be loaded is reported, keeps its size and draws nothing. One from
// the documents is unpacked beside the game and drawn once it is there; until then it draws nothing too,
// while the view that waits for it shows how it is coming, and takes touches at its size, which is none when
// it was not given.
class Image : public Quad {
public:
    struct Params {
        std::string file;
        std::optional<Vec2> size;  // default: the natural size of the picture, or of the frame
        Vec2 at;
        Vec2 anchor = anchor::kCentre;
        float alpha = 1;
        bool isVisible = true;
        Directory directory = Directory::Resources;  // a picture from the documents ends up there
        // Drawn from exactly the file named, which has that many pixels a unit; otherwise from the fine file
        // on a fine screen, when there is one.
        std::optional<float> exactPixelsPerUnit;
        std::optional<Box> frame;  // the part of a sheet to show, in the pixels of its normal file
        std::optional<Vec2> tile;  // repeats the picture at this size, from the top-left corner
        // Drawn as this picture, made beforehand, rather than from the file, which then names it.
        PictureRef picture;
    };

    Image(Engine& engine, Params params);

    // The path as it was asked for.
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] bool loaded() const { return picture_ != nullptr; }
    // Whether its picture from the documents is still being unpacked.
    [[nodiscard]] bool unpacking() const { return static_cast<bool>(unpacking_); }
    // Calls `done` in the step that its picture from the documents has been unpacked, or has failed to be;
    // never when it is not being unpacked. A view that waits for it puts its own stand-in meanwhile.
    void whenUnpacked(Callback done);

    void showFrame(const Box& frame) { frame_ = frame; }

protected:
    void paintFace(Painter& painter, const Affine& toContent, Painter::Brush brush) const override;

private:
    // The picture as it is drawn at its size, or at the screen's when that is not known yet.
    [[nodiscard]] DocumentPicture documentPicture(const Params& params) const;
    void unpack(DocumentPicture picture, bool sizeGiven);
    void paintTiles(Painter& painter, const Affine& toContent, const Box& uv,
                    const Painter::Brush& brush) const;

    std::string file_;
    Directory directory_;
    std::optional<float> exactPixelsPerUnit_;
    PictureRef picture_;
    std::optional<Box> frame_;
    std::optional<Vec2> tile_;
    Request unpacking_;
    std::vector<Callback> whenUnpacked_;
};

}  // namespace kettle
