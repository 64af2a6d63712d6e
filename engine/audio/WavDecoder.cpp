/*
 * Walks the chunks of a RIFF WAVE file and converts its first data chunk to mono floats. Decode
 * takes the chunks in file order: ReadFormat checks the format chunk and fills a Format, which the
 * data chunk then needs to find frame and sample sizes, and Sample converts one value at a time.
 * Sizes stated by the file are compared with the bytes present before they are used. The output is
 * touched only after the last check has passed, so a refused file leaves it as it was.
 */
#include "engine/audio/WavDecoder.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace engine {

namespace {

constexpr std::uint32_t FORMAT_PCM = 1;
constexpr std::uint32_t FORMAT_FLOAT = 3;
constexpr std::uint32_t FORMAT_EXTENSIBLE = 0xFFFE;

// Little-endian fields, read byte by byte: the same on every machine, with no alignment rules.
std::uint32_t U16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8; }
// Both halves are unsigned, so the shift into the top bit is well defined. The bytes 44 AC 00 00
// (hex) give 0xAC44, which is 44100.
std::uint32_t U32(const unsigned char* p) { return U16(p) | U16(p + 2) << 16; }

// The format chunk as read. Once ReadFormat has accepted it, `tag` is PCM or float, never
// extensible, and `blockAlign` is the bytes of one frame over all channels, at least 1.
struct Format {
    std::uint32_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// One sample of `bits` at `p`, full scale at ±1.
float Sample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            const std::uint32_t raw = U32(p);
            float value;
            // The bits are copied instead of casting the pointer, which would break the aliasing
            // rules.
            std::memcpy(&value, &raw, sizeof value);
            return value;
        }
        const std::uint64_t raw = static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
        double value;
        std::memcpy(&value, &raw, sizeof value);
        return static_cast<float>(value);
    }
    // Each width is divided by half its range, so the lowest value is exactly -1 and the highest
    // falls just short of 1: for 8 bits, 0 gives -1, 128 gives 0 and 255 gives about 0.992.
    switch (bits) {
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // the one unsigned width
        case 16: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        case 24: {
            // Bit 23 is the sign: shifted to the top of 32 bits and back, it fills the rest.
            const std::uint32_t raw = (U16(p) | static_cast<std::uint32_t>(p[2]) << 16) << 8;
            // The low 8 bits are zero after the shift, so the division is exact. The bytes FF FF
            // FF become 0xFFFFFF00, which is -256 as a signed number, then -1, then -1/8388608.
            return static_cast<float>(static_cast<std::int32_t>(raw) / 256) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
    }
}

std::optional<std::string> ReadFormat(const unsigned char* p, std::uint32_t size, Format& format) {
    if (size < 16) return "its format chunk is too short";
    format.tag = U16(p);
    format.channels = static_cast<int>(U16(p + 2));
    format.sampleRate = static_cast<int>(U32(p + 4));
    format.blockAlign = static_cast<int>(U16(p + 12));
    format.bits = static_cast<int>(U16(p + 14));
    if (format.tag == FORMAT_EXTENSIBLE) {
        // The real format is the first two bytes of the sub-format's identifier.
        if (size < 40) return "its extensible format chunk is too short";
        // The identifier starts at byte 24 and is 16 bytes long, hence the 40 bytes asked for. The
        // tag is replaced before the checks below, so they treat plain and extensible files alike.
        format.tag = U16(p + 24);
    }
    if (format.tag != FORMAT_PCM && format.tag != FORMAT_FLOAT) {
        return "its samples are of format " + std::to_string(format.tag) + ", which is not read (PCM and float samples are)";
    }
    const bool isFloat = format.tag == FORMAT_FLOAT;
    const bool readable = isFloat ? (format.bits == 32 || format.bits == 64)
                                  : (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    if (!readable) {
        return std::to_string(format.bits) + "-bit " + (isFloat ? "float" : "PCM") + " samples are not read (" +
               (isFloat ? "32 and 64 bits are" : "8, 16, 24 and 32 bits are") + ")";
    }
    if (auto problem = SoundSamples::LayoutProblem(format.channels, format.sampleRate)) return problem;
    // Sample steps through a frame by sample size and Decode steps by `blockAlign`, so the two
    // must agree: stereo at 24 bits needs 2 * 24 / 8 = 6. As channels and bits are already
    // checked, a match also means that `blockAlign` is not 0, and Decode can divide by it.
    if (format.blockAlign != format.channels * format.bits / 8) {
        return "its frames are " + std::to_string(format.blockAlign) + " bytes, not the " +
               std::to_string(format.channels * format.bits / 8) + " that its channels and sample size make";
    }
    return std::nullopt;
}

}  // namespace

bool WavDecoder::Decode(std::string_view bytes, double maxSeconds, SoundSamples& out, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "it is not a WAV file (no RIFF WAVE header)";
        return false;
    }
    std::optional<Format> format;
    // The first chunk follows the 12 bytes of "RIFF", the size and "WAVE". The RIFF size itself is
    // not consulted; the real length of the input bounds the walk.
    std::size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char* chunk = data + at;
        const std::string name(reinterpret_cast<const char*>(chunk), 4);
        const std::uint32_t chunkSize = U32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees that `body` is at most `size`, so the subtraction can't
        // wrap, whereas adding a huge chunk size to `body` could where size_t has 32 bits.
        if (chunkSize > size - body) {
            error = "it is cut short: its \"" + name + "\" chunk says " + std::to_string(chunkSize) + " bytes and " +
                    std::to_string(size - body) + " follow";
            return false;
        }
        if (name == "fmt ") {
            // Starts from a fresh Format, so a second format chunk before the data replaces the
            // first entirely.
            format.emplace();
            if (auto problem = ReadFormat(data + body, chunkSize, *format)) {
                error = *problem;
                return false;
            }
        } else if (name == "data") {
            if (!format) {
                error = "its data chunk comes before its format chunk";
                return false;
            }
            const auto frameBytes = static_cast<std::size_t>(format->blockAlign);
            // Rounds down: a partial frame at the end is dropped, so 10 bytes of 4-byte frames
            // give 2 frames.
            const std::size_t frames = chunkSize / frameBytes;
            if (frames == 0) {
                error = "it holds no samples";
                return false;
            }
            if (static_cast<double>(frames) > maxSeconds * format->sampleRate) {
                error = SoundSamples::LongerThan(maxSeconds);
                return false;
            }
            const int sampleBytes = format->bits / 8;
            const bool isFloat = format->tag == FORMAT_FLOAT;
            const float share = 1.0f / static_cast<float>(format->channels);
            out.sampleRate = format->sampleRate;
            out.samples.assign(frames, 0.0f);
            for (std::size_t frame = 0; frame < frames; ++frame) {
                const unsigned char* p = data + body + frame * frameBytes;
                float sum = 0.0f;
                for (int c = 0; c < format->channels; ++c) sum += Sample(p + c * sampleBytes, format->bits, isFloat);
                // A float file may hold anything: what is no number is silence, not a mix gone bad.
                out.samples[frame] = std::isfinite(sum) ? sum * share : 0.0f;
            }
            return true;
        }
        // Chunks are padded to an even size.
        at = body + chunkSize + (chunkSize & 1u);
    }
    // The data branch always returns, so reaching the end means that no data chunk was met; a file
    // with neither chunk is told of the format first.
    error = format ? "it has no data chunk" : "it has no format chunk";
    return false;
}

}  // namespace engine
