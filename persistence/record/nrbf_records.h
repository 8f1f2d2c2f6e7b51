#pragma once

#include <cstdint>
#include <string_view>

namespace tamsolo {

/// Record, member-type and primitive-type codes of the binary object format, as far as the player
/// record uses them.
namespace nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

enum class BinaryType : uint8_t { Primitive = 0, String = 1, PrimitiveArray = 7 };

enum class PrimitiveType : uint8_t { Boolean = 1, Int32 = 8, DateTime = 13 };

/// The library name the app's own serializer writes unless told otherwise.
inline constexpr std::string_view DefaultLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace nrbf
}  // namespace tamsolo
