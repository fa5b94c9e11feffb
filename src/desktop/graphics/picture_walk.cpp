#include "desktop/graphics/picture_walk.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kettle::desktop {
namespace {

using Shape = PictureShape;

std::uint32_t bigEndian(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8U | bytes[i];
    return value;
}

// The last chunk has nothing in it, so its checksum is always the same: a file cut within it, and padded to
// its length as a download cut off may leave it, does not end with that.
bool endsWhole(const PictureBytes& bytes, std::uint64_t end, std::uint32_t length) {
    constexpr std::array<std::uint8_t, 4> kEndChecksum{0xAE, 0x42, 0x60, 0x82};
    std::array<std::uint8_t, 4> checksum{};
    return length == 0 &&
           bytes.read(end - checksum.size(), checksum.data(), checksum.size()) == checksum.size() &&
           checksum == kEndChecksum;
}

// The chunks: length, type, data and checksum, from the header's to the last.
std::optional<Shape> walkPng(const PictureBytes& bytes) {
    constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::uint32_t kLongestChunk = 0x7FFFFFFF;
    constexpr std::uint64_t kFraming = 12;
    constexpr std::size_t kHeaderRead = 24;  // signature, the header chunk's framing, width and height

    std::array<std::uint8_t, kHeaderRead> start{};
    if (bytes.read(0, start.data(), start.size()) != start.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), start.begin()) ||
        std::memcmp(&start[12], "IHDR", 4) != 0)
        return std::nullopt;
    const Shape shape{Shape::Kind::Png, bigEndian(&start[16], 4), bigEndian(&start[20], 4)};

    for (std::uint64_t at = kSignature.size();;) {
        std::array<std::uint8_t, 8> framing{};
        if (bytes.read(at, framing.data(), framing.size()) != framing.size()) return std::nullopt;
        const std::uint32_t length = bigEndian(framing.data(), 4);
        if (length > kLongestChunk) return std::nullopt;
        at += kFraming + length;
        if (at > bytes.size()) return std::nullopt;
        if (std::memcmp(&framing[4], "IEND", 4) == 0)
            return endsWhole(bytes, at, length) ? std::optional(shape) : std::nullopt;
    }
}

// Reads on through the bytes a block at a time; -1 past their end.
class Reader {
public:
    explicit Reader(const PictureBytes& bytes) : bytes_(bytes) {}

    int next() {
        if (at_ == filled_) {
            start_ += filled_;
            at_ = 0;
            filled_ = bytes_.read(start_, block_.data(), block_.size());
            if (filled_ == 0) return -1;
        }
        return block_[at_++];
    }

    int bigEndian16() {
        const int high = next();
        const int low = next();
        return high < 0 || low < 0 ? -1 : high << 8 | low;
    }

    // False when that runs past the end.
    bool skip(std::uint64_t count) {
        const std::uint64_t left = filled_ - at_;
        if (count <= left) {
            at_ += count;
            return true;
        }
        start_ += filled_;
        start_ += count - left;
        at_ = filled_ = 0;
        return start_ <= bytes_.size();
    }

private:
    static constexpr std::size_t kBlock = 64 * 1024;

    const PictureBytes& bytes_;
    std::array<std::uint8_t, kBlock> block_{};
    std::uint64_t start_ = 0;  // of the block
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
};

constexpr int kMarker = 0xFF;
constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;

// The markers that stand alone, with no length: the restarts within a scan, and the temporary one.
bool standsAlone(int marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// The frame's header, of any of the coding processes; not the tables that share its range.
bool startsFrame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// After a scan's header comes its coded data, up to the first marker that is no restart. Within it a byte
// 0xFF is followed by 0, and an encoder may put any number of fill bytes 0xFF before a marker.
int markerAfterScan(Reader& reader) {
    for (int byte = reader.next(); byte >= 0; byte = reader.next()) {
        if (byte != kMarker) continue;
        int marker = reader.next();
        while (marker == kMarker) marker = reader.next();
        if (marker != 0 && !standsAlone(marker)) return marker;
    }
    return -1;
}

int nextMarker(Reader& reader) {
    if (reader.next() != kMarker) return -1;
    int marker = reader.next();
    while (marker == kMarker) marker = reader.next();
    return marker;
}

std::optional<Shape> walkJpeg(const PictureBytes& bytes) {
    Reader reader(bytes);
    if (reader.next() != kMarker || reader.next() != kStartOfImage) return std::nullopt;
    std::optional<Shape> shape;
    bool scanned = false;
    for (int marker = nextMarker(reader); marker >= 0;) {
        if (marker == kEndOfImage) return scanned ? shape : std::nullopt;
        if (standsAlone(marker)) {
            marker = nextMarker(reader);
            continue;
        }
        const int length = reader.bigEndian16();
        if (length < 2) return std::nullopt;
        int read = 2;
        if (startsFrame(marker) && length >= 7) {
            reader.next();  // the precision
            const int height = reader.bigEndian16();
            const int width = reader.bigEndian16();
            if (height < 0 || width < 0) return std::nullopt;
            if (!shape) {
                shape = Shape{Shape::Kind::Jpeg, static_cast<std::uint32_t>(width),
                              static_cast<std::uint32_t>(height)};
            }
            read += 5;
        }
        if (!reader.skip(static_cast<std::uint64_t>(length - read))) return std::nullopt;
        if (marker == kStartOfScan) {
            scanned = true;
            marker = markerAfterScan(reader);
        } else {
            marker = nextMarker(reader);
        }
    }
    return std::nullopt;
}

}  // namespace

std::size_t BytesInMemory::read(std::uint64_t offset, std::uint8_t* into, std::size_t count) const {
    if (offset >= bytes_.size()) return 0;
    const std::size_t copied = std::min<std::uint64_t>(count, bytes_.size() - offset);
    std::memcpy(into, bytes_.data() + offset, copied);
    return copied;
}

BytesOnDisk::BytesOnDisk(const std::string& path) : file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat status {};
    if (file_ >= 0 && ::fstat(file_, &status) == 0 && S_ISREG(status.st_mode)) {
        size_ = static_cast<std::uint64_t>(status.st_size);
    } else if (file_ >= 0) {
        ::close(std::exchange(file_, -1));
    }
}

BytesOnDisk::~BytesOnDisk() {
    if (file_ >= 0) ::close(file_);
}

std::size_t BytesOnDisk::read(std::uint64_t offset, std::uint8_t* into, std::size_t count) const {
    std::size_t done = 0;
    while (file_ >= 0 && done < count) {
        const ssize_t got = ::pread(file_, into + done, count - done, static_cast<off_t>(offset + done));
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::optional<PictureShape> walkPicture(const PictureBytes& bytes) {
    if (auto png = walkPng(bytes)) return png;
    return walkJpeg(bytes);
}

}  // namespace kettle::desktop
