/*
 * Reads a serialized object message from a byte span into a Prefs record, accepting just the one
 * class layout that PrefsFields describes. Parser walks the bytes once, front to back: header,
 * libraries, class description, member values, then the remaining objects up to the message end.
 * Arrays, and strings given by reference, can come after the members that name them, so the walk
 * notes references and object positions, and a last step joins the two. All steps share one read
 * position and one error text; the first failure stops the run and yields that text with its byte
 * offset.
 */
#include "persistence/record/nrbf_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/record/nrbf_records.h"
#include "persistence/record/prefs_fields.h"

namespace tamsolo {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// The alternatives of PrefsField::Member, in the same order.
enum class Kind { Bool, Int32, DateTime, String, BoolArray, IntArray };

// The cast holds only while Kind and the alternatives of PrefsField::Member stay in the same
// order; a new alternative needs its place in both.
Kind KindOf(const PrefsField& field) {
    return static_cast<Kind>(field.member.index());
}

// Both array kinds share one binary type here. What tells them apart is the element type, which
// the message gives in a second table and PrimitiveTypeOf supplies.
BinaryType BinaryTypeOf(Kind kind) {
    switch (kind) {
        case Kind::String:
            return BinaryType::String;
        case Kind::BoolArray:
        case Kind::IntArray:
            return BinaryType::PrimitiveArray;
        default:
            return BinaryType::Primitive;
    }
}

// For an array this is the type of its elements. A string has no primitive type and would fall
// into the default, so callers must leave strings out, as RootClass does.
PrimitiveType PrimitiveTypeOf(Kind kind) {
    switch (kind) {
        case Kind::Int32:
        case Kind::IntArray:
            return PrimitiveType::Int32;
        case Kind::DateTime:
            return PrimitiveType::DateTime;
        default:
            return PrimitiveType::Boolean;
    }
}

// The type byte is the index into the table, so the empty slots 18 to 20 must stay to keep later
// names in place. Type 17 gives "record type 17 (ArraySingleString)", while 18 and anything from
// 23 up give "unknown record type".
std::string RecordName(uint8_t type) {
    static constexpr std::array<const char*, 23> kNames = {"stream header",
                                                           "ClassWithId",
                                                           "SystemClassWithMembers",
                                                           "ClassWithMembers",
                                                           "SystemClassWithMembersAndTypes",
                                                           "ClassWithMembersAndTypes",
                                                           "BinaryObjectString",
                                                           "BinaryArray",
                                                           "MemberPrimitiveTyped",
                                                           "MemberReference",
                                                           "ObjectNull",
                                                           "MessageEnd",
                                                           "BinaryLibrary",
                                                           "ObjectNullMultiple256",
                                                           "ObjectNullMultiple",
                                                           "ArraySinglePrimitive",
                                                           "ArraySingleObject",
                                                           "ArraySingleString",
                                                           nullptr,
                                                           nullptr,
                                                           nullptr,
                                                           "MethodCall",
                                                           "MethodReturn"};
    if (type < kNames.size() && kNames[type] != nullptr) {
        return "record type " + std::to_string(type) + " (" + kNames[type] + ")";
    }
    return "unknown record type " + std::to_string(type);
}

// A name from the file, shown safely in an error text: printable ASCII as is, anything else escaped,
// and cut short.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    // The limit counts input bytes, not output characters: 48 unprintable bytes grow to 192
    // characters, as each becomes a backslash, an x and two hex digits.
    for (size_t i = 0; i < text.size() && i < 48; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (text.size() > 48) out += "...";
    return out + "\"";
}

// Decodes each sequence to its code point and checks that, because a correct bit pattern alone
// does not make valid UTF-8. An empty text is valid.
bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        // The smallest code point that needs this many bytes; a lower result means an overlong
        // form.
        uint32_t min;
        uint32_t code;
        if ((c & 0xe0) == 0xc0) {
            extra = 1, min = 0x80, code = c & 0x1fu;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2, min = 0x800, code = c & 0x0fu;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3, min = 0x10000, code = c & 0x07u;
        } else {
            return false;
        }
        // The lead byte and its extra bytes must all lie before end, so p[i] below stays inside
        // the text. With extra = 2, at least three bytes must be left.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3fu);
        }
        // Refuses overlong forms, values past the Unicode range and surrogates. C0 80 decodes to
        // 0, below the minimum 0x80; ED A0 80 decodes to 0xD800, a surrogate.
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        p += extra + 1;
    }
    return true;
}

