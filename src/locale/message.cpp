#include "locale/message.h"

#include "locale/lookup.h"

namespace locale {

Message& Message::With(std::string name, std::string value) {
    for (Placeholder& p : placeholders_)
        if (p.name == name) {
            p.value = std::move(value);
            return *this;
        }
    placeholders_.push_back({std::move(name), std::move(value)});
    return *this;
}

Message& Message::With(std::string name, std::int64_t value) {
    return With(std::move(name), std::to_string(value));
}

std::string Message::Translate() const {
    if (id_.empty()) return {};
    if (!counted_) return FillPlaceholders(TrPattern(context_, id_, {}, false, 0), placeholders_);
    std::vector<Placeholder> values = placeholders_;
    bool hasCount = false;
    for (const Placeholder& p : values) hasCount = hasCount || p.name == "count";
    if (!hasCount) values.push_back({"count", std::to_string(count_)});
    return FillPlaceholders(TrPattern(context_, id_, plural_, true, count_), values);
}

Message Msg(std::string_view id) {
    Message m;
    m.id_ = std::string(id);
    return m;
}

Message MsgC(std::string_view context, std::string_view id) {
    Message m = Msg(id);
    m.context_ = std::string(context);
    return m;
}

Message MsgN(std::string_view id, std::string_view plural, std::int64_t count) {
    Message m = Msg(id);
    m.plural_ = std::string(plural);
    m.counted_ = true;
    m.count_ = count;
    return m;
}

Message MsgCN(std::string_view context, std::string_view id, std::string_view plural, std::int64_t count) {
    Message m = MsgN(id, plural, count);
    m.context_ = std::string(context);
    return m;
}

std::string FillPlaceholders(std::string_view pattern, const std::vector<Placeholder>& values) {
    if (values.empty() || pattern.find('{') == std::string_view::npos) return std::string(pattern);
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        const size_t open = pattern.find('{', i);
        if (open == std::string_view::npos) break;
        const size_t close = pattern.find('}', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const Placeholder* found = nullptr;
        for (const Placeholder& p : values)
            if (p.name == name) found = &p;
        out.append(pattern.substr(i, open - i));
        if (found) {
            out.append(found->value);
            i = close + 1;
        } else {
            out.push_back('{');
            i = open + 1;
        }
    }
    out.append(pattern.substr(i));
    return out;
}

}  // namespace locale
