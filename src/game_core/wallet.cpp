/*
 * Holds the rules for spending and earning coins and boosters on a player profile. The wallet
 * keeps no balance of its own: each call reads the count from the profile, and Spend, Earn,
 * UseOrBuyBooster and AddBoosters all write through Change, which refuses a result below zero or
 * above the 32-bit range before anything is stored. A missing profile reads as zero and turns a
 * change into a refusal.
 */
#include "game_core/wallet.h"

#include <fmt/format.h>

#include <limits>

#include "data/data_manager.h"
#include "data/player_statistics.h"
#include "engine/log/log.h"
#include "locale/message.h"

namespace twofold {

namespace {

// One slot shared by all wallets, created at first use, so it can be set before any wallet exists.
std::function<void()>& GainSound() {
    static std::function<void()> play;
    return play;
}

}  // namespace

// Every kind other than Smash maps to the swap field, so a new kind needs its own branch here and
// in BoosterKindOf.
const std::string& BoosterFieldId(BoosterKind kind) {
    return kind == BoosterKind::Smash ? PlayerStatisticsIds::SMASH : PlayerStatisticsIds::SWAP;
}

std::optional<BoosterKind> BoosterKindOf(std::string_view id) {
    if (id == PlayerStatisticsIds::SMASH) return BoosterKind::Smash;
    if (id == PlayerStatisticsIds::SWAP) return BoosterKind::Swap;
    return std::nullopt;
}

std::string WalletResult::Message() const {
    return WalletRefusalText(status);
}

std::string WalletRefusalText(WalletStatus status) {
    switch (status) {
        case WalletStatus::Done:
            return "";
        case WalletStatus::NotEnoughCoins:
            return locale::Mark("Not enough coins!");
        case WalletStatus::WouldOverflow:
            return locale::Mark("You cannot hold any more!");
        case WalletStatus::InvalidAmount:
        case WalletStatus::NoProfile:
            break;
    }
    return locale::Mark("That did not work, please try again.");
}

Wallet::Wallet(PlayerStatistics* profile, BoosterPrices prices) : profile_(profile), prices_(prices) {}

Wallet Wallet::Player(BoosterPrices prices) {
    return Wallet(DataManager::playerStatistics(), prices);
}

void Wallet::SetGainSound(std::function<void()> play) {
    GainSound() = std::move(play);
}

int32_t Wallet::Coins() const {
    int32_t coins = 0;
    if (profile_) profile_->Get<int32_t>(PlayerStatisticsIds::COIN, coins);
    return coins;
}

int32_t Wallet::Boosters(BoosterKind kind) const {
    int32_t count = 0;
    if (profile_) profile_->Get<int32_t>(BoosterFieldId(kind), count);
    return count;
}

bool Wallet::CanAfford(int32_t coins) const {
    return profile_ && coins >= 0 && Coins() >= coins;
}

// Has to accept the same cases as UseOrBuyBooster: an owned booster, or else enough coins for one.
bool Wallet::CanUseBooster(BoosterKind kind) const {
    return Boosters(kind) > 0 || CanAfford(prices_.Of(kind));
}

WalletResult Wallet::Change(const std::string& fieldId, int32_t delta, std::string_view reason) {
    if (!profile_) return {WalletStatus::NoProfile};
    int32_t current = 0;
    if (!profile_->Get<int32_t>(fieldId, current)) {
        engine::Debug::LogError(fmt::format("Wallet: the profile has no count \"{}\" ({})", fieldId, reason));
        return {WalletStatus::NoProfile};
    }
    // Added in 64 bits so the limits can be tested before narrowing: 2147483647 + 1 becomes
    // 2147483648 and is refused instead of wrapping.
    const int64_t next = static_cast<int64_t>(current) + delta;
    if (next < 0) return {WalletStatus::NotEnoughCoins};
    if (next > std::numeric_limits<int32_t>::max()) {
        engine::Debug::LogWarning(fmt::format("Wallet: {} refused: \"{}\" holds {}, {} more would overflow",
                                              reason, fieldId, current, delta));
        return {WalletStatus::WouldOverflow};
    }
    // A change of zero succeeds without a write or a save request, but only once the profile and
    // the field have been found.
    if (delta == 0) return {};
    profile_->Set<int32_t>(fieldId, static_cast<int32_t>(next));
    // At the end of this frame, in one batch with what else the frame saves (the board, a claim).
    profile_->RequestSave();
    return {};
}

namespace {

WalletResult RefuseNegative(int32_t amount, std::string_view reason) {
    engine::Debug::LogError(
        fmt::format("Wallet: {} refused: an amount of {} (amounts are never negative)", reason, amount));
    return {WalletStatus::InvalidAmount};
}

}  // namespace

WalletResult Wallet::Spend(int32_t coins, std::string_view reason) {
    // Checked before the sign is turned: spending -5 would otherwise add 5 coins, and the smallest
    // 32-bit number has no positive counterpart.
    if (coins < 0) return RefuseNegative(coins, reason);
    WalletResult r = Change(PlayerStatisticsIds::COIN, -coins, reason);
    if (r.ok()) r.coinsPaid = coins;
    return r;
}

WalletResult Wallet::Earn(int32_t coins, std::string_view reason) {
    if (coins < 0) return RefuseNegative(coins, reason);
    WalletResult r = Change(PlayerStatisticsIds::COIN, coins, reason);
    // Plays only after a real gain; the slot is tested first because calling an empty
    // std::function throws.
    if (r.ok() && coins > 0 && GainSound()) GainSound()();
    return r;
}

WalletResult Wallet::UseOrBuyBooster(BoosterKind kind) {
    // An owned booster goes before coins: with one in stock the count drops by 1 and coinsPaid is
    // not set; with none the full price is spent or the call is refused.
    if (Boosters(kind) > 0) {
        WalletResult r = Change(BoosterFieldId(kind), -1, "a booster used");
        r.boosterUsed = r.ok();
        return r;
    }
    return Spend(prices_.Of(kind), BoosterFieldId(kind));
}

WalletResult Wallet::AddBoosters(BoosterKind kind, int32_t count) {
    if (count < 0) return RefuseNegative(count, "boosters added");
    return Change(BoosterFieldId(kind), count, "boosters added");
}

WalletResult Wallet::BuyStartBlock(int32_t price) {
    // A free block returns success before the profile is touched, so it needs none.
    if (price <= 0) return {};
    return Spend(price, "a start block");
}

}  // namespace twofold
