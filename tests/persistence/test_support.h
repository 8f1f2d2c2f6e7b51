/*
 * Reads fixtures, uses up file descriptors and builds binary object messages for the persistence
 * tests. The building methods of Message append to one byte vector and return the message, so the
 * order of the chained calls is the order of the bytes. A usual message is Prelude, Members, the
 * arrays and End; the static helpers make separate fragments that go into Slots. Ids, counts and
 * order are not checked, which lets a test build broken messages but leaves it to the caller to
 * make a valid one fit together.
 */
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/record/nrbf_records.h"
#include "persistence/record/prefs.h"
#include "persistence/record/prefs_fields.h"

namespace tamsolo::testing {

using Bytes = std::vector<uint8_t>;

/// Uses up the process's descriptors while it lives, so that the next open fails with EMFILE.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &limit_);
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        rlimit tight = limit_;
        tight.rlim_cur = std::min<rlim_t>(limit_.rlim_cur, 256);  // keeps the loop short
        ::setrlimit(RLIMIT_NOFILE, &tight);
        // The loop ends when dup fails with EMFILE, and any other failure is tried again.
        // Descriptor 0 must therefore be open, or the loop would not end.
        for (int fd; (fd = ::dup(0)) >= 0 || errno != EMFILE;) {
            if (fd >= 0) taken_.push_back(fd);
        }
    }
    ~NoFreeDescriptors() {
        for (int fd : taken_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &limit_);
    }
    // A copy would close the same descriptors a second time, perhaps after they had been given to
    // other files.
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    rlimit limit_{};
    std::vector<int> taken_;
};

inline std::string FixturePath(std::string_view name) {
    return std::string(TAMSOLO_FIXTURE_DIR "/nrbf/") += name;
}

// A file that cannot be opened reads as empty text, so a missing file and an empty one look the
// same to the caller.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Bytes ReadBytes(const std::string& path) {
    const std::string text = ReadText(path);
    return Bytes(text.begin(), text.end());
}

// Names without an extension: callers add ".bin" or ".json" to get the two forms of the same
// record.
inline const std::vector<std::string>& FixtureNames() {
    static const std::vector<std::string> names = {"default", "all_null", "name_ascii", "few_activities"};
    return names;
}

/// The default record of the fixtures: 5 sticker kinds, 4 shop items, 12 activities of which 3 are open.
inline Prefs FixtureDefault() {
    return Prefs::MakeDefault(5, 4, 12, 3);
}

