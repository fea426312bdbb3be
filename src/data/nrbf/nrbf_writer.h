#pragma once
// Writes a Document as an MS-NRBF stream laid out the way .NET's BinaryFormatter lays it out: the
// root first, referenced objects after it in the order they were met, strings and value types
// inline, one metadata record per class and ClassWithId for its later instances.
#include <cstdint>
#include <string>
#include <vector>

#include "data/nrbf/nrbf_document.h"

namespace twofold {

namespace nrbf {

struct WriteResult {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;
};

WriteResult Write(const Document& document);

}  // namespace nrbf

}  // namespace twofold