// Where an object of the message lies in the input. Contents stay there until Resolve copies those
// that a member refers to, so an unreferenced array costs just this entry.
struct Object {
    enum class Type : uint8_t { Root, String, BoolArray, IntArray };
    int32_t id;
    Type type;
    uint32_t count;  // elements of an array, bytes of a string
    size_t offset;   // where the elements or the string's bytes start
};

const char* TypeName(Object::Type type) {
    switch (type) {
        case Object::Type::Root:
            return "the root object";
        case Object::Type::String:
            return "a string";
        case Object::Type::BoolArray:
            return "an array of booleans";
        case Object::Type::IntArray:
            return "an array of 32-bit integers";
    }
    return "";
}

// What is being read, for error texts; only turned into a string when something fails, so that a
// good read makes no text at all.
struct Label {
    // Holds views and no copies, so the texts passed in must outlive the label. Being implicit,
    // this constructor lets the read methods take a plain literal as their label.
    Label(const char* plain) : text(plain) {}  // NOLINT: plain texts are labels
    // An id of -1 stands for no number, and Str then leaves it out.
    Label(std::string_view prefix, std::string_view subject, int64_t id = -1)
        : text(prefix), name(subject), number(id) {}
    // Joins the parts in order: prefix "the elements of array ", an empty subject and id 7 give
    // "the elements of array 7".
    std::string Str() const {
        std::string out(text);
        out += name;
        if (number >= 0) out += std::to_string(number);
        return out;
    }
    std::string_view text;
    std::string_view name;
    int64_t number = -1;
};

// A member whose value is an object id still to be looked up. The field is an index into
// PrefsFields, and at is the offset of the reference record, kept so that a failure in Resolve can
// point there.
struct Reference {
    size_t field;
    int32_t id;
    size_t at;
};

class Parser {
public:
    // Keeps a pointer to the bytes, not a copy, so they must stay in place until Run has returned.
    explicit Parser(std::span<const uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}

    LoadResult Run() {
        if (size_ == 0) return LoadResult::Fail("the file is empty");
        Prefs prefs;
        // The order is that of the message, and each step starts where the previous one left the
        // position. The || chain stops at the first failure, so error_ describes that one and a
        // half-filled record is never returned.
        if (!Header() || !RecordsBeforeRoot() || !RootClass() || !Members(prefs) || !RecordsAfterRoot() ||
            !Resolve(prefs)) {
            return LoadResult::Fail(std::move(error_));
        }
        return LoadResult::Ok(std::move(prefs));
    }

private:
    // Returns false so that a check can report and leave in a single return statement.
    bool Fail(size_t at, std::string text) {
        error_ = "byte " + std::to_string(at) + ": " + text;
        return false;
    }

    // Compares with the bytes that are left instead of adding count to the position, so a huge
    // count cannot overflow. The subtraction cannot wrap, because the position moves only over
    // bytes that were checked first.
    bool Need(uint64_t count, const Label& what) {
        if (size_ - pos_ >= count) return true;
        return Fail(pos_, "the file ends inside " + what.Str());
    }

    bool Byte(uint8_t& value, const Label& what) {
        if (!Need(1, what)) return false;
        value = data_[pos_++];
        return true;
    }

    bool Int32(int32_t& value, const Label& what) {
        if (!Need(4, what)) return false;
        value = static_cast<int32_t>(LoadLittle(4));
        return true;
    }

    bool UInt64(uint64_t& value, const Label& what) {
        if (!Need(8, what)) return false;
        value = LoadLittle(8);
        return true;
    }

    // Does no bounds check: the caller must have called Need for the same number of bytes. It goes
    // from the last byte to the first, so 01 02 00 00 gives 0x0201, which is 513.
    uint64_t LoadLittle(int bytes) {
        uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | data_[pos_ + static_cast<size_t>(i)];
        pos_ += static_cast<size_t>(bytes);
        return value;
    }

