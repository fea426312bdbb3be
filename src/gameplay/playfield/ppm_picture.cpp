#include "gameplay/playfield/ppm_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/io/atomic_file.h"

namespace twofold {

namespace {

constexpr size_t kMaxPictureBytes = 16u << 20;
constexpr int kMaxPictureSide = 4096;
// The generator's headers are a few bytes; a longer one is refused whether or not it is whole.
constexpr size_t kMaxHeaderBytes = 256;

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f';
}

// The next whitespace-separated word of `text` from `pos` on (empty at the end).
std::string_view NextWord(std::string_view text, size_t& pos) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    const size_t from = pos;
    while (pos < text.size() && !IsSpace(text[pos])) ++pos;
    return text.substr(from, pos - from);
}

bool ParseInt(std::string_view word, int& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

struct Header {
    int width = 0, height = 0;
    size_t pixels = 0;  // where the pixels start
};

// The header at the start of `file` (the file, or at least its first kMaxHeaderBytes bytes) and
// the file's whole length: nothing unless the header is whole and the file holds every pixel.
std::optional<Header> ParseHeader(std::string_view file, uint64_t fileBytes) {
    const std::string_view text = file.substr(0, kMaxHeaderBytes);
    size_t pos = 0;
    int w = 0, h = 0, max = 0;
    if (NextWord(text, pos) != "P6" || !ParseInt(NextWord(text, pos), w) ||
        !ParseInt(NextWord(text, pos), h) || !ParseInt(NextWord(text, pos), max) || max != 255)
        return std::nullopt;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return std::nullopt;
    // The one whitespace before the pixels ends the header; without it the last word may be cut.
    if (pos >= text.size()) return std::nullopt;
    const uint64_t pixels = pos + 1;
    const uint64_t size = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 3;
    if (fileBytes > kMaxPictureBytes || fileBytes < pixels || fileBytes - pixels < size) return std::nullopt;
    return Header{w, h, static_cast<size_t>(pixels)};
}

// Bilinear weights are whole numbers of 1/4096: the products of two stay within 32 bits.
constexpr int kFractionBits = 12;
constexpr uint32_t kOne = 1u << kFractionBits;
constexpr uint32_t kHalfOfOneSquared = 1u << (2 * kFractionBits - 1);

// Where output position i of `size` falls between two of the `source` pixels along one side: the
// two pixels and the second one's weight.
struct Tap {
    size_t first = 0, second = 0;
    uint32_t weight = 0;
};

std::vector<Tap> Taps(int size, int source) {
    std::vector<Tap> taps(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        const float s = std::clamp(
            (static_cast<float>(i) + 0.5f) * static_cast<float>(source) / static_cast<float>(size) - 0.5f,
            0.0f, static_cast<float>(source - 1));
        const int first = static_cast<int>(s), second = std::min(first + 1, source - 1);
        taps[static_cast<size_t>(i)] = {
            static_cast<size_t>(first), static_cast<size_t>(second),
            static_cast<uint32_t>(std::lround((s - static_cast<float>(first)) * static_cast<float>(kOne)))};
    }
    return taps;
}

// Opens `path` into `in` and checks its header against the file's length; the stream is left
// somewhere after the header.
std::optional<Header> OpenAndParse(const std::string& path, std::ifstream& in) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const uint64_t fileBytes = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    in.open(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(kMaxHeaderBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    in.clear();  // a file shorter than kMaxHeaderBytes ends the first read
    return ParseHeader(head, fileBytes);
}

}  // namespace

std::optional<PpmSize> ReadPpmSize(const std::string& path) {
    std::ifstream in;
    const std::optional<Header> header = OpenAndParse(path, in);
    if (!header) return std::nullopt;
    return PpmSize{header->width, header->height};
}

std::optional<PpmPicture> ReadPpm(const std::string& path) {
    auto bytes = engine::ReadWholeFile(path, kMaxPictureBytes);
    if (!bytes) return std::nullopt;
    const std::optional<Header> header = ParseHeader(*bytes, bytes->size());
    if (!header) return std::nullopt;
    return PpmPicture{header->width, header->height, std::move(*bytes), header->pixels};
}

namespace {

// Paints from the source rows `rowAt` gives (RGB, nullptr when it cannot): false if one was
// missing. Rows are asked for in increasing order, so a file can be read as it goes.
template <typename RowAt>
bool PaintScaledRows(int sourceWidth, int sourceHeight, RowAt rowAt, int width, int height, uint32_t* out) {
    if (width <= 0 || height <= 0) return true;
    // Painted before the first frame: the sample positions are worked out once per column and
    // row, each source row is blended across once for all the output rows that use it, and every
    // pixel is whole-number arithmetic.
    std::vector<Tap> columns = Taps(width, sourceWidth);
    for (Tap& c : columns) c.first *= 3, c.second *= 3;
    const std::vector<Tap> rows = Taps(height, sourceHeight);
    const size_t across = static_cast<size_t>(width) * 3;
    // Source rows blended across to the output's columns, in 1/4096 of a level.
    std::vector<uint32_t> upper(across), lower(across);
    size_t upperRow = SIZE_MAX, lowerRow = SIZE_MAX;
    auto blendAcross = [&](size_t row, std::vector<uint32_t>& into) {
        const uint8_t* src = rowAt(row);
        if (!src) return false;
        uint32_t* dst = into.data();
        for (const Tap& c : columns) {
            const uint32_t wx1 = c.weight, wx0 = kOne - wx1;
            for (size_t k = 0; k < 3; ++k) *dst++ = src[c.first + k] * wx0 + src[c.second + k] * wx1;
        }
        return true;
    };
    for (const Tap& row : rows) {
        if (row.first != upperRow) {
            if (row.first == lowerRow) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                if (!blendAcross(row.first, upper)) return false;
                upperRow = row.first;
            }
        }
        if (row.second != lowerRow) {
            if (!blendAcross(row.second, lower)) return false;
            lowerRow = row.second;
        }
        const uint32_t wy1 = row.weight, wy0 = kOne - wy1;
        const uint32_t* t = upper.data();
        const uint32_t* b = lower.data();
        for (int x = 0; x < width; ++x, t += 3, b += 3) {
            uint32_t packed = 0xFF000000u;
            for (size_t k = 0; k < 3; ++k)
                packed |= ((t[k] * wy0 + b[k] * wy1 + kHalfOfOneSquared) >> (2 * kFractionBits))
                          << (16 - 8 * k);
            *out++ = packed;
        }
    }
    return true;
}

}  // namespace

