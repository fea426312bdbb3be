/*
 * Carries the outcome of a step as a status, a message and a time, so a caller can poll one object
 * until it is done and then read why it ended. The texts and keys are constants, and no mutable
 * state is shared. Each enum has its own numbering, so their values are not interchangeable.
 */
#pragma once
// The shared vocabulary of the game flow: results of asynchronous steps and the fixed texts.
#include <cstdint>
#include <string>

namespace twofold {

struct ProcessResult {
    enum class Status : int32_t { Doing = 0, Success = 1, Error = 2, Cancel = 3 };
    Status status = Status::Doing;  // callers poll until it leaves Doing
    std::string message;
    float time = 0;  // milliseconds, where the step measures it

    ProcessResult() = default;
    ProcessResult(Status s, std::string msg) : status(s), message(std::move(msg)) {}
    // Error and Cancel count as done too, so this alone does not mean the step worked.
    bool IsDone() const { return status != Status::Doing; }
    bool IsSuccess() const { return status == Status::Success; }
};

// 2 is Failed here but Error in ProcessResult::Status, and 3 is Error here but Cancel there, so
// convert by name, not by cast.
enum class Result { None = 0, Success = 1, Failed = 2, Error = 3 };

enum class MessageFlag { None = 0, Normal = 1, Warning = 2, Success = 3, Failed = 4, Error = 5 };

struct TextMessage {
    MessageFlag flag = MessageFlag::None;
    std::string text;
    TextMessage() = default;
    TextMessage(MessageFlag f, std::string t) : flag(f), text(std::move(t)) {}
};

struct StaticMessage {
    // These strings are built during static initialization, so a static initializer in another
    // source file cannot count on them being filled yet.
    static inline const std::string NOTSET = "Not Set";
    static inline const std::string NONE = "None";
    static inline const std::string SUCCESS = "Success";
    static inline const std::string UNLOCK_SUCCESS = "Unlock Success";
    static inline const std::string UNLOCK_GOLD_FAILED = "Not enough gold!";
    static inline const std::string ERROR_GET_GOLD_VALUE = "Cannot read the gold value!";
    static inline const std::string ERROR_TO_LOAD_VIDEO = "Unable to load video!";
    static inline const std::string FAILED_TO_GET_REWARD = "Could not get the reward!";
    static inline const std::string SUCCESS_TO_GET_REWARD = "Reward received!";
    static inline const std::string USE_ITEM = "use Item";
    static inline const std::string DoFreeze = "DoFreezeEvent";

    // "5 days left to unlock!"
    static std::string TimeToUnlock(double value, const std::string& unit);
};

struct StaticKey {
    static inline const std::string GOLD = "Gold";
    static inline const std::string LEVEL = "Current-Level";
    static inline const std::string UNDO = "undo";
    static inline const std::string HINT = "hint";
    static inline const std::string FREEZE = "freeze";
    static inline const std::string MIXER = "mixer";
    static inline const std::string COIN = "coin";
};

}  // namespace twofold