    // A length-prefixed string: the byte count in 7-bit groups (at most 5 bytes), then the bytes.
    bool String(std::string_view& value, const Label& what) {
        const size_t start = pos_;
        // The low group comes first, and the top bit of a byte says that another follows. AC 02
        // gives 0x2C + (2 << 7) = 44 + 256 = 300.
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t part;
            if (!Byte(part, what)) return false;
            // At the fifth byte 28 bits are already filled, so three more keep the length within
            // 31 bits. The test also refuses a set top bit there, which ends the loop after five
            // bytes at the latest.
            if (shift == 28 && part > 0x07)
                return Fail(start, "the length of " + what.Str() + " is too large");
            length |= static_cast<uint32_t>(part & 0x7f) << shift;
            if ((part & 0x80) == 0) break;
        }
        if (!Need(length, what)) return false;
        // The view points into the input, so a value that is to outlive it must be copied.
        value = std::string_view(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return true;
    }

    bool Header() {
        uint8_t type;
        if (!Byte(type, "the stream header")) return false;
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            return Fail(0, "not a binary object message: it starts with " + RecordName(type) +
                               ", not a stream header");
        }
        int32_t headerId, major, minor;
        // The header id is not checked, but it has to be read to bring the position to the version
        // numbers.
        if (!Int32(rootId_, "the stream header") || !Int32(headerId, "the stream header") ||
            !Int32(major, "the stream header") || !Int32(minor, "the stream header")) {
            return false;
        }
        if (major != 1 || minor != 0) {
            // Offset 9 is where the major version starts: one type byte, then four bytes each for
            // the root id and the header id.
            return Fail(9, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                               ", expected 1.0");
        }
        if (rootId_ <= 0)
            return Fail(1, "the root object id " + std::to_string(rootId_) + " is not positive");
        return true;
    }

    bool Library() {
        // The caller has already consumed the type byte, so the record starts one byte back.
        const size_t start = pos_ - 1;
        int32_t id;
        std::string_view name;
        if (!Int32(id, "a library record") || !String(name, "a library name")) return false;
        // Library ids are compared with each other but not with object ids, which have their own
        // list and their own check in Resolve.
        if (std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end()) {
            return Fail(start, "library id " + std::to_string(id) + " is defined twice");
        }
        libraries_.push_back(id);
        return true;
    }

    // Returns with the type byte of the class record consumed, which RootClass relies on. Having
    // no library here is not yet an error; RootClass notices it when it looks up the library id.
    bool RecordsBeforeRoot() {
        for (;;) {
            const size_t start = pos_;
            uint8_t type;
            if (!Byte(type, "the records before the root object")) return false;
            if (type == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes)) return true;
            if (type != static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                return Fail(start, "expected the root object's class record, found " + RecordName(type));
            }
            if (!Library()) return false;
        }
    }

    // Compares the class description with PrefsFields piece by piece: names, then binary types,
    // then primitive types. After it succeeds, Members can read the values by field order alone,
    // since they carry no names.
    bool RootClass() {
        const size_t start = pos_ - 1;
        int32_t id;
        std::string_view name;
        int32_t memberCount;
        if (!Int32(id, "the root class record") || !String(name, "the root class name")) return false;
        if (id != rootId_) {
            return Fail(start, "the root class record has object id " + std::to_string(id) +
                                   " but the header names " + std::to_string(rootId_));
        }
        if (name != "Prefs")
            return Fail(start, "the root object is of class " + Quote(name) + ", not \"Prefs\"");
        if (!Int32(memberCount, "the root class record")) return false;
        if (memberCount != Prefs::FieldCount) {
            return Fail(start, "the root class has " + std::to_string(memberCount) + " members, expected " +
                                   std::to_string(Prefs::FieldCount));
        }
        const auto& fields = PrefsFields();
        for (const PrefsField& field : fields) {
            // Taken before the read, so that the error points at the length prefix of the wrong
            // name.
            const size_t at = pos_;
            std::string_view member;
            if (!String(member, "the member names")) return false;
            if (member != field.name) {
                return Fail(at, "a member is named " + Quote(member) + " where \"" + std::string(field.name) +
                                    "\" was expected");
            }
        }
        // One check covers the whole run of type bytes, one per field, so the loop below can index
        // the data directly.
        if (!Need(fields.size(), "the member types")) return false;
        for (const PrefsField& field : fields) {
            if (data_[pos_] != static_cast<uint8_t>(BinaryTypeOf(KindOf(field)))) {
                return Fail(pos_, "member " + std::string(field.name) + " has binary type " +
                                      std::to_string(data_[pos_]) + ", expected " +
                                      std::to_string(static_cast<int>(BinaryTypeOf(KindOf(field)))));
            }
            ++pos_;
        }
        for (const PrefsField& field : fields) {
            // Strings have no entry in this second table; reading a byte for one would shift all
            // the entries after it.
            if (KindOf(field) == Kind::String) continue;
            uint8_t primitive;
            if (!Byte(primitive, "the member types")) return false;
            if (primitive != static_cast<uint8_t>(PrimitiveTypeOf(KindOf(field)))) {
                return Fail(pos_ - 1, "member " + std::string(field.name) + " has primitive type " +
                                          std::to_string(primitive) + ", expected " +
                                          std::to_string(static_cast<int>(PrimitiveTypeOf(KindOf(field)))));
            }
        }
        int32_t library;
        if (!Int32(library, "the root class record")) return false;
        // The lookup sees just the libraries read so far, so the library record must come before
        // the class that names it.
        if (std::find(libraries_.begin(), libraries_.end(), library) == libraries_.end()) {
            return Fail(pos_ - 4, "the root class names library " + std::to_string(library) +
                                      ", which no record defines");
        }
        // Entering the root makes a second use of its id show up as a duplicate, and a member that
        // refers to it fail with a type mismatch instead of a missing object.
        objects_.push_back({id, Object::Type::Root, 0, 0});
        return true;
    }

    // Fills prefs in field order. Booleans, integers and date-times stand in the stream as bare
    // values, while strings and arrays begin with a record type byte. Values set before a failure
    // do no harm, as Run then drops the record.
    bool Members(Prefs& prefs) {
        const auto& fields = PrefsFields();
        for (size_t i = 0; i < fields.size(); ++i) {
            const PrefsField& field = fields[i];
            const Label what("member ", field.name);
            const size_t at = pos_;
            switch (KindOf(field)) {
                case Kind::Bool: {
                    uint8_t value;
                    if (!Byte(value, what)) return false;
                    // Any other byte is refused instead of being read as true, so a shifted or
                    // damaged stream is noticed here.
                    if (value > 1)
                        return Fail(
                            at, what.Str() + ": a boolean must be 0 or 1, found " + std::to_string(value));
                    prefs.*std::get<bool Prefs::*>(field.member) = value == 1;
                    break;
                }
                case Kind::Int32:
                    if (!Int32(prefs.*std::get<int32_t Prefs::*>(field.member), what)) return false;
                    break;
                case Kind::DateTime: {
                    uint64_t raw;
                    if (!UInt64(raw, what)) return false;
                    const auto value = DateTime::FromBinary(raw);
                    if (!value) return Fail(at, what.Str() + ": the date-time lies beyond the year 9999");
                    prefs.*std::get<DateTime Prefs::*>(field.member) = *value;
                    break;
                }
                case Kind::String:
                case Kind::BoolArray:
                case Kind::IntArray:
                    if (!ReferenceMember(prefs, i, what)) return false;
                    break;
            }
        }
        return true;
    }

    // Accepts a null, a reference to an object elsewhere in the message or, for the string field
    // alone, the string itself in place. An array in place is refused; arrays are expected after
    // the root.
    bool ReferenceMember(Prefs& prefs, size_t index, const Label& what) {
        const size_t at = pos_;
        uint8_t type;
        if (!Byte(type, what)) return false;
        const Kind kind = KindOf(PrefsFields()[index]);
        if (type == static_cast<uint8_t>(RecordType::ObjectNull)) return true;  // the constructed none
        if (type == static_cast<uint8_t>(RecordType::MemberReference)) {
            int32_t id;
            if (!Int32(id, what)) return false;
            // Each field adds at most one reference, so the FieldCount slots of the array suffice.
            // The lookup waits for Resolve, because the object may not have been read yet.
            references_[referenceCount_++] = {index, id, at};
            return true;
        }
        if (kind == Kind::String && type == static_cast<uint8_t>(RecordType::BinaryObjectString)) {
            std::string_view value;
            if (!ObjectString(value)) return false;
            // Copied, as the view points into the input. ObjectString has also entered the string
            // in the object list, so its id counts in the duplicate check.
            prefs.playerName = std::string(value);
            return true;
        }
        return Fail(at, what.Str() + ": expected " + (kind == Kind::String ? "a string" : "a reference") +
                            " or null, found " + RecordName(type));
    }

    // Checks just the sign. Whether the id is already taken is settled in Resolve, once all
    // objects are known.
    bool NewObjectId(int32_t& id, const Label& what) {
        const size_t at = pos_;
        if (!Int32(id, what)) return false;
        if (id <= 0) return Fail(at, "object id " + std::to_string(id) + " is not positive");
        return true;
    }

    bool ObjectString(std::string_view& value) {
        const size_t at = pos_;
        int32_t id;
        if (!NewObjectId(id, "a string record") || !String(value, "a string")) return false;
        if (!IsValidUtf8(value)) return Fail(at, "string " + std::to_string(id) + " is not valid UTF-8");
        // String leaves the position right behind the bytes, so going back by the size gives their
        // start, past the length prefix.
        objects_.push_back(
            {id, Object::Type::String, static_cast<uint32_t>(value.size()), pos_ - value.size()});
        return true;
    }

    // Checks an array and skips over its elements, noting where they are; Resolve decodes them if
    // a member refers to it. A length of 0 is accepted.
    bool Array() {
        const size_t at = pos_;
        int32_t id;
        int32_t length;
        uint8_t primitive;
        if (!NewObjectId(id, "an array record") || !Int32(length, "an array record") ||
            !Byte(primitive, "an array record")) {
            return false;
        }
        if (length < 0) return Fail(at, "array " + std::to_string(id) + " has a negative length");
        Object::Type type;
        uint64_t elementSize;
        if (primitive == static_cast<uint8_t>(PrimitiveType::Boolean)) {
            type = Object::Type::BoolArray;
            elementSize = 1;
        } else if (primitive == static_cast<uint8_t>(PrimitiveType::Int32)) {
            type = Object::Type::IntArray;
            elementSize = 4;
        } else {
            return Fail(at, "array " + std::to_string(id) + " holds primitive type " +
                                std::to_string(primitive) + ", which the record never uses");
        }
        const Label what("the elements of array ", {}, id);
        // The product is taken in 64 bits, since a length of 2147483647 with 4-byte elements makes
        // 8589934588 bytes. As this check comes first, Resolve never allocates more elements than
        // the input holds.
        if (!Need(static_cast<uint64_t>(length) * elementSize, what)) return false;
        const size_t elements = pos_;
        // Booleans are checked even if no member uses the array. Integers need no such pass,
        // because any four bytes form a valid value.
        if (type == Object::Type::BoolArray) {
            for (size_t i = 0; i < static_cast<size_t>(length); ++i) {
                if (data_[pos_ + i] > 1) {
                    return Fail(pos_ + i, what.Str() + ": a boolean must be 0 or 1, found " +
                                              std::to_string(data_[pos_ + i]));
                }
            }
        }
        pos_ += static_cast<size_t>(static_cast<uint64_t>(length) * elementSize);
        objects_.push_back({id, type, static_cast<uint32_t>(length), elements});
        return true;
    }

    // Arrays, strings and libraries may come in any order and number here. The message-end record
    // is required: running out of bytes without one is an error.
    bool RecordsAfterRoot() {
        for (;;) {
            const size_t at = pos_;
            uint8_t type;
            if (!Byte(type, "the records after the root object (no message-end record)")) return false;
            switch (static_cast<RecordType>(type)) {
                case RecordType::MessageEnd:
                    return true;  // whatever follows is stale and ignored
                case RecordType::ArraySinglePrimitive:
                    if (!Array()) return false;
                    break;
                case RecordType::BinaryObjectString: {
                    // The text is not needed here, since ObjectString has noted the id and offset
                    // through which Resolve finds it.
                    std::string_view ignored;
                    if (!ObjectString(ignored)) return false;
                    break;
                }
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                default:
                    return Fail(at, "unexpected " + RecordName(type) + " after the root object");
            }
        }
    }

    // Runs last, when all objects are known. Two members may refer to the same object, and each
    // then gets its own copy; objects without a reference are left out without an error.
    bool Resolve(Prefs& prefs) {
        // Sorting puts equal ids side by side for the duplicate check and lets the lookups below
        // use a binary search.
        std::sort(objects_.begin(), objects_.end(),
                  [](const Object& a, const Object& b) { return a.id < b.id; });
        const auto twice = std::adjacent_find(objects_.begin(), objects_.end(),
                                              [](const Object& a, const Object& b) { return a.id == b.id; });
        // Must come before the lookups: with two objects under one id, the search could not tell
        // which one was meant.
        if (twice != objects_.end())
            return Fail(pos_, "object id " + std::to_string(twice->id) + " is used twice");
        for (size_t r = 0; r < referenceCount_; ++r) {
            const Reference& ref = references_[r];
            const PrefsField& field = PrefsFields()[ref.field];
            const auto found = std::lower_bound(objects_.begin(), objects_.end(), ref.id,
                                                [](const Object& o, int32_t id) { return o.id < id; });
            const std::string_view name = field.name;
            // The search gives the first id that is not lower, which may be a different one: with
            // ids 1, 2 and 5, looking for 3 finds 5.
            if (found == objects_.end() || found->id != ref.id) {
                return Fail(ref.at, "member " + std::string(name) + " refers to object " +
                                        std::to_string(ref.id) + ", which the message does not hold");
            }
            const Object& object = *found;
            const Kind kind = KindOf(field);
            // Only string and array members are noted as references, so the last case can stand
            // for the integer array.
            const Object::Type wanted = kind == Kind::String      ? Object::Type::String
                                        : kind == Kind::BoolArray ? Object::Type::BoolArray
                                                                  : Object::Type::IntArray;
            if (object.type != wanted) {
                return Fail(ref.at, "member " + std::string(name) + " refers to object " +
                                        std::to_string(ref.id) + ", which is " + TypeName(object.type) +
                                        ", not " + TypeName(wanted));
            }
            // Offset and count were checked against the input when the object was read, so the
            // copies below need no further bounds check.
            const uint8_t* begin = data_ + object.offset;
            switch (kind) {
                case Kind::String:
                    prefs.playerName = std::string(reinterpret_cast<const char*>(begin), object.count);
                    break;
                case Kind::BoolArray: {
                    auto& target = prefs.*std::get<Prefs::BoolArray Prefs::*>(field.member);
                    // With a count of 0 this still sets the member, so an empty array stays
                    // distinct from a null one, which ReferenceMember leaves as constructed.
                    target.emplace(object.count);
                    for (size_t i = 0; i < object.count; ++i)
                        (*target)[i] = begin[i] != 0;
                    break;
                }
                case Kind::IntArray: {
                    auto& target = prefs.*std::get<Prefs::IntArray Prefs::*>(field.member);
                    target.emplace(object.count);
                    for (size_t i = 0; i < object.count; ++i) {
                        // Put together byte by byte, because the elements may start at any offset
                        // and are little-endian on every machine. FE FF FF FF gives -2.
                        const uint8_t* e = begin + 4 * i;
                        (*target)[i] = static_cast<int32_t>(
                            static_cast<uint32_t>(e[0]) | static_cast<uint32_t>(e[1]) << 8 |
                            static_cast<uint32_t>(e[2]) << 16 | static_cast<uint32_t>(e[3]) << 24);
                    }
                    break;
                }
                default:
                    break;
            }
        }
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    // Never exceeds size_; Need depends on that. Call Need before moving it.
    size_t pos_ = 0;
    std::string error_;
    // Set by Header and compared by RootClass with the id in the class record.
    int32_t rootId_ = 0;
    std::vector<int32_t> libraries_;
    std::vector<Object> objects_ = [] {
        std::vector<Object> objects;
        objects.reserve(8);  // the root, a name and four arrays
        return objects;
    }();
    // Just the first referenceCount_ entries are in use; the rest are zeroed and mean nothing.
    std::array<Reference, Prefs::FieldCount> references_{};
    size_t referenceCount_ = 0;
};

}  // namespace

// Each call has its own parser, so calls share no state. The result holds copies, so the bytes may
// be released once this returns.
LoadResult NrbfReader::Read(std::span<const uint8_t> bytes) {
    return Parser(bytes).Run();
}

}  // namespace tamsolo
