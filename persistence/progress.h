#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/services/date_time.h"

namespace tamsolo {

class Component;
class GameObject;
class Prefs;

/// The child's progress: the one writer of the player record (which `DB` holds and saves) and of the
/// sub-menus' completion ticks. Every change is a named operation that checks its arguments; a refused
/// one changes nothing and writes one log line. The operations since the record was loaded are kept as
/// a journal, so that they can be played again onto a save file that could only be read later. Screens
/// read the record here and listen for what changed. One per world.
class Progress {
public:
    /// What an operation changed, as bits, for the listeners.
    enum Change : unsigned {
        Stickers = 1u << 0,
        Unlocks = 1u << 1,
        Opened = 1u << 2,
        Ticks = 1u << 3,
        Coins = 1u << 4,
        Shop = 1u << 5,
        Name = 1u << 6,
        Rated = 1u << 7,
        Switches = 1u << 8,
        FirstRun = 1u << 9,
        Counts = 1u << 10,
        Look = 1u << 11,
        Everything = ~0u,
    };
    using Listener = std::function<void(unsigned changed)>;

    /// An activity's price: two sticker kinds and how many of each.
    struct Cost {
        int kind1 = 0;
        int count1 = 0;
        int kind2 = 0;
        int count2 = 0;
    };

    /// One journal entry: the operation and its arguments.
    struct Operation {
        enum class Kind {
            GrantSticker,
            UnlockActivity,
            MarkOpened,
            EarnCoins,
            SpendCoins,
            BuyProduct,
            SelectProduct,
            SetName,
            MarkRated,
            SetSound,
            SetMusic,
            StartFirstRun,
            EndFirstRun,
            CountActivityStart,
            ScheduleReminder,
            SetHighScore,
            SetBackgroundColour,
        };
        Kind kind = Kind::GrantSticker;
        int32_t a = 0;
        Cost cost;
        std::string text;
        DateTime when;
    };

    /// The current world's progress; made on first use.
    static Progress& Current();

    /// `DB` hands over the record it holds (and takes it back before it goes).
    void Bind(Prefs& record);
    void Unbind(const Prefs& record);
    bool bound() const { return record_ != nullptr; }
    /// The live record; a constructed one while no `DB` is there.
    const Prefs& record() const {
        if (record_) return *record_;
        return Unbound();
    }

    // The operations: true when the record now shows what was asked. Without a record they do nothing.
    bool GrantSticker(int kind, Ref<GameObject> from = {});
    /// Spends the cost and unlocks: refused when the stickers do not cover it (one kind named twice must
    /// cover both counts) or the activity is already open.
    bool UnlockActivity(int activity, const Cost& cost);
    bool MarkOpened(int activity);
    /// Stores 1 under a sub-menu item's tick key, in the settings store beside the record.
    bool MarkItemDone(const std::string& tickKey);
    bool EarnCoins(int coins);
    /// Refused whole when the balance does not cover it.
    bool SpendCoins(int coins);
    /// Buys the item and puts it in use; refused when it is owned already or the coins do not cover it.
    bool BuyProduct(int item, int price);
    /// Puts an owned item in use.
    bool SelectProduct(int item);
    bool SetName(const std::string& name);
    bool MarkRated();
    bool SetSound(bool on);
    bool SetMusic(bool on);
    /// On a first run only: the first start's time and the first reminder a day later.
    bool StartFirstRun(DateTime now);
    bool EndFirstRun();
    /// One more activity started.
    bool CountActivityStart();
    /// When the reminder is due at `now`, the next one: the first locked activity's day after the first
    /// start, or a day from now when all are open.
    bool ScheduleReminder(DateTime now);
    /// Keeps the best score.
    bool SetHighScore(int score);
    bool SetBackgroundColour(int index);
    /// Forgets every completion tick and tutorial flag (the settings store); the record stays.
    bool StartOver();

    /// The last sticker granted: its kind and where it flew from (the work just finished).
    struct Grant {
        int kind = -1;
        Ref<GameObject> from;
    };
    const Grant& lastGrant() const { return lastGrant_; }
    /// Stickers granted since this progress was made: the day's history counts from it.
    uint64_t stickersGranted() const { return granted_; }

    /// Runs `listener` with what changed, once a frame at most, while `owner` lives.
    void Listen(Component& owner, Listener listener);
    /// Tells the listeners of the changes since the last time (the frame loop calls it before drawing).
    void Deliver();
    /// A change made outside the operations (a record read or replaced by `DB`): the listeners hear of it
    /// and the record counts as changed.
    void Replaced(unsigned changed = Everything);

    /// Rises at every change of the record: what the save compares instead of the record.
    uint64_t revision() const { return revision_; }
    const std::vector<Operation>& journal() const { return journal_; }
    void ForgetJournal() { journal_.clear(); }
    /// Plays the journal onto `onto` with the same checks; returns how many operations changed it.
    size_t Replay(Prefs& onto) const;
    enum class Outcome { Refused, Unchanged, Changed };
    /// One operation on any record, as the live ones are applied; `refusal` says why when it is refused.
    static Outcome Apply(Prefs& onto, const Operation& op, std::string* refusal);

private:
    static const Prefs& Unbound();
    bool Run(const Operation& op, unsigned changed);

    Prefs* record_ = nullptr;
    struct Entry {
        Ref<Component> owner;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    std::vector<Operation> journal_;
    Grant lastGrant_;
    uint64_t granted_ = 0;
    unsigned pending_ = 0;
    uint64_t revision_ = 0;
};

}  // namespace tamsolo
