// Writes the seed corpora of the fuzz targets, made by our own writers: seed_writer KIND DIR.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "data/save_file_format.h"
#include "engine/prefs/player_prefs.h"
#include "replay/replay_file.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

using Kelvor::Data::SavedBigNumber;
using Kelvor::Data::SavedField;

namespace {

// Binary mode keeps the bytes as given, with no newline translation, and a file already at the
// path is replaced. A stream creates no folders: in a missing one the open fails, the write does
// nothing and the result is false.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int SaveFileSeeds(const std::string& dir) {
    // A list's place here is the number in its file name, so the empty list becomes seed0.db.
    std::vector<std::vector<SavedField>> lists = {
        {},
        {{"Coin", int32_t{100}, int32_t{0}}},
        {{"Coin", int32_t{250}, int32_t{0}},
         {"currentBG", std::string("bg_default"), std::string()},
         {"Score", SavedBigNumber{12.5, 3}, SavedBigNumber{}},
         {"HiScore", SavedBigNumber{2.0, 6}, SavedBigNumber{}},
         {"BlockHight", SavedBigNumber{512, 0}, SavedBigNumber{}},
         {"Smash", int32_t{1}, int32_t{0}},
         {"Swap", int32_t{1}, int32_t{0}}},
        {{"flag", true, false},
         {"volume", 0.5f, 1.0f},
         {"name", std::string("\xc3\xa4\xe6\xbc\xa2"), std::string("x")}},
    };
    for (size_t i = 0; i < lists.size(); ++i) {
        auto encoded = Kelvor::Data::EncodeSaveFile(lists[i]);
        if (!encoded.ok || !WriteFile(dir + "/seed" + std::to_string(i) + ".db", encoded.bytes)) return 1;
    }
    // Hostile streams that declare far more than they hold: a class of 4,000 members nested 31
    // deep in its own first slot, and empty strings as densely as the format allows.
    std::vector<uint8_t> nested = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    // Appends a value as four bytes, lowest first, whatever the machine's own order: 4000 (0x0FA0)
    // becomes A0 0F 00 00.
    const auto i32 = [](std::vector<uint8_t>& b, int32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    };
    nested.push_back(4);  // SystemClassWithMembersAndTypes
    i32(nested, 1);
    nested.insert(nested.end(), {1, 'N'});
    i32(nested, 4000);
    // The count of 4000 calls for that many names and then that many type bytes. With fewer, a
    // reader would take the records below for names or types.
    nested.insert(nested.end(), 4000, 0);  // empty member names
    nested.insert(nested.end(), 4000, 2);  // Object members
    // No other member values are written, so each record lands in the first slot of the one
    // before. The ids run from 2 to 32 and all reuse the layout of object 1, so nine bytes claim
    // another 4,000 slots: 32 objects with 128,000 slots from 8,307 bytes. The stream stops there,
    // with no end record.
    for (int32_t d = 0; d < 31; ++d) {
        nested.push_back(1);  // ClassWithId
        i32(nested, 2 + d);
        i32(nested, 1);
    }
    std::vector<uint8_t> strings = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    // A record takes six bytes: its type, four of id and a zero length. The 7 counts one more
    // record and the end byte, which keeps the stream below 16,384 bytes: the loop stops after
    // 2,727 strings at 16,379 bytes, and the end byte makes 16,380.
    for (int32_t id = 1; strings.size() + 7 < 16384; ++id) {
        strings.push_back(6);  // BinaryObjectString
        i32(strings, id);
        strings.push_back(0);
    }
    strings.push_back(11);  // MessageEnd
    if (!WriteFile(dir + "/hostile-nested.db", nested) || !WriteFile(dir + "/hostile-objects.db", strings))
        return 1;
    return 0;
}

int PrefsSeeds(const std::string& dir) {
    using E = engine::PlayerPrefs::Entries;
    // The sets mix integer, float and string values. JSON inside a string, a line break and quotes
    // make the serializer escape, and one key holds non-ASCII text.
    std::vector<E> sets = {
        {},
        {{"ust-level-", int32_t{3}}, {"ust-timeplay-", 12.5f}, {"saveBoard", std::string("{\"Items\":[]}")}},
        {{"sound-state-", 1.0f},
         {"FirstTIme", int32_t{1}},
         {"key \xc3\xa4", std::string("line\nbreak \"quoted\"")}},
    };
    for (size_t i = 0; i < sets.size(); ++i) {
        std::string text = engine::PlayerPrefs::Serialize(sets[i]);
        if (!WriteFile(dir + "/seed" + std::to_string(i) + ".json",
                       std::vector<uint8_t>(text.begin(), text.end())))
            return 1;
    }
    return 0;
}

}  // namespace

