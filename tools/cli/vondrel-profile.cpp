// vondrel-profile: the support tool for stored profiles.
//
//   vondrel-profile new      prints a new player's stored text
//   vondrel-profile decode   stored text (Base64) on stdin → the profile as JSON
//   vondrel-profile encode   profile JSON on stdin → the stored text
//   vondrel-profile check    stored text on stdin; exit 0 when it decodes, 1 and the reason if not
//
// The JSON is described in README.md ("Profile JSON"). Repairs the decoder made
// (out-of-range values, members an older profile lacks) go to stderr.

#include <iostream>
#include <iterator>
#include <string>

#include "data/Base64.h"
#include "data/ProfileDecoder.h"
#include "data/ProfileFormatError.h"
#include "data/ProfileJson.h"
#include "data/UserData.h"

namespace {

constexpr size_t kMaxInput = 8u << 20;

const char* const kUsage =
    "usage: vondrel-profile new|decode|encode|check\n"
    "  new     print a new player's stored text\n"
    "  decode  read a stored text (Base64) on stdin, print the profile as JSON\n"
    "  encode  read the profile JSON on stdin, print the stored text\n"
    "  check   read a stored text on stdin; exit 0 when it decodes, 1 and the reason if not\n";

bool ReadInput(std::string& text) {
    text.clear();
    char buffer[65536];
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(std::cin.gcount()));
        if (text.size() > kMaxInput) {
            std::cerr << "vondrel-profile: the input is larger than " << (kMaxInput >> 20)
                      << " MiB\n";
            return false;
        }
    }
    return true;
}

ProfileDecoder::Result DecodeText(const std::string& text) {
    ProfileDecoder::Result result = ProfileDecoder::Decode(Base64::Decode(text));
    for (const std::string& line : result.repairs) {
        std::cerr << "vondrel-profile: repaired: " << line << '\n';
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string command = argv[1];
    if (command == "new") {
        std::cout << UserData::ToStoredText(UserData::NewPlayer()) << '\n';
        return 0;
    }
    if (command != "decode" && command != "encode" && command != "check") {
        std::cerr << "vondrel-profile: unknown command '" << command << "'\n" << kUsage;
        return 2;
    }
    std::string input;
    if (!ReadInput(input)) {
        return 1;
    }
    try {
        if (command == "encode") {
            const nlohmann::json json = nlohmann::json::parse(input);
            std::cout << UserData::ToStoredText(ProfileJson::FromJson(json)) << '\n';
        } else if (command == "decode") {
            std::cout << ProfileJson::ToJson(DecodeText(input).data).dump(2) << '\n';
        } else {
            DecodeText(input);
            std::cout << "ok\n";
        }
        return 0;
    } catch (const ProfileFormatError& e) {
        std::cerr << "vondrel-profile: the stored text does not decode: " << e.what() << '\n';
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "vondrel-profile: the input is not valid JSON: " << e.what() << '\n';
    } catch (const ProfileJson::Error& e) {
        std::cerr << "vondrel-profile: bad profile JSON: " << e.what() << '\n';
    }
    return 1;
}
