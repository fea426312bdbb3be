/*
 * Three players that pick a column by different means, made by name through Bot::Make. The random
 * one draws among the open columns; the other two replay each open column on a TrialShot's copy of
 * the board and compare ranks. The game passed in is const, so a choice leaves the real board
 * alone.
 */
#include "gameplay/simulation/bot.h"

#include <algorithm>
#include <limits>

namespace twofold {

// The listener captures this, so a copied trial would count merges into the original; that is why
// copying is deleted.
TrialShot::TrialShot() {
    board.onEvent = [this](const BoardEvent& e) {
        if (e.kind == BoardEvent::Kind::Merged) ++merges;
    };
}

// The count is reset first because the trial is reused. Running the clock dry lets the whole chain
// of merges finish before merges and board are read.
void TrialShot::Run(const BoardModel& from, Column column, BigNumber value) {
    merges = 0;
    board.CopyGridFrom(from);
    board.Shoot(board.NewBlock(value), column);
    clock.RunAll();
}

namespace {

std::vector<Column> OpenColumns(const Game& game) {
    std::vector<Column> open;
    for (int c = 0; c < Column::kCount; ++c)
        if (game.CanShoot(Column(c))) open.push_back(Column(c));
    return open;
}

class RandomBot : public Bot {
  public:
    // The seed is mixed with a constant, so the bot's generator does not start from the game's own
    // seed value.
    explicit RandomBot(uint64_t seed) : random_(seed ^ 0x9e3779b97f4a7c15ull) {}
    std::optional<Column> Choose(const Game& game) override {
        const std::vector<Column> open = OpenColumns(game);
        if (open.empty()) return std::nullopt;
        // The range includes both ends, hence size - 1; the empty case has to return first or this
        // would wrap round.
        std::uniform_int_distribution<size_t> pick(0, open.size() - 1);
        return open[pick(random_)];
    }

  private:
    std::mt19937_64 random_;
};

// Higher is better: more merges, then fewer blocks left.
long Rank(int merges, int blocksLeft) {
    // One merge outweighs up to 99 blocks: 2 merges with 9 blocks left give 191, 1 merge with 3
    // left gives 97.
    return static_cast<long>(merges) * 100 - blocksLeft;
}

class GreedyBot : public Bot {
  public:
    std::optional<Column> Choose(const Game& game) override {
        std::optional<Column> best;
        long bestRank = std::numeric_limits<long>::min();
        for (Column c : OpenColumns(game)) {
            trial_.Run(game.board(), c, game.Head());
            // Strictly greater keeps the earlier column on a tie, and columns are tried from the
            // left.
            if (const long r = Rank(trial_.merges, trial_.board.GetCellCount()); r > bestRank) {
                bestRank = r;
                best = c;
            }
        }
        return best;
    }

  private:
    TrialShot trial_;
};

class LookaheadBot : public Bot {
  public:
    std::optional<Column> Choose(const Game& game) override {
        // With a single block queued, the head's value stands in for the next one.
        const BigNumber next = game.queue().size() > 1 ? game.queue()[1] : game.Head();
        std::optional<Column> best;
        // Shots that fill the board rank from half the minimum, which is still above this start,
        // so one of them is chosen when no other column is open.
        long bestRank = std::numeric_limits<long>::min();
        for (Column c : OpenColumns(game)) {
            TrialShot& first = first_;
            first.Run(game.board(), c, game.Head());
            // A shot that fills the board ends the game: the last resort.
            long rank = std::numeric_limits<long>::min() / 2 + first.merges;
            if (!first.board.IsFullBoard()) {
                // Stays 0 when the next block fits nowhere. A playable follow-up adds 100 to its
                // rank, so even one without merges counts above 0 while fewer than 100 blocks are
                // left.
                long second = 0;
                for (int d = 0; d < Column::kCount; ++d) {
                    // Asked of the trial board, since game.CanShoot would answer for the real
                    // board and the current head.
                    if (!first.board.CheckTopMatchValue(Column(d), next)) continue;
                    second_.Run(first.board, Column(d), next);
                    second = std::max(second, Rank(second_.merges, second_.board.GetCellCount()) + 100);
                }
                rank = Rank(first.merges, first.board.GetCellCount()) + second;
            }
            if (rank > bestRank) {
                bestRank = rank;
                best = c;
            }
        }
        return best;
    }

  private:
    TrialShot first_, second_;
};

}  // namespace

std::unique_ptr<Bot> Bot::Make(const std::string& name, uint64_t seed) {
    if (name == "random") return std::make_unique<RandomBot>(seed);
    if (name == "greedy") return std::make_unique<GreedyBot>();
    if (name == "lookahead") return std::make_unique<LookaheadBot>();
    return nullptr;
}

}  // namespace twofold