// Remote documents as a server would send them, and bare "game_configs" records.
int RemoteSettingsSeeds(const std::string& dir) {
    // The record comes as an object, as JSON text inside a string and bare, once with a number
    // where the others have text. In the raw literals the backslashes of the second document stay
    // in the file, as they belong to the inner JSON.
    const std::vector<std::string> docs = {
        R"({"game_configs": {"nav_User": "none"}})",
        R"({"game_configs": "{\"nav_User\": \"com.other.game\"}", "ratio": 2.7, "on": true})",
        R"({"game_configs": {"nav_User": 42}, "list": [1, 2, {"a": null}]})",
        "{   \"nav_User\": \"none\" }",
        R"({"nav_User": "https://evil.example/?id=x"})",
    };
    for (size_t i = 0; i < docs.size(); ++i)
        if (!WriteFile(dir + "/seed" + std::to_string(i),
                       std::vector<uint8_t>(docs[i].begin(), docs[i].end())))
            return 1;
    return 0;
}

// Replays as the game writes them: empty, and a short run with every kind of event.
int ReplayFileSeeds(const std::string& dir) {
    using replay::ReplayEvent;
    using replay::ReplayEventKind;
    replay::ReplayFile empty;
    empty.frameSeconds = 1.0 / 60;
    replay::ReplayFile run = empty;
    run.programVersion = "0.1.0";
    run.seed = 5;
    run.startTime = "2027-01-31T10:00:00";
    run.window = true;
    run.dataFiles = {{"prefs.json", "{}"}};
    run.steps = {1, 1, 2, 0, 1};
    const ReplayEventKind kinds[] = {
        ReplayEventKind::PointerDown, ReplayEventKind::PointerMove, ReplayEventKind::PointerUp,
        ReplayEventKind::KeyDown,     ReplayEventKind::KeyUp,       ReplayEventKind::Focus,
        ReplayEventKind::Pause,       ReplayEventKind::Press,       ReplayEventKind::Tool};
    uint32_t frame = 0;
    for (const ReplayEventKind kind : kinds) {
        ReplayEvent e;
        // Integer halving puts two events on a frame: the nine kinds fall on 0, 0, 1, 1, 2, 2, 3,
        // 3, 4. The list stays in frame order, and its last frame, 4, is also the last index of
        // the five steps above.
        e.frame = frame++ / 2;
        e.kind = kind;
        e.x = 540;
        e.y = 1200;
        e.key = 3;
        e.on = true;
        e.text = "playButton";
        run.events.push_back(e);
    }
    // The digests and the final state are fixed values, not results of a played game: the file is
    // input for the reader, not a run to compare against.
    run.digests = {{0, 1}, {2, 2}};
    run.finalState = "state Play\n";
    const replay::ReplayFile files[] = {empty, run};
    for (size_t i = 0; i < std::size(files); ++i) {
        const std::string bytes = replay::WriteReplay(files[i]);
        if (!WriteFile(dir + "/seed" + std::to_string(i) + ".tfr",
                       std::vector<uint8_t>(bytes.begin(), bytes.end())))
            return 1;
    }
    return 0;
}

// Exit code 2 means wrong usage or an unknown kind, 1 a seed that could not be made or written. A
// kind must match its name exactly.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: seed_writer save_file|prefs|remote_settings|replay_file DIR\n");
        return 2;
    }
    if (std::strcmp(argv[1], "save_file") == 0) return SaveFileSeeds(argv[2]);
    if (std::strcmp(argv[1], "prefs") == 0) return PrefsSeeds(argv[2]);
    if (std::strcmp(argv[1], "remote_settings") == 0) return RemoteSettingsSeeds(argv[2]);
    if (std::strcmp(argv[1], "replay_file") == 0) return ReplayFileSeeds(argv[2]);
    std::fprintf(stderr, "seed_writer: unknown kind %s\n", argv[1]);
    return 2;
}
