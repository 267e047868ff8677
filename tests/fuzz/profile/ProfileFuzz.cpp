// libFuzzer target for the stored-profile reader: any bytes, read as a stream
// and as stored text. Whatever loads must store and load again unchanged with
// nothing left to repair; anything else must be refused with a
// ProfileFormatError. Any other exception, a crash, a leak or an allocation
// over the limit is a finding.

#include <cstdint>
#include <span>
#include <string_view>

#include "data/Base64.h"
#include "data/ProfileDecoder.h"
#include "data/ProfileFormatError.h"
#include "data/UserData.h"

namespace {

void Check(std::span<const std::uint8_t> bytes) {
    ProfileDecoder::Result loaded;
    try {
        loaded = ProfileDecoder::Decode(bytes);
    } catch (const ProfileFormatError&) {
        return;
    }
    const ProfileDecoder::Result again =
        ProfileDecoder::Decode(UserData::ObjectToByteArray(loaded.data));
    if (!(again.data == loaded.data) || !again.repairs.empty()) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    Check({data, size});
    try {
        Check(Base64::Decode({reinterpret_cast<const char*>(data), size}));
    } catch (const ProfileFormatError&) {
    }
    return 0;
}