/// Builds binary object messages record by record, to make the shapes the app's writer never makes.
class Message {
public:
    Message& Byte(uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    Message& Record(nrbf::RecordType type) { return Byte(static_cast<uint8_t>(type)); }
    Message& Int32(int32_t value) {
        // Lowest byte first. The value is made unsigned before the shift so that negative numbers
        // keep their bit pattern: 258 becomes 02 01 00 00, and -1 becomes four FF bytes.
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
        return *this;
    }
    Message& UInt64(uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8)
            Byte(static_cast<uint8_t>(value >> shift));
        return *this;
    }
    Message& String(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        // The length goes out seven bits at a time, lowest group first, with the high bit set
        // while more bytes follow. A length of 300 becomes AC 02, one of 5 is the single byte 05,
        // and empty text writes just a zero byte.
        for (; length >= 0x80; length >>= 7)
            Byte(static_cast<uint8_t>(length | 0x80));
        Byte(static_cast<uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }

    // The defaults of Header, Library and Class fit together: root id 1 is the id of the class
    // record, and library id 2 is the one it refers to. A test that changes one of them breaks
    // that link unless it changes the other too.
    Message& Header(int32_t rootId = 1, int32_t major = 1, int32_t minor = 0) {
        return Record(nrbf::RecordType::SerializedStreamHeader)
            .Int32(rootId)
            .Int32(-1)
            .Int32(major)
            .Int32(minor);
    }
    Message& Library(int32_t id = 2) {
        return Record(nrbf::RecordType::BinaryLibrary).Int32(id).String(nrbf::DefaultLibraryName);
    }
    /// The "Prefs" class record as the app writes it, with one member name replaceable.
    Message& Class(int32_t id = 1, std::string_view className = "Prefs", int32_t library = 2) {
        Record(nrbf::RecordType::ClassWithMembersAndTypes)
            .Int32(id)
            .String(className)
            .Int32(Prefs::FieldCount);
        // The names follow the field table, but the type codes below are fixed here, so a change
        // to the fields needs both tables changed as well.
        for (const auto& field : PrefsFields())
            String(field.name);
        // One code for each of the 23 members in field order: 0 for a plain value, 1 for the
        // string, 7 for an array of plain values.
        static constexpr uint8_t kTypes[] = {0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 1, 0,
                                             0, 0, 0, 7, 0, 0, 0, 7, 7, 0, 0};
        // The element or value type of each member except the string, which has none to give;
        // hence 22 entries for 23 members. All the type codes are written first, then all of
        // these.
        static constexpr uint8_t kInfos[] = {1, 1, 8, 8, 8, 8, 8, 8, 8, 8,  1,
                                             1, 1, 1, 1, 1, 1, 1, 1, 1, 13, 13};
        bytes.insert(bytes.end(), std::begin(kTypes), std::end(kTypes));
        bytes.insert(bytes.end(), std::begin(kInfos), std::end(kInfos));
        return Int32(library);
    }
    Message& Prelude() { return Header().Library().Class(); }

    /// The member values: fixed plain values, and the given record bytes for the five members that hold
    /// a string or an array.
    struct Slots {
        // Declared in the order in which the members occur in the message; UsualSlots fills them
        // by position.
        Bytes rewardVal, playerName, productBought, unlockedActivity, activityOpened;
    };
    // The values follow the class record directly, with no record type of their own, so this has
    // to come right after Class. Their order and widths must agree with kTypes and kInfos.
    Message& Members(const Slots& slots, uint64_t firstTime = 0, uint64_t lastTime = 0) {
        Byte(1).Byte(0);                                        // gameAudio, gameMusic
        Int32(7).Int32(0).Int32(0).Int32(2).Int32(0).Int32(0);  // goldCoins .. selectedPlayerObj
        Append(slots.rewardVal).Int32(3);                       // activityStartVal
        Append(slots.playerName).Byte(0).Byte(0).Byte(0).Byte(1);
        Append(slots.productBought).Byte(1).Byte(1).Byte(0);
        Append(slots.unlockedActivity).Append(slots.activityOpened);
        return UInt64(firstTime).UInt64(lastTime);
    }

    Message& Append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // The byte after the count is the element type, with the same codes as in kInfos: 1 for bool
    // here and 8 for a 32-bit integer in IntArray.
    Message& BoolArray(int32_t id, std::initializer_list<int> values) {
        Record(nrbf::RecordType::ArraySinglePrimitive)
            .Int32(id)
            .Int32(static_cast<int32_t>(values.size()))
            .Byte(1);
        for (const int v : values)
            Byte(static_cast<uint8_t>(v));
        return *this;
    }
    Message& IntArray(int32_t id, std::initializer_list<int32_t> values) {
        Record(nrbf::RecordType::ArraySinglePrimitive)
            .Int32(id)
            .Int32(static_cast<int32_t>(values.size()))
            .Byte(8);
        for (const int32_t v : values)
            Int32(v);
        return *this;
    }
    Message& ObjectString(int32_t id, std::string_view text) {
        return Record(nrbf::RecordType::BinaryObjectString).Int32(id).String(text);
    }
    Message& End() { return Record(nrbf::RecordType::MessageEnd); }

    // A reference may come before the object it names: the usual message refers to arrays 3, 5, 6
    // and 7 first and writes them after the members.
    static Bytes Ref(int32_t id) {
        return Message().Record(nrbf::RecordType::MemberReference).Int32(id).bytes;
    }
    static Bytes Null() { return Message().Record(nrbf::RecordType::ObjectNull).bytes; }
    static Bytes Inline(int32_t id, std::string_view text) { return Message().ObjectString(id, text).bytes; }

    /// Slots as the app writes them: arrays 3, 5, 6, 7 by reference, the name inline as object 4.
    static Slots UsualSlots() { return {Ref(3), Inline(4, "Ana"), Ref(5), Ref(6), Ref(7)}; }
    /// The arrays of UsualSlots.
    Message& UsualArrays() {
        // The ids have to be those that UsualSlots refers to: 3 is rewardVal, 5 productBought, 6
        // unlockedActivity and 7 activityOpened.
        return IntArray(3, {1, 2, 3})
            .BoolArray(5, {1, 0})
            .BoolArray(6, {1, 1, 0, 0})
            .BoolArray(7, {0, 1, 0, 0});
    }

    Bytes bytes;
};

}  // namespace tamsolo::testing
