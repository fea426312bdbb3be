#pragma once
// The player's coins and boosters. Every payment and payout of the game goes through a Wallet:
// screens ask it and show its answer, they never change the counts themselves. It works over the
// profile's own fields ("Coin", "Smash", "Swap"), so the listeners on them (the HUD's and the
// menu's coin texts, the booster badges) see every change, and each change is saved.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace twofold {

class PlayerStatistics;

enum class BoosterKind : int32_t { Smash = 0, Swap = 1 };

// The profile field that counts the owned boosters of a kind: "Smash" or "Swap".
const std::string& BoosterFieldId(BoosterKind kind);
// The kind whose field id is `id`, or nothing.
std::optional<BoosterKind> BoosterKindOf(std::string_view id);

// Coins a booster costs when none of its kind is owned.
struct BoosterPrices {
    int32_t smash = 100;
    int32_t swap = 150;
    int32_t Of(BoosterKind kind) const { return kind == BoosterKind::Smash ? smash : swap; }
};

enum class WalletStatus : int32_t {
    Done = 0,
    NotEnoughCoins,  // the player is short: nothing was taken
    InvalidAmount,   // a negative amount: the caller's mistake, nothing changed
    WouldOverflow,   // the count would leave the range of a stored count: nothing changed
    NoProfile,       // no profile is loaded
};

struct WalletResult {
    WalletStatus status = WalletStatus::Done;
    int32_t coinsPaid = 0;     // coins taken by this call
    bool boosterUsed = false;  // an owned booster was used (UseOrBuyBooster)

    bool ok() const { return status == WalletStatus::Done; }
    // What the player is told when the wallet refuses ("" when it did not).
    std::string Message() const;
};

// What the player is told of a refusal ("" for Done), in English: the screen that shows it looks it
// up.
std::string WalletRefusalText(WalletStatus status);

class Wallet {
  public:
    // Over the given profile (none: every call is refused with NoProfile, every count reads 0).
    explicit Wallet(PlayerStatistics* profile, BoosterPrices prices = {});
    // Over the profile the running game holds (DataManager's).
    static Wallet Player(BoosterPrices prices = {});

    int32_t Coins() const;
    int32_t Boosters(BoosterKind kind) const;
    bool CanAfford(int32_t coins) const;
    // True when a booster of the kind is owned or its price can be paid.
    bool CanUseBooster(BoosterKind kind) const;

    // Takes `coins`, or refuses (NotEnoughCoins) and takes nothing.
    [[nodiscard]] WalletResult Spend(int32_t coins, std::string_view reason);
    // Adds `coins`; a gain plays the coin sound.
    WalletResult Earn(int32_t coins, std::string_view reason);
    // Uses one owned booster of the kind, else pays its price in coins.
    [[nodiscard]] WalletResult UseOrBuyBooster(BoosterKind kind);
    WalletResult AddBoosters(BoosterKind kind, int32_t count);
    // Pays for a start block; a price of 0 or less is a free block.
    [[nodiscard]] WalletResult BuyStartBlock(int32_t price);

    // The sound played on a coin gain (set by the sound service; "gift").
    static void SetGainSound(std::function<void()> play);

  private:
    WalletResult Change(const std::string& fieldId, int32_t delta, std::string_view reason);

    PlayerStatistics* profile_;
    BoosterPrices prices_;
};

}  // namespace twofold
