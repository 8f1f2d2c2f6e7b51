/*
 * Builds binary messages piece by piece with Message, feeds them to NrbfReader and checks either
 * the resulting Prefs or the text of the refusal. A message goes in order through header, library,
 * class and member values, then the arrays and strings that the members refer to by id, then the
 * end record. The accepted cases show how ids, nulls and date-time bits are resolved; a table of
 * refusals spoils one thing at a time. Replaced global allocation functions measure the largest
 * request during a read, so a huge count in a short message can be shown to cost no memory.
 */
#include "persistence/record/nrbf_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "persistence/record/nrbf_writer.h"
#include "test_support.h"
#include "tests/support/case_name.h"

// Records the largest allocation while a read runs, to show that no count from the file is trusted.
namespace {
// Tracking stays off outside the measured read. Both variables are atomic because the operator
// below serves every thread of the program.
std::atomic<bool> trackAllocations{false};
std::atomic<size_t> largestAllocation{0};
}  // namespace

// The replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    // Array new is covered as well, since its standard version calls this operator.
    if (trackAllocations.load(std::memory_order_relaxed)) {
        size_t seen = largestAllocation.load();
        // Raises the maximum without losing a larger value stored by another thread: a failed
        // exchange reloads seen, and the loop ends once size is no longer larger.
        while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form is replaced too, so that memory from malloc goes back to free whichever form of
// delete is called.
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace tamsolo {
namespace {

using testing::Bytes;
using testing::Message;
using Slots = Message::Slots;

LoadResult Read(const Message& message) {
    return NrbfReader::Read(message.bytes);
}

TEST(NrbfReader, ReadsTheUsualShapeWithItsValues) {
    // The usual ids are 3 for rewardVal, 4 for playerName, 5 for productBought, 6 for
    // unlockedActivity and 7 for activityOpened. Many cases below rely on this numbering.
    const LoadResult read = Read(Message().Prelude().Members(Message::UsualSlots()).UsualArrays().End());
    ASSERT_TRUE(read) << read.error;
    const Prefs& prefs = *read.prefs;
    EXPECT_TRUE(prefs.gameAudio);
    EXPECT_FALSE(prefs.gameMusic);
    EXPECT_EQ(prefs.goldCoins, 7);
    EXPECT_EQ(prefs.lastSelectedBgColor, 2);
    EXPECT_EQ(prefs.activityStartVal, 3);
    EXPECT_TRUE(prefs.appRated);
    EXPECT_FALSE(prefs.ads_LocationPermission);
    EXPECT_EQ(prefs.rewardVal, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(prefs.playerName, "Ana");
    EXPECT_EQ(prefs.productBought, (std::vector<bool>{true, false}));
    EXPECT_EQ(prefs.unlockedActivity, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(prefs.activityOpened, (std::vector<bool>{false, true, false, false}));
}

TEST(NrbfReader, ResolvesReferencesByIdInAnyOrderAndShared) {
    // Both activity members name array 20; the arrays come in an order unlike the members'.
    const Slots slots{Message::Ref(9), Message::Null(), Message::Ref(30), Message::Ref(20), Message::Ref(20)};
    // The members come before the arrays they name, so a reference can be resolved only once the
    // later records have been read. Ids 20, 30 and 9 are neither sorted nor consecutive.
    const LoadResult read = Read(Message()
                                     .Prelude()
                                     .Members(slots)
                                     .BoolArray(20, {1, 0, 1})
                                     .BoolArray(30, {0})
                                     .IntArray(9, {-5, 2147483647})
                                     .End());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.prefs->unlockedActivity, (std::vector<bool>{true, false, true}));
    // Sharing one array is allowed: both members end up with the values of array 20.
    EXPECT_EQ(read.prefs->activityOpened, read.prefs->unlockedActivity);
    EXPECT_EQ(read.prefs->productBought, (std::vector<bool>{false}));
    EXPECT_EQ(read.prefs->rewardVal, (std::vector<int32_t>{-5, 2147483647}));
    EXPECT_FALSE(read.prefs->playerName.has_value());
}

TEST(NrbfReader, TakesTheNameByReferenceToAStringRecord) {
    Slots slots = Message::UsualSlots();
    // The name is usually written inline in its member slot. Here the slot holds only a reference,
    // and the string follows as a record of its own after the arrays.
    slots.playerName = Message::Ref(40);
    const LoadResult read =
        Read(Message().Prelude().Members(slots).UsualArrays().ObjectString(40, "Zoë \"Z\"").End());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.prefs->playerName, "Zoë \"Z\"");
}

TEST(NrbfReader, KeepsEmptyApartFromNoneAndTheKindBitsAsStored) {
    // The top two bits of a stored date-time hold its kind and the lower 62 its ticks. Kind 3
    // reads as local time just as 2 does, so the raw bits are kept to write the same value back.
    const uint64_t ambiguousLocal = (uint64_t{3} << 62) | 638199144001234567;
    const uint64_t utc = (uint64_t{1} << 62) | 5;
    const Slots slots{Message::Ref(3), Message::Inline(4, ""), Message::Null(), Message::Ref(5),
                      Message::Ref(6)};
    const Message message = Message()
                                .Prelude()
                                .Members(slots, ambiguousLocal, utc)
                                .IntArray(3, {})
                                .BoolArray(5, {})
                                .BoolArray(6, {})
                                .End();
    const LoadResult read = Read(message);
    ASSERT_TRUE(read) << read.error;
    // An array of length 0 stays an empty list, while the null slot for productBought stays
    // without a value. Merging the two would change the bytes written back.
    EXPECT_EQ(read.prefs->rewardVal, std::vector<int32_t>{});
    EXPECT_EQ(read.prefs->playerName, "");
    EXPECT_FALSE(read.prefs->productBought.has_value());
    EXPECT_EQ(read.prefs->firstTimeOpenTime.GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(read.prefs->firstTimeOpenTime.KindBits(), 3);
    EXPECT_EQ(read.prefs->firstTimeOpenTime.Ticks(), 638199144001234567);
    EXPECT_EQ(read.prefs->lastNotificationFireTime.GetKind(), DateTime::Kind::Utc);
    // Written back, the record keeps its ids in the app's order, so these bytes come back exactly.
    EXPECT_EQ(NrbfWriter::Write(*read.prefs), message.bytes);
}

TEST(NrbfReader, RefusesCountsBeyondTheBytesLeftBeforeAllocating) {
    struct Case {
        const char* name;
        Message message;
    };
    // String lengths are stored seven bits to a byte, lowest first, with the high bit set while
    // more bytes follow. Four bytes of 0xff give 28 one-bits and 0x07 adds three more, making 31.
    Slots slots = Message::UsualSlots();
    // A name of 2^31-1 bytes, of which the file holds the other members only.
    slots.playerName = Message()
                           .Record(nrbf::RecordType::BinaryObjectString)
                           .Int32(4)
                           .Byte(0xff)
                           .Byte(0xff)
                           .Byte(0xff)
                           .Byte(0xff)
                           .Byte(0x07)
                           .bytes;
    const Message hugeName = Message().Prelude().Members(slots);
    const Case cases[] = {
        {"int array", Message()
                          .Prelude()
                          .Members(Message::UsualSlots())
                          .Record(nrbf::RecordType::ArraySinglePrimitive)
                          .Int32(3)
                          .Int32(0x7fffffff)
                          .Byte(8)
                          .Int32(1)
                          .Int32(2)
                          .End()},
        {"bool array", Message()
                           .Prelude()
                           .Members(Message::UsualSlots())
                           .Record(nrbf::RecordType::ArraySinglePrimitive)
                           .Int32(3)
                           .Int32(0x7fffffff)
                           .Byte(1)
                           .Byte(1)
                           .End()},
        {"string", hugeName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the messages small, so an ordinary read has no reason to come near the 4096-byte
        // limit checked below.
        ASSERT_LT(c.message.bytes.size(), 700u);
        largestAllocation = 0;
        // Only the read lies between switching tracking on and off. The maximum is reset first,
        // and building messages or reporting failures is not counted.
        trackAllocations = true;
        const LoadResult read = Read(c.message);
        trackAllocations = false;
        EXPECT_FALSE(read);
        // Naming the early end shows that the count was compared with the bytes left. A refusal
        // for some other reason would prove nothing about the count.
        EXPECT_NE(read.error.find("the file ends inside"), std::string::npos) << read.error;
        EXPECT_LT(largestAllocation.load(), 4096u);
    }
}

// The build function makes the message when the test runs, and error is a part of the expected
// text, not the whole of it.
struct Refusal {
    const char* name;
    std::function<Message()> build;
    const char* error;
};

// Stops after the member values: the arrays they refer to and the end record are left for the
// caller to add or leave out.
Message Usual(const Slots& slots = Message::UsualSlots()) {
    return Message().Prelude().Members(slots);
}

// Each entry expects one particular reason, so the rest of its message is valid at least up to the
// point where the reader should stop. The date-time case uses the first tick after the last one of
// the year 9999.
const Refusal kRefusals[] = {
    {"empty", [] { return Message(); }, "the file is empty"},
    {"text file", [] { return Message().String("{\"gameAudio\": true}"); }, "not a binary object message"},
    {"version 2.0", [] { return Message().Header(1, 2, 0).Library().Class(); }, "format version 2.0"},
    {"root id 0", [] { return Message().Header(0).Library().Class(0); }, "not positive"},
    {"root id differs", [] { return Message().Header(1).Library().Class(5); }, "header names 1"},
    {"other class", [] { return Message().Header().Library().Class(1, "Player"); },
     "class \"Player\", not \"Prefs\""},
    {"unknown library", [] { return Message().Header().Library(2).Class(1, "Prefs", 9); }, "library 9"},
    {"library twice", [] { return Message().Header().Library(2).Library(2).Class(); }, "defined twice"},
    {"class first thing missing", [] { return Message().Header().Library().Byte(3); },
     "expected the root object's class record, found record type 3 (ClassWithMembers)"},
    {"member count",
     [] {
         // Skips the 17-byte header, the 76-byte library record, then the class record's type
         // byte, its 4-byte id and the 6 bytes of "Prefs" with its length. That is offset 104, the
         // low byte of the member count.
         Message m = Message().Header().Library().Class();
         m.bytes[17 + 76 + 1 + 4 + 6] = 22;
         return m;
     },
     "has 22 members, expected 23"},
    {"member renamed",
     [] {
         // Fifteen bytes of the class record come before the first member name: type, id, class
         // name and the 4-byte count. One more skips the name's length byte and lands on its first
         // letter.
         Message m = Message().Header().Library().Class();
         m.bytes[17 + 76 + 15 + 1] = 'G';  // gameAudio -> GameAudio
         return m;
     },
     "named \"GameAudio\" where \"gameAudio\" was expected"},
    {"member type",
     [] {
         // Counted from the end: 4 bytes of library id, 22 bytes of extra type information and 23
         // binary types, one for each member. Only the string member has no extra byte, hence 22.
         // Index 8 among the types is rewardVal.
         Message m = Message().Header().Library().Class();
         m.bytes[m.bytes.size() - 4 - 22 - 23 + 8] = 0;  // rewardVal as a primitive
         return m;
     },
     "member rewardVal has binary type 0, expected 7"},
    {"primitive type",
     [] {
         // The extra type bytes end just before the 4-byte library id, and the two date-times are
         // the last members. The second byte from that end therefore belongs to firstTimeOpenTime.
         Message m = Message().Header().Library().Class();
         m.bytes[m.bytes.size() - 4 - 2] = 12;  // firstTimeOpenTime as a Decimal
         return m;
     },
     "member firstTimeOpenTime has primitive type 12, expected 13"},
    {"boolean byte 2",
     [] {
         Message m = Usual().UsualArrays().End();
         // The prelude ends with the class record, so its length is the offset of the first member
         // value, gameAudio.
         m.bytes[Message().Prelude().bytes.size()] = 2;
         return m;
     },
     "member gameAudio: a boolean must be 0 or 1, found 2"},
    {"boolean element 2",
     [] {
         // The value 2 is the second element of array 5. The other arrays are empty and present,
         // so no missing reference can be reported instead.
         return Usual().IntArray(3, {}).BoolArray(5, {1, 2}).BoolArray(6, {}).BoolArray(7, {}).End();
     },
     "a boolean must be 0 or 1, found 2"},
    {"date-time past 9999",
     [] { return Message().Prelude().Members(Message::UsualSlots(), 3155378976000000000u); },
     "beyond the year 9999"},
    {"reference to nothing", [] { return Usual().IntArray(3, {}).BoolArray(5, {}).BoolArray(6, {}).End(); },
     "member activityOpened refers to object 7, which the message does not hold"},
    {"reference of the wrong type",
     [] { return Usual().BoolArray(3, {}).BoolArray(5, {}).BoolArray(6, {}).BoolArray(7, {}).End(); },
     "member rewardVal refers to object 3, which is an array of booleans, not an array of 32-bit integers"},
    {"reference to the root",
     [] {
         // Id 1 does exist in the message, so this is not a dangling reference: the root object
         // has an id but cannot serve as a member's array.
         return Usual({Message::Ref(1), Message::Null(), Message::Null(), Message::Null(), Message::Null()})
             .End();
     },
     "which is the root object"},
    {"name refers to an array",
     [] {
         return Usual({Message::Null(), Message::Ref(8), Message::Null(), Message::Null(), Message::Null()})
             .BoolArray(8, {})
             .End();
     },
     "member playerName refers to object 8, which is an array of booleans, not a string"},
    {"id used twice",
     [] {
         // The repeated array has the same type and content as the first, so the id alone is at
         // fault.
         return Usual()
             .IntArray(3, {})
             .BoolArray(5, {})
             .BoolArray(6, {})
             .BoolArray(6, {})
             .BoolArray(7, {})
             .End();
     },
     "object id 6 is used twice"},
    {"string id taken by an array",
     [] { return Usual().IntArray(4, {}).BoolArray(5, {}).BoolArray(6, {}).BoolArray(7, {}).End(); },
     "object id 4 is used twice"},
    {"negative id", [] { return Usual().IntArray(-3, {}).End(); }, "object id -3 is not positive"},
    {"negative length",
     [] { return Usual().Record(nrbf::RecordType::ArraySinglePrimitive).Int32(3).Int32(-1).Byte(8).End(); },
     "negative length"},
    {"array of bytes",
     [] { return Usual().Record(nrbf::RecordType::ArraySinglePrimitive).Int32(3).Int32(0).Byte(2).End(); },
     "primitive type 2"},
    {"array inline in a member",
     [] {
         // The array has the right type for rewardVal but stands in the member slot itself, where
         // only a reference or null is accepted.
         return Usual({Message().IntArray(3, {}).bytes, Message::Null(), Message::Null(), Message::Null(),
                       Message::Null()});
     },
     "member rewardVal: expected a reference or null, found record type 15 (ArraySinglePrimitive)"},
    {"nulls run together",
     [] {
         // The bytes form a single record that stands for two nulls in a row. The reader takes one
         // null record for each member, so it refuses this at playerName.
         return Usual({Message::Null(), Message().Byte(13).Byte(2).bytes, Message::Null(), Message::Null(),
                       Message::Null()});
     },
     "member playerName: expected a string or null"},
    {"name not UTF-8",
     [] {
         // 0xc3 opens a two-byte UTF-8 sequence, but '(' is not a continuation byte.
         return Usual({Message::Ref(3), Message::Inline(4, "\xc3("), Message::Ref(5), Message::Ref(6),
                       Message::Ref(7)});
     },
     "string 4 is not valid UTF-8"},
    {"name length of 6 bytes",
     [] {
         // The first four length bytes add nothing but say that more follow. The fifth puts 0x10
         // at bit 28, which makes 2^32, more than a 32-bit length can hold.
         return Usual({Message::Null(),
                       Message()
                           .Record(nrbf::RecordType::BinaryObjectString)
                           .Int32(4)
                           .Byte(0x80)
                           .Byte(0x80)
                           .Byte(0x80)
                           .Byte(0x80)
                           .Byte(0x10)
                           .bytes,
                       Message::Null(), Message::Null(), Message::Null()});
     },
     "is too large"},
    {"unexpected record after the root",
     [] { return Usual().UsualArrays().Record(nrbf::RecordType::ObjectNull).End(); },
     "unexpected record type 10 (ObjectNull) after the root object"},
    {"no message end", [] { return Usual().UsualArrays(); }, "no message-end record"},
};

class NrbfRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(NrbfRefusal, SaysWhatIsWrong) {
    const LoadResult read = Read(GetParam().build());
    EXPECT_FALSE(read);
    // Matches part of the text, so a message may carry further detail such as an offset. The full
    // error is printed when the part is not found.
    EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

// The case names contain spaces, which GoogleTest does not accept in test names, so they go
// through CaseName first.
INSTANTIATE_TEST_SUITE_P(Nrbf, NrbfRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& param) { return test::CaseName(param.param.name); });

}  // namespace
}  // namespace tamsolo
