/*
 * Changes to the player record are made as small operation values that are checked first and then
 * written. The record-changing methods pack their arguments into an Operation and hand it to Run,
 * which calls Apply on the bound record. On a real change Run adds the operation to the journal,
 * collects change bits in pending_ and raises revision_. Deliver later passes the collected bits
 * to the listeners, while Replay puts the journal through the same Apply on another record. Bind
 * has to come first, as Run returns false without a record. MarkItemDone and StartOver write to
 * the key-value store instead, so they leave journal and revision alone.
 */
#include "persistence/progress.h"

#include <algorithm>

#include "persistence/record/prefs.h"
#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/services/key_value_store.h"

namespace tamsolo {

namespace {

using Op = Progress::Operation;
using Outcome = Progress::Outcome;

// The phrases are written to fit the log lines of Run and Replay, as in "progress: earning coins
// was refused: a negative count". A new kind needs a phrase here and a case in Apply; otherwise it
// falls through to the general text below.
const char* NameOf(Op::Kind kind) {
    switch (kind) {
        case Op::Kind::GrantSticker:
            return "granting a sticker";
        case Op::Kind::UnlockActivity:
            return "unlocking an activity";
        case Op::Kind::MarkOpened:
            return "marking an activity opened";
        case Op::Kind::EarnCoins:
            return "earning coins";
        case Op::Kind::SpendCoins:
            return "spending coins";
        case Op::Kind::BuyProduct:
            return "buying a shop item";
        case Op::Kind::SelectProduct:
            return "choosing a shop item";
        case Op::Kind::SetName:
            return "setting the name";
        case Op::Kind::MarkRated:
            return "marking the app rated";
        case Op::Kind::SetSound:
            return "switching the sound";
        case Op::Kind::SetMusic:
            return "switching the music";
        case Op::Kind::StartFirstRun:
            return "starting the first run";
        case Op::Kind::EndFirstRun:
            return "ending the first run";
        case Op::Kind::CountActivityStart:
            return "counting an activity start";
        case Op::Kind::ScheduleReminder:
            return "scheduling the reminder";
        case Op::Kind::SetHighScore:
            return "keeping the best score";
        case Op::Kind::SetBackgroundColour:
            return "choosing the sky colour";
    }
    return "an operation";
}

// Cost, text and time keep their defaults here; callers whose operation needs them fill them in
// before Run.
Op Make(Op::Kind kind, int32_t a = 0) {
    Op op;
    op.kind = kind;
    op.a = a;
    return op;
}

// Returns the outcome so that a check can refuse in a single return statement. A null `refusal` is
// accepted and the reason is then dropped.
Outcome Refuse(std::string* refusal, std::string why) {
    if (refusal) *refusal = std::move(why);
    return Outcome::Refused;
}

// An index into one of the record's arrays, or the reason it is not one.
template <class Array>
bool InRange(const Array& array, int index, const char* what, std::string* refusal) {
    // The record may lack the array altogether, so this test must come before size() is read
    // through it.
    if (!array) {
        Refuse(refusal, std::string("the record has no ") + what);
        return false;
    }
    // With 12 entries, index 11 passes and 12 is refused, as is anything negative. Callers rely on
    // this before they cast the index to size_t, where -1 would become a huge number.
    if (index < 0 || index >= static_cast<int>(array->size())) {
        Refuse(refusal, std::string(what) + " " + std::to_string(index) + " does not exist (there are " +
                            std::to_string(array->size()) + ")");
        return false;
    }
    return true;
}

// Writing an equal value counts as Unchanged, so switching the music on twice leaves one journal
// entry and notifies once. Both arguments must have exactly the same type for T to be deduced.
template <class T>
Outcome Set(T& field, const T& value) {
    if (field == value) return Outcome::Unchanged;
    field = value;
    return Outcome::Changed;
}

// Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx. "é" is C3 A9: C3 is
// counted and A9 skipped, which gives 1.
size_t CodePoints(const std::string& text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// All checks stand before the first write, so a refusal leaves flag and counts as they were. Both
// sticker kinds must exist even where their count is 0.
Outcome Unlock(Prefs& p, const Op& op, std::string* refusal) {
    const Progress::Cost& c = op.cost;
    if (!InRange(p.unlockedActivity, op.a, "activity", refusal) ||
        !InRange(p.rewardVal, c.kind1, "sticker kind", refusal) ||
        !InRange(p.rewardVal, c.kind2, "sticker kind", refusal))
        return Outcome::Refused;
    if (c.count1 < 0 || c.count2 < 0) return Refuse(refusal, "a negative price");
    if ((*p.unlockedActivity)[static_cast<size_t>(op.a)]) return Refuse(refusal, "it is open already");
    auto& counts = *p.rewardVal;
    // Widened to 64 bits so that the sum of two large counts cannot overflow. With 3 stickers of
    // one kind and a price of 2 and 2 of that kind, 3 >= 4 fails, though each half alone would
    // pass.
    const auto have = [&](int kind) { return int64_t{UsableCount(counts[static_cast<size_t>(kind)])}; };
    // One kind named twice must cover both counts together, so that no count falls below zero.
    const bool enough = c.kind1 == c.kind2 ? have(c.kind1) >= int64_t{c.count1} + c.count2
                                           : have(c.kind1) >= c.count1 && have(c.kind2) >= c.count2;
    if (!enough) return Refuse(refusal, "too few stickers");
    (*p.unlockedActivity)[static_cast<size_t>(op.a)] = true;
    counts[static_cast<size_t>(c.kind1)] = AddToCount(static_cast<int32_t>(have(c.kind1)), -c.count1);
    // The count is read again after the write above, which matters when both kinds are the same: 5
    // stickers at 2 and 2 go to 3 and then to 1.
    counts[static_cast<size_t>(c.kind2)] = AddToCount(static_cast<int32_t>(have(c.kind2)), -c.count2);
    return Outcome::Changed;
}

// The price arrives in cost.count1; the other cost fields are not read. A negative price is
// refused because subtracting it would add coins.
Outcome Buy(Prefs& p, const Op& op, std::string* refusal) {
    if (!InRange(p.productBought, op.a, "shop item", refusal)) return Outcome::Refused;
    const int32_t price = op.cost.count1;
    if (price < 0) return Refuse(refusal, "a negative price");
    if ((*p.productBought)[static_cast<size_t>(op.a)]) return Refuse(refusal, "it is owned already");
    if (UsableCount(p.goldCoins) < price)
        return Refuse(refusal,
                      std::to_string(price) + " coins asked, " + std::to_string(p.goldCoins) + " owned");
    (*p.productBought)[static_cast<size_t>(op.a)] = true;
    // Buying also selects the item, so a single journal entry replays both and no SelectProduct
    // has to follow.
    p.selectedPlayerObj = op.a;
    p.goldCoins = AddToCount(p.goldCoins, -price);
    return Outcome::Changed;
}

}  // namespace

// Works only on the record it is given, never on the members of Progress, so live changes and
// replayed ones obey the same rules.
Outcome Progress::Apply(Prefs& p, const Operation& op, std::string* refusal) {
    switch (op.kind) {
        case Op::Kind::GrantSticker:
            if (!InRange(p.rewardVal, op.a, "sticker kind", refusal)) return Outcome::Refused;
            CountUp((*p.rewardVal)[static_cast<size_t>(op.a)]);
            return Outcome::Changed;
        case Op::Kind::UnlockActivity:
            return Unlock(p, op, refusal);
        case Op::Kind::MarkOpened:
            if (!InRange(p.activityOpened, op.a, "activity", refusal)) return Outcome::Refused;
            if ((*p.activityOpened)[static_cast<size_t>(op.a)]) return Outcome::Unchanged;
            (*p.activityOpened)[static_cast<size_t>(op.a)] = true;
            return Outcome::Changed;
        case Op::Kind::EarnCoins:
            // A negative amount would take coins away without the balance check that SpendCoins
            // makes.
            if (op.a < 0) return Refuse(refusal, "a negative count");
            return Set(p.goldCoins, AddToCount(p.goldCoins, op.a));
        case Op::Kind::SpendCoins:
            // Besides stopping a spend that adds coins, this keeps the negation below from
            // overflowing, since only the lowest int32_t has no positive counterpart.
            if (op.a < 0) return Refuse(refusal, "a negative count");
            if (op.a > UsableCount(p.goldCoins))
                return Refuse(refusal, std::to_string(op.a) + " coins asked, " + std::to_string(p.goldCoins) +
                                           " owned");
            return Set(p.goldCoins, AddToCount(p.goldCoins, -op.a));
        case Op::Kind::BuyProduct:
            return Buy(p, op, refusal);
        case Op::Kind::SelectProduct:
            if (!InRange(p.productBought, op.a, "shop item", refusal)) return Outcome::Refused;
            if (!(*p.productBought)[static_cast<size_t>(op.a)]) return Refuse(refusal, "it is not owned");
            return Set(p.selectedPlayerObj, op.a);
        case Op::Kind::SetName:
            if (CodePoints(op.text) > static_cast<size_t>(Prefs::PlayerNameMaxLength))
                return Refuse(refusal,
                              "longer than " + std::to_string(Prefs::PlayerNameMaxLength) + " characters");
            // Wrapped in an optional to match the field's type for Set. An empty name passes the
            // length check and is stored as an empty string, which differs from no name.
            return Set(p.playerName, std::optional<std::string>(op.text));
        case Op::Kind::MarkRated:
            return Set(p.appRated, true);
        case Op::Kind::SetSound:
            return Set(p.gameAudio, op.a != 0);
        case Op::Kind::SetMusic:
            return Set(p.gameMusic, op.a != 0);
        case Op::Kind::StartFirstRun:
            // A record past its first run keeps its own first start.
            if (!p.firstRun) return Outcome::Unchanged;
            // firstRun stays true here; only EndFirstRun clears it. A second StartFirstRun before
            // that overwrites both times, and one after it changes nothing.
            p.firstTimeOpenTime = op.when;
            p.lastNotificationFireTime = op.when.AddHours(24);
            return Outcome::Changed;
        case Op::Kind::EndFirstRun:
            return Set(p.firstRun, false);
        case Op::Kind::CountActivityStart:
            CountUp(p.activityStartVal);
            return Outcome::Changed;
        case Op::Kind::ScheduleReminder: {
            // Despite its name, the field holds the time the next reminder is due. After a first
            // start on Monday at 10:00, a call on Tuesday at 09:00 changes nothing, while one at
            // 10:00 counts as due.
            if (op.when < p.lastNotificationFireTime) return Outcome::Unchanged;
            // While something is locked, the days count from the first start and not from `when`:
            // a result of 3 gives the third day after the first start.
            const DateTime next = p.isAnyActivityLocked()
                                      ? p.firstTimeOpenTime.AddDays(p.Get_FirstLockedActity())
                                      : op.when.AddDays(1);
            return Set(p.lastNotificationFireTime, next);
        }
        case Op::Kind::SetHighScore:
            if (op.a < 0) return Refuse(refusal, "a negative score");
            // A score that is equal or lower is Unchanged and not refused, so SetHighScore still
            // returns true and nothing is logged.
            return op.a > p.highScore ? Set(p.highScore, op.a) : Outcome::Unchanged;
        case Op::Kind::SetBackgroundColour:
            if (op.a < 0) return Refuse(refusal, "a negative index");
            return Set(p.lastSelectedBgColor, op.a);
    }
    return Refuse(refusal, "an unknown operation");
}

Progress& Progress::Current() {
    return World::Current().services().Get<Progress>();
}

// Keeps a pointer and not a copy, so the record must outlive the binding. The journal belongs to
// the previous record and is dropped here; a Replay of it has to happen before this call.
void Progress::Bind(Prefs& record) {
    record_ = &record;
    journal_.clear();
    Replaced();
}

// The address is compared so that a late call for an old record does no harm: after Bind(A) and
// Bind(B), Unbind(A) leaves B bound.
void Progress::Unbind(const Prefs& record) {
    if (record_ == &record) record_ = nullptr;
}

// Built once and kept until the program ends, so a reference handed out by record() without a
// binding stays valid.
const Prefs& Progress::Unbound() {
    static const Prefs constructed;
    return constructed;
}

// Unchanged also returns true, since the record already shows what was asked. Without a bound
// record the result is false and no log line is written.
bool Progress::Run(const Operation& op, unsigned changed) {
    if (!record_) return false;
    std::string refusal;
    const Outcome outcome = Apply(*record_, op, &refusal);
    if (outcome == Outcome::Refused) {
        Log::Warning(std::string("progress: ") + NameOf(op.kind) + " was refused: " + refusal);
        return false;
    }
    if (outcome == Outcome::Changed) {
        journal_.push_back(op);
        // The bits come from the calling method and are not worked out from the record: an unlock
        // that costs nothing still reports Stickers.
        pending_ |= changed;
        ++revision_;
    }
    return true;
}

// The last grant and the total move only after success. Replay goes through Apply directly, so
// replayed grants do not count a second time.
bool Progress::GrantSticker(int kind, Ref<GameObject> from) {
    if (!Run(Make(Op::Kind::GrantSticker, kind), Stickers)) return false;
    lastGrant_ = {kind, std::move(from)};
    ++granted_;
    return true;
}

bool Progress::UnlockActivity(int activity, const Cost& cost) {
    Operation op = Make(Op::Kind::UnlockActivity, activity);
    op.cost = cost;
    return Run(op, Unlocks | Stickers);
}

bool Progress::MarkOpened(int activity) {
    return Run(Make(Op::Kind::MarkOpened, activity), Opened);
}

// Needs no bound record. Listeners are told even if the key already held 1.
bool Progress::MarkItemDone(const std::string& tickKey) {
    if (tickKey.empty()) {
        Log::Warning("progress: marking a sub-menu item done was refused: it has no tick key");
        return false;
    }
    KeyValueStore::SetInt(tickKey, 1);
    KeyValueStore::Save();
    pending_ |= Ticks;
    return true;
}

bool Progress::EarnCoins(int coins) {
    return Run(Make(Op::Kind::EarnCoins, coins), Coins);
}

bool Progress::SpendCoins(int coins) {
    return Run(Make(Op::Kind::SpendCoins, coins), Coins);
}

bool Progress::BuyProduct(int item, int price) {
    Operation op = Make(Op::Kind::BuyProduct, item);
    op.cost.count1 = price;
    return Run(op, Shop | Coins);
}

bool Progress::SelectProduct(int item) {
    return Run(Make(Op::Kind::SelectProduct, item), Shop);
}

bool Progress::SetName(const std::string& name) {
    Operation op = Make(Op::Kind::SetName);
    op.text = name;
    return Run(op, Name);
}

bool Progress::MarkRated() {
    return Run(Make(Op::Kind::MarkRated), Rated);
}

bool Progress::SetSound(bool on) {
    return Run(Make(Op::Kind::SetSound, on ? 1 : 0), Switches);
}

bool Progress::SetMusic(bool on) {
    return Run(Make(Op::Kind::SetMusic, on ? 1 : 0), Switches);
}

// The time is stored in the operation, so a later Replay sets the original start and not the
// moment of the replay.
bool Progress::StartFirstRun(DateTime now) {
    Operation op = Make(Op::Kind::StartFirstRun);
    op.when = now;
    return Run(op, FirstRun);
}

bool Progress::EndFirstRun() {
    return Run(Make(Op::Kind::EndFirstRun), FirstRun);
}

bool Progress::CountActivityStart() {
    return Run(Make(Op::Kind::CountActivityStart), Counts);
}

bool Progress::ScheduleReminder(DateTime now) {
    Operation op = Make(Op::Kind::ScheduleReminder);
    op.when = now;
    return Run(op, Counts);
}

bool Progress::SetHighScore(int score) {
    return Run(Make(Op::Kind::SetHighScore, score), Counts);
}

bool Progress::SetBackgroundColour(int index) {
    return Run(Make(Op::Kind::SetBackgroundColour, index), Look);
}

// Clears the whole store and not just the ticks, so anything else kept there goes too, yet
// listeners receive only the Ticks bit.
bool Progress::StartOver() {
    KeyValueStore::DeleteAll();
    KeyValueStore::Save();
    pending_ |= Ticks;
    return true;
}

// Entries are not compared with earlier ones: a component that registers twice is called twice.
void Progress::Listen(Component& owner, Listener listener) {
    listeners_.push_back({Ref<Component>(&owner), std::move(listener)});
}

void Progress::Deliver() {
    if (pending_ == 0) return;
    const unsigned changed = pending_;
    // Cleared before the calls, so that a change made by a listener is kept for the next Deliver
    // instead of being wiped afterwards.
    pending_ = 0;
    // A listener may open a screen that listens in turn: it hears of the next change, not this one.
    const size_t count = listeners_.size();
    // Goes by index because a listener may call Listen, and growing the vector would invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        if (!listeners_[i].owner) continue;
        // Called through a copy, since the stored function could be moved in memory while it runs
        // if the vector grows.
        Listener listener = listeners_[i].listener;
        listener(changed);
    }
    // Entries of dead owners are removed only after the loop, so the indexes above stay correct.
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
}

void Progress::Replaced(unsigned changed) {
    pending_ |= changed;
    ++revision_;
}

// Runs oldest first, as each check depends on what earlier operations did: earning 5 and then
// spending 5 works from a balance of 0, the reverse order would not. A refusal does not stop the
// rest, and the journal itself is kept.
size_t Progress::Replay(Prefs& onto) const {
    size_t applied = 0;
    for (const Operation& op : journal_) {
        std::string refusal;
        const Outcome outcome = Apply(onto, op, &refusal);
        if (outcome == Outcome::Changed) ++applied;
        // What the file's record already shows (an activity it had open) is no loss.
        if (outcome == Outcome::Refused)
            Log::Info(std::string("progress: ") + NameOf(op.kind) +
                      " did not apply to the saved record: " + refusal);
    }
    return applied;
}

}  // namespace tamsolo
