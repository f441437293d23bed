/*
 * Encodes values into a growing byte vector and decodes them from a span, building numbers byte by
 * byte with shifts so the layout does not depend on the host's byte order. Reads check the
 * remaining bytes through Need before they touch the data. The first failure is stored as text in
 * error_, which doubles as the error flag that makes later reads fail. Records carry no type tags,
 * so reads must follow the order of the writes.
 */
#include "engine/core/BinaryIO.h"

#include <bit>
#include <cstring>

#include "engine/core/Str.h"

namespace engine {

void BinaryWriter::WriteInt32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void BinaryWriter::WriteBool(bool v) {
    bytes_.push_back(v ? 1 : 0);
}

void BinaryWriter::WriteDouble(double v) {
    const uint64_t u = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void BinaryWriter::WriteString(std::string_view utf8) {
    // The loop tests after writing, so an empty string still gets its one length byte, 0. A length
    // of 300 is written as AC 02: the low seven bits 0x2C with the high bit set, then 2.
    uint64_t n = utf8.size();
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        bytes_.push_back(b);
    } while (n);
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
}

bool BinaryReader::Fail(std::string text) {
    // Keeps the first message, which names the original cause; the false result lets callers write
    // "return Fail(...)".
    if (error_.empty()) error_ = std::move(text);
    return false;
}

bool BinaryReader::Need(size_t n, const char* what) {
    if (!ok()) return false;
    if (remaining() >= n) return true;
    return Fail(Str("unexpected end of data at byte ", pos_, ": ", what, " needs ", n,
                    n == 1 ? " byte, " : " bytes, ", remaining(), " left"));
}

bool BinaryReader::ReadByte(uint8_t& out) {
    if (!Need(1, "a byte")) return false;
    out = bytes_[pos_++];
    return true;
}

bool BinaryReader::ReadInt32(int32_t& out) {
    if (!Need(4, "an int32")) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    out = static_cast<int32_t>(u);
    return true;
}

bool BinaryReader::ReadBool(bool& out) {
    if (!Need(1, "a bool")) return false;
    out = bytes_[pos_++] != 0;
    return true;
}

bool BinaryReader::ReadDouble(double& out) {
    if (!Need(8, "a double")) return false;
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 8;
    out = std::bit_cast<double>(u);
    return true;
}

bool BinaryReader::ReadString(std::string& out) {
    if (!ok()) return false;
    const size_t start = pos_;
    // A length is a non-negative 32-bit count: at most 5 groups, the fifth holding the top 4 bits.
    uint64_t n = 0;
    for (int group = 0;; ++group) {
        if (!Need(1, "a string length")) return false;
        const uint8_t b = bytes_[pos_++];
        // The fifth group starts at bit 28, so only its low three bits fit in 31. The mask also
        // covers the continuation bit, which ends the loop here at the latest.
        if (group == 4 && (b & 0xF8) != 0)
            return Fail(Str("bad string length at byte ", start, ": more than 31 bits"));
        n |= static_cast<uint64_t>(b & 0x7F) << (7 * group);
        if (!(b & 0x80)) break;
    }
    if (n > kMaxStringBytes)
        return Fail(
            Str("string length ", n, " at byte ", start, " is beyond the limit of ", kMaxStringBytes));
    // Must come before the assign, which trusts n. On this failure pos_ stays just after the
    // length bytes.
    if (n > remaining())
        return Fail(Str("string length ", n, " at byte ", start, " is beyond the end of data (", remaining(),
                        " bytes left)"));
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<size_t>(n));
    pos_ += static_cast<size_t>(n);
    return true;
}

}  // namespace engine
