/*
 * Turns WAV bytes, read from disk or synthesised, into clips. LoadWavFile and Create both end in
 * FromWav, which walks the chunks, checks the format, works out the length and keeps the whole
 * file image in the clip.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Little-endian: bytes 44 AC 00 00 give 0xAC44, or 44100. The top byte is widened to unsigned
// first, because 0x80 or more shifted by 24 does not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(std::uint8_t(x));
    v.push_back(std::uint8_t(x >> 8));
}
void PutTag(std::vector<std::uint8_t>& v, const char* tag) {
    v.insert(v.end(), tag, tag + 4);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::vector<std::uint8_t> bytes, std::string name,
                                              std::string* error) {
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    const size_t n = bytes.size();
    // The RIFF size field in bytes 4 to 7 is not used; the chunk walk is bounded by the real byte
    // count instead.
    if (n < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    bool haveFmt = false;
    size_t dataBytes = 0;
    bool haveData = false;
    size_t pos = 12;
    // A full 8-byte chunk header must remain, which also keeps avail below from wrapping under
    // zero.
    while (pos + 8 <= n) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const size_t size = U32(chunk + 4);
        const size_t body = pos + 8;
        const size_t avail = n - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return fail("format chunk too short");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            blockAlign = U16(chunk + 20);
            bits = U16(chunk + 22);
            // Offset 32 is byte 24 of the chunk body, where the sub-format begins; its first two
            // bytes hold the plain format code that is checked below.
            if (format == 0xFFFE && size >= 40 && avail >= 40) format = U16(chunk + 32);  // extensible
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data size past the end of the file (an interrupted write) keeps what is there.
            dataBytes = std::min(size, avail);
            haveData = true;
            // The walk ends at the first data chunk, so a format chunk has to come before it.
            break;
        }
        if (size > avail) break;
        // Chunk bodies are padded to an even size: a 5-byte body moves pos on by 6.
        pos = body + size + (size & 1);
    }
    if (!haveFmt) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    if (format != 1 && format != 3) return fail("not PCM or float samples");
    if (channels < 1 || channels > 8) return fail("bad channel count");
    if (rate < 1000 || rate > 384000) return fail("bad sample rate");
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return fail("unsupported sample size");
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. It also rules out zero, which the division
    // below relies on.
    if (blockAlign != channels * bits / 8) return fail("inconsistent block size");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency_ = int(rate);
    clip->channels_ = channels;
    clip->bits_ = bits;
    // A trailing partial block is dropped: 10 data bytes in blocks of 4 give 2 samples per
    // channel.
    clip->samples_ = int(dataBytes / size_t(blockAlign));
    clip->length_ = float(double(clip->samples_) / double(rate));
    clip->wav_ = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the file";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromWav(std::move(bytes), file.stem().string(), error);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float seconds, int frequency, float toneHz) {
    // A negative duration becomes an empty clip.
    const int samples = std::max(0, int(std::lround(double(seconds) * frequency)));
    std::vector<std::uint8_t> v;
    v.reserve(44 + size_t(samples) * 2);
    PutTag(v, "RIFF");
    // The size counts what follows the first 8 bytes: 0.1 s at 22050 Hz is 2205 samples, so 36 +
    // 4410 = 4446.
    Put32(v, std::uint32_t(36 + samples * 2));
    PutTag(v, "WAVE");
    PutTag(v, "fmt ");
    Put32(v, 16);
    Put16(v, 1);
    Put16(v, 1);
    Put32(v, std::uint32_t(frequency));
    Put32(v, std::uint32_t(frequency * 2));
    Put16(v, 2);
    Put16(v, 16);
    PutTag(v, "data");
    Put32(v, std::uint32_t(samples * 2));
    for (int i = 0; i < samples; ++i) {
        // A quarter of full scale, so peaks reach about 8192 of 32767.
        const double s = toneHz > 0 ? 0.25 * std::sin(2.0 * M_PI * toneHz * i / frequency) : 0.0;
        Put16(v, std::uint16_t(std::int16_t(std::lround(s * 32767))));
    }
    // The reason for a failure is dropped here; a frequency outside 1000 to 384000 gives a null
    // clip.
    return FromWav(std::move(v), std::move(name), nullptr);
}

}  // namespace engine
