/*
 * Builds a canonical 44-byte WAV header field by field and follows it with the samples of a sine
 * wave, creating the target folder first.
 */
#pragma once
// Writes a short mono 16-bit WAV tone, so sound tests need no committed files.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace testing_support {

inline void WriteTone(const std::filesystem::path& file, float seconds) {
    const int rate = 22050;
    const int frames = static_cast<int>(seconds * rate);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus 2 per frame, so
    // 0.5 s gives 11025 frames and 22086.
    u32(static_cast<std::uint32_t>(36 + frames * 2));
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(static_cast<std::uint32_t>(frames * 2));
    for (int i = 0; i < frames; ++i) {
        // A step of 0.1 radians at 22050 samples per second is a tone of about 351 Hz.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
    }
}

}  // namespace testing_support
