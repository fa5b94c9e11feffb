#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "desktop/graphics/picture_readers.h"

// The JPEG library's headers want the standard input and output declared first, and its settings (which the
// first brings) before its messages, some of which depend on them.
#include <jpeglib.h>
// Not sorted with the one above.
#include <jerror.h>

namespace kettle::desktop {
namespace {

// More scans than any encoder makes: the usual scripts make ten for a colour picture and six a component for
// others, of which a frame has ten at the most. Each scan of a large picture costs tens of milliseconds, so a
// file of a few kilobytes that repeats one could otherwise take minutes.
constexpr int kMostJpegScans = 64;

// The JPEG library reports a failure by a jump back to where the decoding began, past the frames of its own
// code, so nothing between the two has anything to destroy.
struct JpegDecoding {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf failed;
    const std::stop_token* stop;
};

[[noreturn]] void failJpeg(j_common_ptr info) {
    std::longjmp(static_cast<JpegDecoding*>(info->client_data)->failed, 1);
}

// The library makes up what damaged data lack, greys it out and only warns of it; those warnings fail the
// decoding. The others are of things that the picture can do without, such as an unknown revision of its
// header.
void noteJpegWarning(j_common_ptr info, int level) {
    if (level >= 0) return;  // a trace
    switch (info->err->msg_code) {
        case JWRN_ARITH_BAD_CODE:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_JPEG_EOF:
        case JWRN_MUST_RESYNC:
        case JWRN_NOT_SEQUENTIAL: failJpeg(info);
        default: return;
    }
}

// The library calls it for every row of blocks that it takes in, scan by scan, and for every row that it
// gives out.
void watchJpegProgress(j_common_ptr common) {
    const auto* decoding = static_cast<const JpegDecoding*>(common->client_data);
    if (decoding->stop->stop_requested() || decoding->info.input_scan_number > kMostJpegScans)
        failJpeg(common);
}

// Of Adobe's kind, whose inks are stored the other way round, or of the plain kind.
void inkToLight(std::uint8_t* row, std::size_t bytes, bool inverted) {
    for (std::uint8_t* pixel = row; pixel != row + bytes; pixel += 4) {
        const int black = inverted ? pixel[3] : 255 - pixel[3];
        for (int i = 0; i < 3; ++i) {
            const int ink = inverted ? pixel[i] : 255 - pixel[i];
            pixel[i] = static_cast<std::uint8_t>((ink * black + 127) / 255);
        }
        pixel[3] = 255;
    }
}

// Of the pictures that the file can be decoded to, n/8 of its size for n up to 8, the smallest whose longest
// side is still at least `longestSide`; whole when that is 0 or the picture is no larger.
void scaleFor(jpeg_decompress_struct& info, int longestSide) {
    constexpr unsigned kWhole = 8;
    const auto longest = [&] { return static_cast<int>(std::max(info.output_width, info.output_height)); };
    info.scale_denom = kWhole;
    info.scale_num = kWhole;
    jpeg_calc_output_dimensions(&info);
    if (longestSide <= 0 || longest() <= longestSide) return;
    for (unsigned eighths = 1; eighths < kWhole; ++eighths) {
        info.scale_num = eighths;
        jpeg_calc_output_dimensions(&info);
        if (longest() >= longestSide) return;
    }
    info.scale_num = kWhole;
    jpeg_calc_output_dimensions(&info);
}

// Whether the library can give the picture out as RGBA or inks at that scale: it knows no other colour
// spaces, and upsamples a component only by whole numbers. It would otherwise find out only as it starts
// decoding, after it has taken in every scan of a progressive picture.
bool convertible(const jpeg_decompress_struct& info) {
    switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_YCbCr:
        case JCS_RGB:
        case JCS_CMYK:
        case JCS_YCCK: break;
        default: return false;
    }
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info& component = info.comp_info[i];
        const int across = component.h_samp_factor * component.DCT_scaled_size / info.min_DCT_scaled_size;
        const int down = component.v_samp_factor * component.DCT_scaled_size / info.min_DCT_scaled_size;
        if (info.max_h_samp_factor % across != 0 || info.max_v_samp_factor % down != 0) return false;
    }
    return true;
}

