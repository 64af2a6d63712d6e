/*
 * Decodes a whole Ogg Vorbis file in memory into mono floats. Decode first has FramingProblem walk
 * the Ogg pages, so that a truncated file is refused before stb_vorbis sees it, then opens the
 * decoder, checks channels and rate, and pulls the sound in chunks, averaging the channels. Faults
 * come back as text that finishes a sentence about the file; Reason words the decoder's own codes.
 * The output is written while decoding runs, so a caller may use it only when Decode returns true.
 */
#include "engine/audio/VorbisDecoder.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

// The decoder's implementation is compiled here, once; it reads from memory only.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {

namespace {

std::string Reason(int code) {
    switch (code) {
        case VORBIS_outofmem: return "there was not enough memory to decode it";
        case VORBIS_feature_not_supported: return "it uses a Vorbis feature that is not read (floor type 0)";
        case VORBIS_too_many_channels: return "it has more channels than are read";
        case VORBIS_unexpected_eof: return "it is cut short";
        case VORBIS_missing_capture_pattern: return "it is not an Ogg file (no OggS page)";
        case VORBIS_invalid_first_page:
        case VORBIS_bad_packet_type:
        case VORBIS_ogg_skeleton_not_supported: return "its Ogg stream holds no Vorbis sound at its start";
        default: return "it is not a readable Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
    }
}

// The decoder reads what pages it finds and says nothing of a file that stops early: the Ogg
// pages are walked first, each whole, up to one that ends the stream.
std::optional<std::string> FramingProblem(std::string_view bytes) {
    // Each page is a 27-byte header, a table of one length byte per segment, then the segments.
    // With two segments of 255 and 10 bytes the body is 265 and the next page starts 27 + 2 + 265
    // = 294 bytes on.
    constexpr std::size_t HEADER = 27;  // up to the page's count of segments
    constexpr unsigned char END_OF_STREAM = 0x04;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t left = bytes.size() - at;
        if (left < 4 || std::memcmp(data + at, "OggS", 4) != 0) {
            if (at == 0) return "it is not an Ogg file (no OggS page)";
            return "its Ogg pages break off at byte " + std::to_string(at);
        }
        if (left < HEADER) return "it is cut short";
        const std::size_t segments = data[at + 26];
        if (left < HEADER + segments) return "it is cut short";
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += data[at + HEADER + i];
        // Compared by subtraction; the check of the segment table above keeps `left - HEADER -
        // segments` from wrapping below zero.
        if (left - HEADER - segments < body) return "it is cut short";
        const bool ends = (data[at + 5] & END_OF_STREAM) != 0;
        at += HEADER + segments + body;
        if (ends) return std::nullopt;  // what may follow (a tag) is no sound of ours
    }
    // Reached when the pages are whole but none carries the end flag, and also for empty input,
    // where the loop never runs.
    return "it is cut short: its last page does not end the stream";
}

// Closes the decoder however the reading ends.
struct Closer {
    stb_vorbis* decoder;
    ~Closer() { stb_vorbis_close(decoder); }
};

}  // namespace

bool VorbisDecoder::Decode(std::string_view bytes, double maxSeconds, SoundSamples& out, std::string& error) {
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "it is too large to decode";
        return false;
    }
    if (auto problem = FramingProblem(bytes)) {
        error = *problem;
        return false;
    }
    int code = 0;
    stb_vorbis* decoder =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &code, nullptr);
    if (!decoder) {
        error = Reason(code);
        return false;
    }
    // Made only once the decoder is known to be open; from here each return closes it.
    const Closer closer{decoder};
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    const int channels = info.channels;
    const auto sampleRate = static_cast<int>(info.sample_rate);
    if (auto problem = SoundSamples::LayoutProblem(channels, sampleRate)) {
        error = *problem;
        return false;
    }
    // The limit in frames, not floats: 60 seconds at 44100 Hz is 2,646,000, whatever the number of
    // channels.
    const auto maxFrames = static_cast<std::size_t>(maxSeconds * sampleRate);
    constexpr int CHUNK_FRAMES = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(CHUNK_FRAMES * channels));
    const float share = 1.0f / static_cast<float>(channels);
    out.sampleRate = sampleRate;
    out.samples.clear();
    for (;;) {
        // The size passed is a count of floats and the result a count of frames: a stereo chunk
        // has room for 8192 floats and yields at most 4096 frames. Zero means that no more sound
        // can be had.
        const int frames = stb_vorbis_get_samples_float_interleaved(decoder, channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        // Checked before the chunk is appended, so the output never grows past the limit, however
        // long the stream turns out to be.
        if (out.samples.size() + static_cast<std::size_t>(frames) > maxFrames) {
            error = SoundSamples::LongerThan(maxSeconds);
            return false;
        }
        for (int frame = 0; frame < frames; ++frame) {
            float sum = 0.0f;
            // Frames are interleaved: in stereo, frame 3 has its samples at 6 and 7. Multiplying
            // the sum by `share` makes it a mean, so 0.5 and 0.25 give 0.375.
            for (int c = 0; c < channels; ++c) sum += chunk[static_cast<std::size_t>(frame * channels + c)];
            out.samples.push_back(std::isfinite(sum) ? sum * share : 0.0f);
        }
    }
    // A stream that ends early decodes what it holds; one that holds nothing is refused.
    if (out.samples.empty()) {
        const int late = stb_vorbis_get_error(decoder);
        error = late != VORBIS__no_error ? Reason(late) : "it holds no samples";
        return false;
    }
    return true;
}

}  // namespace engine
