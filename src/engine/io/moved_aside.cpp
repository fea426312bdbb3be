/*
 * Keeps one mutex-guarded, process-wide list of original and kept paths, in the order they were
 * noted.
 */
#include "engine/io/moved_aside.h"

#include <mutex>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<MovedAsideFile> files;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void NoteMovedAside(const std::string& original, const std::string& kept) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.files.push_back({original, kept});
}

std::vector<MovedAsideFile> MovedAsideFiles() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The copy is made while the mutex is held, so later notes do not touch the caller's list.
    return r.files;
}

void ForgetMovedAside() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.files.clear();
}

}  // namespace engine
