#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <png.h>

// Picture files as encoders of other kinds write them.
namespace kettle::test {

// Its colour space, and a progression of the library's usual script or of `script` when it has one.
struct JpegKind {
    const char* what;
    J_COLOR_SPACE space;
    bool progressive = false;
    unsigned restartRows = 0;
    std::vector<jpeg_scan_info> script = {};
    bool wholeChroma = false;  // of a colour picture: sampled as finely as its luminance, not half as
    bool arithmetic = false;   // coded so, rather than with Huffman's codes
};

// From `side` × `side` pixels of `components` samples each, row by row.
std::string jpegOf(const JpegKind& kind, const std::vector<std::uint8_t>& samples, int components, int side);
std::string jpegOf(const JpegKind& kind, const std::vector<std::uint8_t>& samples, int components, int width,
                   int height);

// Of a colour type and bit depth, from the samples of each pixel row by row (palette indices for a palette),
// each below 2 to the depth. A transparent colour is the sample of a grey picture or the first three of a
// colour one.
struct PngKind {
    const char* what;
    int colourType;
    int depth;
    std::vector<png_color> palette = {};
    std::vector<png_byte> paletteAlphas = {};
    std::vector<std::uint16_t> transparent = {};
    std::string compressedText = {};  // a comment, compressed, before the data
    double gamma = 0;                 // of the file's samples, when it tells one
};
std::string pngOf(const PngKind& kind, bool interlaced, int width, int height,
                  const std::vector<std::uint16_t>& samples);
int channelsOf(const PngKind& kind);

// The four bytes of a PNG's number, the highest first.
std::string bigEndian(std::uint32_t value);
// The columns and rows of each of the seven passes of an interlaced picture `side` pixels square; a small one
// has passes without any.
std::array<std::pair<std::size_t, std::size_t>, 7> interlacedPasses(int side);
// A chunk of a PNG, with its length before and its checksum after.
std::string pngChunk(std::string_view type, std::string_view data);
// The same PNG with the chunk after its header.
std::string withChunk(const std::string& png, const std::string& chunk);
// A zlib stream of the parts, each given as often as it says. One that is not `finished` lacks its last
// block and its checksum, as if the encoder had only flushed.
std::string zlibOf(const std::vector<std::pair<std::string, std::size_t>>& parts, bool finished = true);
// A PNG of a colour type and depth around that stream of its image data, in chunks of `chunkBytes` each.
std::string pngOfStream(const PngKind& kind, bool interlaced, int width, int height, std::string_view stream,
                        std::size_t chunkBytes);

// Legitimate pictures that take most of a second or more to decode in full on a machine with nothing else to
// do, within every bound, and more on a busy one: a JPEG of inks 4096 pixels a side, progressive in 55 scans
// of every precision, and a PNG as large of 16-bit colour with alpha, interlaced. Made once a run.
const std::string& slowJpeg();
const std::string& slowPng();

// The legitimate pictures of under a megabyte that take the longest to decode that we know how to make: a
// PNG of 16-bit colour with alpha, interlaced, with a gamma, and a JPEG of inks in the most scans that a
// picture is taken with. Each is 4096 pixels a side.
const std::string& slowestPngUnderAMegabyte();
const std::string& slowestJpegUnderAMegabyte();
// A progressive colour JPEG 4096 pixels a side, of about 200 KB: what a large photograph costs in memory.
const std::string& largeProgressiveGradient();

// How long a decoding of one of them may go on at the most after it is told to stop, given how long one in
// full takes now: 200 ms, or on a machine so busy that a third of that is longer, that third. A decoding that
// ran on to its end would take two thirds of it at the least.
inline std::chrono::steady_clock::duration stopBound(std::chrono::steady_clock::duration whole) {
    return std::max<std::chrono::steady_clock::duration>(std::chrono::milliseconds(200), whole / 3);
}

}  // namespace kettle::test
