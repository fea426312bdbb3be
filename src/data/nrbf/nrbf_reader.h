#pragma once
// A strict reader of MS-NRBF streams. It builds a Document of what the stream holds and loads
// nothing by name; deciding whether the classes in it are acceptable is the caller's job. It never
// recurses and turns every malformed, truncated or refused input into an error text.
//
// What it allocates is bounded by what the input can hold and by caps far above any save file:
// the member slots of every open object together need at least a byte each of the input still
// unread (a nested object cannot claim the same bytes as its parent), and a stream of more objects,
// values (members and array elements) or declared class members than the limits below is refused.
// At the defaults a hostile stream costs at most some 15 MB besides its own bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/nrbf/nrbf_document.h"

namespace twofold {

namespace nrbf {

struct ReadLimits {
    size_t maxDepth = 32;  // nested inline objects
    // A profile or settings file holds a few dozen objects, some hundred values and a dozen
    // class members. Each object costs some 300 bytes, each value 24, each declared member 130.
    size_t maxObjects = 1u << 14;       // objects in one stream
    size_t maxValues = 1u << 18;        // member slots and array elements, over the stream
    size_t maxClassMembers = 1u << 14;  // members declared by class records, over the stream
};

struct ReadResult {
    bool ok = false;
    Document document;
    std::string error;  // with the byte offset at which the stream went wrong
};

ReadResult Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace nrbf

}  // namespace twofold
