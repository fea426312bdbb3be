#pragma once
// A strict reader of MS-NRBF streams. It builds a Document of what the stream holds and loads
// nothing by name; deciding whether the classes in it are acceptable is the caller's job. It never
// recurses, never allocates more than the remaining input could fill, and turns every malformed,
// truncated or refused input into an error text.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/nrbf/nrbf_document.h"

namespace twofold {

namespace nrbf {

struct ReadLimits {
    size_t maxDepth = 32;          // nested inline objects
    size_t maxObjects = 1u << 20;  // objects in one stream
};

struct ReadResult {
    bool ok = false;
    Document document;
    std::string error;  // with the byte offset at which the stream went wrong
};

ReadResult Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace nrbf

}  // namespace twofold
