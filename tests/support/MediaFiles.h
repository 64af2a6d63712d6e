#pragma once
// Sound and picture files made in a test: WAV and PNG bytes of known content, and a place to
// write them with the content file that names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "support/TestWorld.h"

namespace testing_support {

// Appends `value` little-endian in `bytes` bytes.
inline void PutLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void PutBig32(std::string& out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A WAV file's fields, to be written as they are (a test may make them wrong on purpose).
struct WavLayout {
    int format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    int channels = 1;
    int sampleRate = 22050;
    int bits = 16;
    int subFormat = 1;  // of an extensible file
};

// A RIFF WAVE file of `layout` holding `frames`, each channel's value given at full scale ±1.
// Without `frames`, `dataBytes` zero bytes of samples.
inline std::string WavBytes(const WavLayout& layout, const std::vector<std::vector<double>>& frames, std::size_t dataBytes = 0) {
    std::string data;
    const bool isFloat = layout.format == 3 || (layout.format == 0xFFFE && layout.subFormat == 3);
    for (const std::vector<double>& frame : frames) {
        for (double value : frame) {
            if (isFloat && layout.bits == 32) {
                const float f = static_cast<float>(value);
                std::uint32_t raw;
                std::memcpy(&raw, &f, sizeof raw);
                PutLittle(data, raw, 4);
            } else if (isFloat) {
                std::uint64_t raw;
                std::memcpy(&raw, &value, sizeof raw);
                PutLittle(data, raw, 8);
            } else if (layout.bits == 8) {
                PutLittle(data, static_cast<std::uint64_t>(std::lround(128 + value * 127)), 1);
            } else {
                const double scale = std::ldexp(1.0, layout.bits - 1) - 1;
                PutLittle(data, static_cast<std::uint64_t>(std::llround(value * scale)), layout.bits / 8);
            }
        }
    }
    if (frames.empty()) data.assign(dataBytes, '\0');
    std::string format;
    const int block = layout.channels * layout.bits / 8;
    PutLittle(format, static_cast<std::uint64_t>(layout.format), 2);
    PutLittle(format, static_cast<std::uint64_t>(layout.channels), 2);
    PutLittle(format, static_cast<std::uint64_t>(layout.sampleRate), 4);
    PutLittle(format, static_cast<std::uint64_t>(layout.sampleRate * block), 4);
    PutLittle(format, static_cast<std::uint64_t>(block), 2);
    PutLittle(format, static_cast<std::uint64_t>(layout.bits), 2);
    if (layout.format == 0xFFFE) {
        PutLittle(format, 22, 2);  // the extension's size
        PutLittle(format, static_cast<std::uint64_t>(layout.bits), 2);
        PutLittle(format, 0, 4);  // channel mask
        PutLittle(format, static_cast<std::uint64_t>(layout.subFormat), 2);
        format += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVE";
    body += "fmt ";
    PutLittle(body, format.size(), 4);
    body += format;
    body += "data";
    PutLittle(body, data.size(), 4);
    body += data;
    if (data.size() % 2 == 1) body += '\0';
    std::string file = "RIFF";
    PutLittle(file, body.size(), 4);
    return file + body;
}

// `seconds` of a sine of `frequency` at `amplitude`, in every channel alike.
inline std::vector<std::vector<double>> SineFrames(double frequency, double seconds, int sampleRate, int channels = 1,
                                                   double amplitude = 0.5) {
    std::vector<std::vector<double>> frames;
    const auto count = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    for (std::size_t i = 0; i < count; ++i) {
        const double value = amplitude * std::sin(2.0 * 3.141592653589793 * frequency * static_cast<double>(i) / sampleRate);
        frames.emplace_back(static_cast<std::size_t>(channels), value);
    }
    return frames;
}

inline std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// An 8-bit RGBA PNG of `width` × `height` pixels, rows from the top, `rgba` four bytes a pixel.
// Its image data is stored without compression, so no compressor is needed to write it.
inline std::string PngBytes(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<std::ptrdiff_t>(y) * width * 4,
                   static_cast<std::size_t>(width) * 4);
    }
    std::string deflate = "\x78\x01";
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t at = 0;
    do {  // stored blocks of at most 65535 bytes, the last one flagged
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        deflate += static_cast<char>(at + length >= raw.size() ? 1 : 0);
        PutLittle(deflate, length, 2);
        PutLittle(deflate, ~length & 0xFFFF, 2);
        deflate += raw.substr(at, length);
        at += length;
    } while (at < raw.size());
    PutBig32(deflate, (b << 16) | a);
    auto chunk = [](const std::string& kind, const std::string& data) {
        std::string out;
        PutBig32(out, static_cast<std::uint32_t>(data.size()));
        out += kind + data;
        PutBig32(out, Crc32(kind + data));
        return out;
    };
    std::string header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter set, no interlace
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", deflate) + chunk("IEND", "");
}

// A folder of the test's own for the files, removed with it.
class MediaFolder {
public:
    MediaFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::temp_directory_path() / ("riposte-media-" + std::string(test->test_suite_name()) + "-" + test->name() +
                                                          "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~MediaFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    MediaFolder(const MediaFolder&) = delete;
    MediaFolder& operator=(const MediaFolder&) = delete;

    // Writes `bytes` to `name` in the folder and gives its path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = _path / name;
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return path;
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Reads `file`, a content file whose second asset names a file that can't be used: the read is
// refused at that asset's "file" field, the message holds `reason`, and nothing of it is kept
// (not even the first asset).
inline void ExpectRefusedAtItsFile(const std::filesystem::path& file, const std::string& reason) {
    TestWorld world;
    engine::Scene scene{"Refused"};
    try {
        engine::SceneFileReader::ReadFile(file, scene, world.Engine());
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.File(), file.string());
        EXPECT_EQ(error.JsonPath(), "/assets/1/file");
        EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
    EXPECT_EQ(world.Engine().Assets().Count(), 0u) << "nothing of a refused file is kept";
}

// The bytes of a file, or empty.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
