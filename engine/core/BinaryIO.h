#pragma once
// Little-endian binary records: int32, a one-byte bool, double, and strings as a byte count in
// 7-bit groups (least significant first, high bit set on every byte but the last) followed by the
// UTF-8 bytes.
//
// The reader never reads past its bytes: a short read or an impossible string length puts it in
// an error state, the failing call returns false, every later call returns false too, and error()
// says what and where. Nothing throws.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BinaryWriter {
public:
    void WriteInt32(int32_t v);
    void WriteBool(bool v);
    void WriteDouble(double v);
    void WriteString(std::string_view utf8);
    void WriteByte(uint8_t v) { bytes_.push_back(v); }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

class BinaryReader {
public:
    // The longest string accepted, whatever bytes remain.
    static constexpr size_t kMaxStringBytes = 16 * 1024 * 1024;

    explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ReadInt32(int32_t& out);
    bool ReadBool(bool& out);  // any byte but 0 is true
    bool ReadDouble(double& out);
    bool ReadString(std::string& out);
    bool ReadByte(uint8_t& out);

    bool ok() const { return error_.empty(); }
    // Empty while ok: "unexpected end of data at byte 12: an int32 needs 4 bytes, 2 left".
    const std::string& error() const { return error_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    bool Need(size_t n, const char* what);
    bool Fail(std::string text);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace engine