// Up to the header of the first scan, with the colours it will give out and the scale it will be decoded
// to. A failure jumps back to the caller's `setjmp`.
void startJpeg(JpegDecoding& decoding, std::string_view content, const std::stop_token& stop,
               int longestSide) {
    jpeg_decompress_struct& info = decoding.info;
    info.err = jpeg_std_error(&decoding.errors);
    decoding.errors.error_exit = failJpeg;
    decoding.errors.emit_message = noteJpegWarning;
    decoding.progress.progress_monitor = watchJpegProgress;
    decoding.stop = &stop;
    info.client_data = &decoding;
    jpeg_create_decompress(&info);
    info.progress = &decoding.progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(content.data()), content.size());
    jpeg_read_header(&info, TRUE);
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
    scaleFor(info, longestSide);
    if (!convertible(info)) failJpeg(reinterpret_cast<j_common_ptr>(&info));
}

std::size_t roundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

// What the library holds at its most, after its header, as it lays its buffers out: for a picture of
// several scans (any progressive one, or one whose first scan has not every component) the coefficients of
// every block of the whole picture, as each component's sampling pads its blocks; and for every picture a
// few rows of samples a component, to decode a row of blocks into with one above and below for smooth
// upsampling, and to upsample them into. Its tables and the like are within `kDecoderBytes`.
std::size_t libraryBytes(const jpeg_decompress_struct& info) {
    constexpr std::size_t kRowAlignment = 32;  // of the library's rows of samples
    const bool wholePicture = info.progressive_mode != 0 || info.comps_in_scan < info.num_components;
    const auto smallest = static_cast<std::size_t>(info.min_DCT_scaled_size);
    const std::size_t upsampled =
        roundUp(roundUp(info.output_width, static_cast<std::size_t>(info.max_h_samp_factor)), kRowAlignment) *
        static_cast<std::size_t>(info.max_v_samp_factor);
    std::size_t bytes = 0;
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info& component = info.comp_info[i];
        const auto across = static_cast<std::size_t>(component.width_in_blocks);
        const auto down = static_cast<std::size_t>(component.height_in_blocks);
        const auto h = static_cast<std::size_t>(component.h_samp_factor);
        const auto v = static_cast<std::size_t>(component.v_samp_factor);
        const auto scaled = static_cast<std::size_t>(component.DCT_scaled_size);
        if (wholePicture) bytes += roundUp(across, h) * roundUp(down, v) * sizeof(JBLOCK);
        const std::size_t groupRows = v * scaled / smallest;
        bytes += roundUp(across * scaled, kRowAlignment) * groupRows * (smallest + 2) + upsampled;
    }
    return bytes;
}

}  // namespace

std::optional<PictureHeader> readJpegHeader(std::string_view content, int longestSide) {
    const std::stop_token never;
    JpegDecoding decoding{};
    if (setjmp(decoding.failed) != 0) {
        jpeg_destroy_decompress(&decoding.info);
        return std::nullopt;
    }
    startJpeg(decoding, content, never, longestSide);
    const jpeg_decompress_struct& info = decoding.info;
    const PictureHeader header{.width = static_cast<int>(info.image_width),
                               .height = static_cast<int>(info.image_height),
                               .decodingBytes = kChannels * info.output_width * info.output_height +
                                                libraryBytes(info) + kDecoderBytes};
    jpeg_destroy_decompress(&decoding.info);
    return header;
}

// In any colour space that the file has.
bool readJpeg(std::string_view content, const std::stop_token& stop, int longestSide, Bitmap& bitmap) {
    JpegDecoding decoding{};
    jpeg_decompress_struct& info = decoding.info;
    if (setjmp(decoding.failed) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    startJpeg(decoding, content, stop, longestSide);
    const bool inks = info.out_color_space == JCS_CMYK;
    jpeg_start_decompress(&info);
    bool made = false;
    if (fitsTexture(info.output_width, info.output_height)) {
        try {
            bitmap = blankBitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
            made = true;
        } catch (...) {
            // no memory for its pixels
        }
    }
    if (!made) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool inverted = info.saw_Adobe_marker != 0;
    const std::size_t stride = kChannels * info.output_width;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bitmap.pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
        if (inks) inkToLight(row, stride, inverted);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace kettle::desktop
