#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kettle::desktop {

// The bytes of a picture file, in memory or on the disk, read at any place.
class PictureBytes {
public:
    PictureBytes() = default;
    PictureBytes(const PictureBytes&) = delete;
    PictureBytes& operator=(const PictureBytes&) = delete;
    virtual ~PictureBytes() = default;

    [[nodiscard]] virtual std::uint64_t size() const = 0;
    // Copies up to `count` bytes from `offset` on; answers how many there were.
    virtual std::size_t read(std::uint64_t offset, std::uint8_t* into, std::size_t count) const = 0;
};

class BytesInMemory final : public PictureBytes {
public:
    explicit BytesInMemory(std::string_view bytes) : bytes_(bytes) {}
    [[nodiscard]] std::uint64_t size() const override { return bytes_.size(); }
    std::size_t read(std::uint64_t offset, std::uint8_t* into, std::size_t count) const override;

private:
    std::string_view bytes_;
};

// Nothing to read when the file cannot be opened.
class BytesOnDisk final : public PictureBytes {
public:
    explicit BytesOnDisk(const std::string& path);
    ~BytesOnDisk() override;
    [[nodiscard]] bool opened() const { return file_ >= 0; }
    [[nodiscard]] std::uint64_t size() const override { return size_; }
    std::size_t read(std::uint64_t offset, std::uint8_t* into, std::size_t count) const override;

private:
    int file_ = -1;
    std::uint64_t size_ = 0;
};

struct PictureShape {
    enum class Kind { Png, Jpeg } kind;
    std::uint32_t width;
    std::uint32_t height;
};

// What kind of picture the bytes hold and its size in pixels, found by walking the PNG's chunks up to its
// last, or the JPEG's markers up to the end of the image after its last scan. Nothing for other bytes, and
// for a picture cut short, whose last chunk or end marker is missing; what follows the end is no matter.
// Decoding and measuring both go by it, so that what one takes the other does too.
std::optional<PictureShape> walkPicture(const PictureBytes& bytes);

}  // namespace kettle::desktop
