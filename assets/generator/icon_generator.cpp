// Draws the application icon at build time: a scalable SVG and PNGs at the sizes desktops ask for.
// The picture is the one the window shows (src/platform/icon/icon_picture.h).
// Usage: twofold_icon_generator OUT_DIR SIZE... -> OUT_DIR/icon.svg and OUT_DIR/icon-SIZE.png
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/icon/icon_picture.h"

namespace {

using platform::IconRgba;
using platform::IconTile;

// Bitwise CRC-32 in the reflected form PNG requires. The register is inverted on entry and exit,
// so passing an earlier result as `crc` continues that checksum over further bytes.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives an all-ones mask when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// `type` must supply at least four characters. The length field counts the body alone, while the
// CRC covers type and body, hence the joined buffer.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    PutBe32(png, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBe32(png, Crc32(typed.data(), typed.size()));
}

// A PNG whose zlib stream uses stored (uncompressed) blocks: small icons, no library needed.
std::vector<uint8_t> EncodePng(const std::vector<IconRgba>& pixels, int size) {
    // Each row is one filter byte plus four bytes per pixel, so `pixels` must hold size * size
    // entries in row order.
    std::vector<uint8_t> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < size; ++x) {
            const IconRgba& p = pixels[static_cast<size_t>(y * size + x)];
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    // zlib header: deflate with a 32 KB window; the pair read as a big-endian number must be a
    // multiple of 31.
    std::vector<uint8_t> z{0x78, 0x01};
    for (size_t at = 0; at < raw.size() || at == 0;) {
        // A stored block has a 16-bit length, so longer data is split: size 128 gives 128 * 513 =
        // 65664 bytes, written as blocks of 65535 and 129.
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // Length, then its complement, both low byte first, unlike the big-endian PNG fields.
        z.insert(z.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(~n),
                           static_cast<uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
        if (last) break;
    }
    // Adler-32 of the uncompressed rows, not of the block headers; it closes the zlib stream.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(z, (b << 16) | a);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBe32(header, static_cast<uint32_t>(size));
    PutBe32(header, static_cast<uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

std::string Svg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n";
    char line[256];
    // Later tiles paint over earlier ones, so table order matters. Alpha is scaled to 0..1, e.g.
    // 128 becomes 0.502.
    for (const IconTile& t : platform::kIconTiles) {
        std::snprintf(line, sizeof line,
                      "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"rgb(%d,%d,%d)\" "
                      "fill-opacity=\"%.3f\"/>\n",
                      t.left, t.top, t.side, t.side, t.radius, t.colour.r, t.colour.g, t.colour.b,
                      t.colour.a / 255.0);
        svg += line;
    }
    return svg + "</svg>\n";
}

// The folder must already exist, since opening a stream doesn't create it; a failed open also
// makes this return false.
bool Write(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR SIZE...\n", argv[0]);
        return 1;
    }
    const std::string dir = argv[1];
    const std::string svg = Svg();
    if (!Write(dir + "/icon.svg", svg.data(), svg.size())) return 1;
    for (int i = 2; i < argc; ++i) {
        // Text without a leading number yields 0, which the range check rejects. Files written for
        // earlier arguments stay on disk.
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "bad icon size %s\n", argv[i]);
            return 1;
        }
        const std::vector<uint8_t> png = EncodePng(platform::DrawIcon(size), size);
        if (!Write(dir + "/icon-" + std::to_string(size) + ".png", png.data(), png.size())) return 1;
    }
    return 0;
}