void PaintScaled(const PpmPicture& picture, int width, int height, uint32_t* out) {
    const auto* pixels = reinterpret_cast<const uint8_t*>(picture.bytes.data() + picture.pixels);
    const size_t stride = static_cast<size_t>(picture.width) * 3;
    PaintScaledRows(
        picture.width, picture.height, [&](size_t row) { return pixels + row * stride; }, width, height, out);
}

bool PaintScaledFile(const std::string& path, int width, int height, uint32_t* out) {
    std::ifstream in;
    const std::optional<Header> header = OpenAndParse(path, in);
    if (!header) return false;
    const size_t stride = static_cast<size_t>(header->width) * 3;
    // One source row at a time: the file is never held whole beside the painted picture.
    std::vector<uint8_t> line(stride);
    in.seekg(static_cast<std::streamoff>(header->pixels));
    size_t next = 0;  // the row the stream stands at
    auto rowAt = [&](size_t row) -> const uint8_t* {
        if (row != next) in.seekg(static_cast<std::streamoff>(header->pixels + row * stride));
        in.read(reinterpret_cast<char*>(line.data()), static_cast<std::streamsize>(stride));
        if (!in || static_cast<size_t>(in.gcount()) != stride) return nullptr;
        next = row + 1;
        return line.data();
    };
    return PaintScaledRows(header->width, header->height, rowAt, width, height, out);
}

}  // namespace twofold
