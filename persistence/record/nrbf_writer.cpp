/*
 * Turns a player record into the bytes of one binary object message. The Put helpers append single
 * values to a byte vector, and Write joins them into header, library, class record, member values,
 * arrays and end marker. The class record and the values both walk the PrefsFields table, so the
 * n-th value belongs to the n-th declared name and type. An array is written in two steps: an id
 * where the member stands, then its contents after the last member.
 */
#include "persistence/record/nrbf_writer.h"

#include <variant>

#include "persistence/record/prefs_fields.h"

namespace tamsolo {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

void PutByte(std::vector<uint8_t>& out, uint8_t value) {
    out.push_back(value);
}

void PutRecord(std::vector<uint8_t>& out, RecordType type) {
    out.push_back(static_cast<uint8_t>(type));
}

// Lowest byte first, whatever the byte order of the machine. The shifts work on an unsigned copy,
// so a negative value keeps its bit pattern: 258 gives 02 01 00 00 and -1 gives FF FF FF FF.
void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
}

void PutUInt64(std::vector<uint8_t>& out, uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// The byte length goes first in groups of seven bits, lowest group first, with the top bit set on
// each byte that has another after it. A text of 300 bytes gets the prefix AC 02: the low seven
// bits are 2C, marked as AC, and 300 >> 7 is 2. An empty text is the single byte 0.
void PutString(std::vector<uint8_t>& out, std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        out.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
}

struct TypeInfo {
    BinaryType binary;
    PrimitiveType primitive;  // unused for strings
};

// Goes by the type of the member pointer alone, so no record is needed. A new alternative in
// Member does not compile until it has an overload here.
TypeInfo TypeOf(const PrefsField::Member& member) {
    struct Visitor {
        TypeInfo operator()(bool Prefs::*) const { return {BinaryType::Primitive, PrimitiveType::Boolean}; }
        TypeInfo operator()(int32_t Prefs::*) const { return {BinaryType::Primitive, PrimitiveType::Int32}; }
        TypeInfo operator()(DateTime Prefs::*) const {
            return {BinaryType::Primitive, PrimitiveType::DateTime};
        }
        TypeInfo operator()(std::optional<std::string> Prefs::*) const {
            return {BinaryType::String, PrimitiveType::Boolean};
        }
        TypeInfo operator()(Prefs::BoolArray Prefs::*) const {
            return {BinaryType::PrimitiveArray, PrimitiveType::Boolean};
        }
        TypeInfo operator()(Prefs::IntArray Prefs::*) const {
            return {BinaryType::PrimitiveArray, PrimitiveType::Int32};
        }
    };
    return std::visit(Visitor{}, member);
}

// The class record does not depend on the values, so it is built once.
const std::vector<uint8_t>& ClassRecord() {
    static const std::vector<uint8_t> record = [] {
        std::vector<uint8_t> out;
        const auto& fields = PrefsFields();
        PutRecord(out, RecordType::ClassWithMembersAndTypes);
        PutInt32(out, kRootId);
        PutString(out, "Prefs");
        PutInt32(out, Prefs::FieldCount);
        for (const PrefsField& field : fields)
            PutString(out, field.name);
        for (const PrefsField& field : fields)
            PutByte(out, static_cast<uint8_t>(TypeOf(field.member).binary));
        // Names, type codes and primitive codes are three separate runs in the same field order. A
        // string has no primitive code, so the one string field, playerName, leaves 22 bytes here
        // for 23 fields.
        for (const PrefsField& field : fields) {
            const TypeInfo type = TypeOf(field.member);
            if (type.binary != BinaryType::String) PutByte(out, static_cast<uint8_t>(type.primitive));
        }
        PutInt32(out, kLibraryId);
        return out;
    }();
    return record;
}

}  // namespace

std::vector<uint8_t> NrbfWriter::Write(const Prefs& prefs, std::string_view libraryName) {
    std::vector<uint8_t> out;
    Write(prefs, libraryName, out);
    return out;
}

