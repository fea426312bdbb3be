#pragma once
// The files this run moved aside because they could not be read, so that the game can tell the
// player once, at start-up, where their damaged progress was kept.
#include <string>
#include <vector>

namespace engine {

struct MovedAsideFile {
    std::string original;  // the path that failed to load
    std::string kept;      // where it is now
};

void NoteMovedAside(const std::string& original, const std::string& kept);
// Every file moved aside since the start (or the last ForgetMovedAside), oldest first.
std::vector<MovedAsideFile> MovedAsideFiles();
void ForgetMovedAside();

}  // namespace engine
