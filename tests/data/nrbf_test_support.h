/*
 * Appends record codes, numbers and strings to one byte vector, with calls chained in stream
 * order. Nothing is checked, so tests can build broken streams as easily as valid ones.
 */
#pragma once
// Helpers for building NRBF byte streams by hand in tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/nrbf/nrbf_format.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace nrbf_test {

struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& rec(nrbf::RecordType t) { return u8(static_cast<uint8_t>(t)); }
    // Copies the host's byte order, which matches the format's little-endian integers only on a
    // little-endian machine.
    Bytes& i32(int32_t v) {
        uint8_t buf[4];
        std::memcpy(buf, &v, 4);
        b.insert(b.end(), buf, buf + 4);
        return *this;
    }
    Bytes& raw(const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. An empty string still writes one zero byte.
    Bytes& str(const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t x = n & 0x7F;
            n >>= 7;
            if (n) x |= 0x80;
            b.push_back(x);
        } while (n);
        return raw(s);
    }
    Bytes& header(int32_t root = 1) {
        return rec(nrbf::RecordType::SerializedStreamHeader).i32(root).i32(-1).i32(1).i32(0);
    }
    Bytes& end() { return rec(nrbf::RecordType::MessageEnd); }
};

}  // namespace nrbf_test