void NrbfWriter::Write(const Prefs& prefs, std::string_view libraryName, std::vector<uint8_t>& out) {
    out.reserve(out.size() + 1024);
    PutRecord(out, RecordType::SerializedStreamHeader);
    PutInt32(out, kRootId);
    PutInt32(out, -1);  // no header objects
    PutInt32(out, 1);
    PutInt32(out, 0);

    PutRecord(out, RecordType::BinaryLibrary);
    PutInt32(out, kLibraryId);
    PutString(out, libraryName);

    const auto& classRecord = ClassRecord();
    out.insert(out.end(), classRecord.begin(), classRecord.end());

    // Ids go to names and arrays in member order; the arrays follow the members in that order.
    int32_t nextId = kLibraryId + 1;
    // These point into the static field table, so they stay valid after the loop. A field is
    // deferred at most once, so FieldCount slots are enough.
    const PrefsField::Member* deferred[Prefs::FieldCount];
    int32_t deferredIds[Prefs::FieldCount];
    size_t deferredCount = 0;

    // With nothing missing, rewardVal gets id 3, playerName 4, productBought 5, unlockedActivity 6
    // and activityOpened 7. A member that is none takes no id, so without a name productBought
    // gets 4.
    for (const PrefsField& field : PrefsFields()) {
        struct Visitor {
            const Prefs& prefs;
            std::vector<uint8_t>& out;
            int32_t& nextId;
            bool& deferThis;
            void operator()(bool Prefs::*m) const { PutByte(out, prefs.*m ? 1 : 0); }
            void operator()(int32_t Prefs::*m) const { PutInt32(out, prefs.*m); }
            void operator()(DateTime Prefs::*m) const { PutUInt64(out, (prefs.*m).ToBinary()); }
            void operator()(std::optional<std::string> Prefs::*m) const {
                const auto& name = prefs.*m;
                if (!name) return PutRecord(out, RecordType::ObjectNull);
                PutRecord(out, RecordType::BinaryObjectString);
                PutInt32(out, nextId++);
                PutString(out, *name);
            }
            void operator()(Prefs::BoolArray Prefs::*m) const { Reference((prefs.*m).has_value()); }
            void operator()(Prefs::IntArray Prefs::*m) const { Reference((prefs.*m).has_value()); }
            void Reference(bool present) const {
                if (!present) return PutRecord(out, RecordType::ObjectNull);
                PutRecord(out, RecordType::MemberReference);
                PutInt32(out, nextId++);
                deferThis = true;
            }
        };
        bool deferThis = false;
        std::visit(Visitor{prefs, out, nextId, deferThis}, field.member);
        if (deferThis) {
            deferred[deferredCount] = &field.member;
            // Reference has already moved nextId on, so the id it wrote is one less.
            deferredIds[deferredCount] = nextId - 1;
            ++deferredCount;
        }
    }

    for (size_t i = 0; i < deferredCount; ++i) {
        PutRecord(out, RecordType::ArraySinglePrimitive);
        PutInt32(out, deferredIds[i]);
        // Just the two array types are deferred, and only when present, so the other branch must
        // hold an IntArray and both dereferences have a value.
        if (const auto* bools = std::get_if<Prefs::BoolArray Prefs::*>(deferred[i])) {
            const auto& values = *(prefs.**bools);
            PutInt32(out, static_cast<int32_t>(values.size()));
            PutByte(out, static_cast<uint8_t>(PrimitiveType::Boolean));
            for (const bool value : values)
                PutByte(out, value ? 1 : 0);
        } else {
            const auto& values = *(prefs.*std::get<Prefs::IntArray Prefs::*>(*deferred[i]));
            PutInt32(out, static_cast<int32_t>(values.size()));
            PutByte(out, static_cast<uint8_t>(PrimitiveType::Int32));
            for (const int32_t value : values)
                PutInt32(out, value);
        }
    }
    PutRecord(out, RecordType::MessageEnd);
}

}  // namespace tamsolo
