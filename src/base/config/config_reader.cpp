/*
 * Reads typed, bounded values out of one parsed JSON object and remembers the first thing found
 * wrong. The constructor parses the text; the getters look a field up through Member, check its
 * type and limits, and report through Fail. Once an error is set Member finds nothing, so later
 * reads give fallbacks or empty lists and a caller can test ok() once, after its last read.
 * LoadConfigText supplies a file's text, and WarnBuiltInConfig logs why the defaults are used
 * instead.
 */
#include "base/config/config_reader.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"

namespace twofold {
namespace {

// Joins "datas[2]" and "reward" to "datas[2].reward"; without a key the name is `where` alone,
// which Item relies on.
std::string FieldName(std::string_view where, const char* key) {
    if (!key || !*key) return std::string(where);
    if (where.empty()) return key;
    return std::string(where) + "." + key;
}

std::string Shown(double d) {
    std::ostringstream out;
    out << std::setprecision(15) << d;
    return out.str();
}

const char* TypeName(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a text";
    if (j.is_array()) return "a list";
    return "an object";
}

}  // namespace

// On a failed parse root_ stays a null value, but root() then answers Empty(), so callers still
// get an object to read from.
ConfigReader::ConfigReader(std::string file, std::string_view text) : file_(std::move(file)) {
    std::optional<json> parsed = engine::JsonUtility::Parse(std::string(text));
    if (!parsed)
        error_ = file_ + ": not JSON";
    else if (!parsed->is_object())
        error_ = file_ + ": not a JSON object";
    else
        root_ = std::move(*parsed);
}

const nlohmann::json& ConfigReader::Empty() {
    static const json empty = json::object();
    return empty;
}

std::string ConfigReader::ItemName(std::string_view where, const char* key, size_t index) {
    return FieldName(where, key) + "[" + std::to_string(index) + "]";
}

bool ConfigReader::Fail(std::string_view where, const char* key, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + FieldName(where, key) + ": " + what;
    return false;
}

const nlohmann::json* ConfigReader::Member(const json& object, const char* key) const {
    if (!ok() || !object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string ConfigReader::Text(const json& object, std::string_view where, const char* key,
                               std::string fallback, size_t maxLength) {
    const json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_string()) {
        Fail(where, key, std::string("is ") + TypeName(*v) + ", not a text");
        return fallback;
    }
    const std::string& text = v->get_ref<const std::string&>();
    // Counts bytes, so a letter outside ASCII uses two or more; exactly maxLength bytes still
    // pass.
    if (text.size() > maxLength) {
        Fail(where, key, "is longer than " + std::to_string(maxLength) + " bytes");
        return fallback;
    }
    return text;
}

int64_t ConfigReader::Integer(const json& object, std::string_view where, const char* key, int64_t fallback,
                              int64_t min, int64_t max) {
    const json* v = Member(object, key);
    if (!v) return fallback;
    // 2.0 is a whole number however it is written; 2^64 or 2.5 is not one in range.
    const bool number = v->is_number();
    const double d = number ? v->get<double>() : 0;
    if (!number || !std::isfinite(d) || d != std::floor(d)) {
        Fail(where, key,
             number ? std::string("is not a whole number")
                    : std::string("is ") + TypeName(*v) + ", not a whole number");
        return fallback;
    }
    // Tested on the double before any cast: 1e300 is refused here, whereas casting it to int64_t
    // would be undefined.
    if (d < static_cast<double>(min) || d > static_cast<double>(max)) {
        Fail(where, key, "is outside " + std::to_string(min) + ".." + std::to_string(max));
        return fallback;
    }
    // A double holds every whole number exactly only up to 2^53, so a value stored as an integer
    // is read directly; 2.0 is cast from d.
    return v->is_number_integer() ? v->get<int64_t>() : static_cast<int64_t>(d);
}

double ConfigReader::Number(const json& object, std::string_view where, const char* key, double fallback,
                            double min, double max) {
    const json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_number()) {
        Fail(where, key, std::string("is ") + TypeName(*v) + ", not a number");
        return fallback;
    }
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        Fail(where, key, "is outside " + Shown(min) + ".." + Shown(max));
        return fallback;
    }
    return d;
}

const nlohmann::json& ConfigReader::List(const json& object, std::string_view where, const char* key,
                                         size_t maxItems, bool required) {
    static const json emptyList = json::array();
    const json* v = Member(object, key);
    if (!v) {
        // After an error Member answers null for fields that exist too, so null means missing only
        // while ok() holds.
        if (required && ok()) Fail(where, key, "is missing");
        return emptyList;
    }
    if (!v->is_array()) {
        Fail(where, key, std::string("is ") + TypeName(*v) + ", not a list");
        return emptyList;
    }
    if (v->size() > maxItems) {
        Fail(where, key,
             "holds " + std::to_string(v->size()) + " items, more than " + std::to_string(maxItems));
        return emptyList;
    }
    return *v;
}

const nlohmann::json& ConfigReader::Item(const json& list, std::string_view where, size_t index) {
    // An index past the end gives an empty object without recording an error.
    if (!ok() || !list.is_array() || index >= list.size()) return Empty();
    const json& item = list[index];
    if (!item.is_object()) {
        Fail(where, nullptr, std::string("is ") + TypeName(item) + ", not an object");
        return Empty();
    }
    return item;
}

std::string LoadConfigText(const std::string& assetDir, const char* file, std::string& error) {
    const std::string path = assetDir + "/config/" + file;
    // `error` is written only on failure, and LoadConfigAsset goes on to parse only when it is
    // empty, so it must be passed in empty.
    std::optional<std::string> text = engine::ReadWholeFile(path, 1u << 20);
    if (!text) {
        error = "cannot read " + path + " (missing, unreadable or larger than 1 MB)";
        return {};
    }
    return std::move(*text);
}

void WarnBuiltInConfig(const char* owner, const std::string& error) {
    engine::Debug::LogWarning(std::string(owner) + ": " + error + "; using the built-in defaults");
}

}  // namespace twofold
