// The live profile and the preference store: new player, save and load, the
// fallback for a stored profile that does not load, overwrite, cloud requests.

#include <gtest/gtest.h>

#include "data/Base64.h"
#include "data/UserData.h"
#include "engine/core/PlayerPrefs.h"
#include "support/ProfileSamples.h"
#include "support/TempStore.h"

namespace {

using engine::PlayerPrefs;
using testing_support::TempStore;

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override { UserData::SetInstance(nullptr); }
    void TearDown() override { UserData::SetInstance(nullptr); }

    // the key the last log line about a kept-aside profile names
    static std::string KeptKey(TempStore& store) {
        std::string key;
        for (const std::string& line : store.LogLines()) {
            const size_t at = line.find(UserData::corruptKeyPrefix);
            if (at != std::string::npos) {
                key = line.substr(at, line.find('"', at) - at);
            }
        }
        return key;
    }

    TempStore store;
};

TEST_F(UserDataTest, AnEmptyStoreGivesANewPlayerAndStoresNothingYet) {
    UserData::Initialize();
    UserData::LoadData();
    const UserData& d = *UserData::Instance();
    EXPECT_EQ(d, UserData::NewPlayer());
    EXPECT_EQ(d.bikeUnlock,
              (UserData::ByBike<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(d.gold + d.cash + d.star, 0);
    int open = 0;
    for (const auto& row : d.stageUnlockInfo) {
        for (const StageInfo& info : row) {
            open += info.isPlayAvailable ? 1 : 0;
            EXPECT_EQ(info.stageNum, 20);
        }
    }
    EXPECT_EQ(open, 1);
    const StageInfo& first = d.stageUnlockInfo[0][0];
    EXPECT_TRUE(first.isPlayAvailable);
    EXPECT_EQ(first.stageUnlock[0], Stage::Unlock);
    EXPECT_TRUE(std::all_of(first.stageUnlock.begin() + 1, first.stageUnlock.end(),
                            [](Stage s) { return s == Stage::Lock; }));
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""), "");
    EXPECT_TRUE(store.Logged("No Data"));
}

TEST_F(UserDataTest, SavedProfileLoadsEqualInEveryField) {
    UserData::SetInstance(std::make_unique<UserData>(profile_samples::Played(21)));
    UserData::SaveData(false, false);
    const std::string stored = PlayerPrefs::GetString(UserData::gameDataKey, "");
    EXPECT_EQ(stored, UserData::ToStoredText(profile_samples::Played(21)));

    UserData::SetInstance(nullptr);
    UserData::Initialize();
    UserData::LoadData();
    EXPECT_EQ(*UserData::Instance(), profile_samples::Played(21));
    EXPECT_TRUE(store.Logged("Data Exist"));
}

TEST_F(UserDataTest, AStoredProfileThatDoesNotLoadIsKeptAsideAndANewPlayerStarts) {
    const std::string valid = UserData::ToStoredText(profile_samples::Played(3));
    const std::string cases[] = {
        "this is not base64!",
        valid.substr(0, valid.size() / 2),  // cut in the middle of a group and of the stream
        Base64::Encode(std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,
                                                 0, 0, 0, 0, 11}),  // no root
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        PlayerPrefs::SetString(UserData::gameDataKey, text);
        UserData::SetInstance(nullptr);
        UserData::Initialize();
        UserData::LoadData();
        EXPECT_EQ(*UserData::Instance(), UserData::NewPlayer());
        const std::string key = KeptKey(store);
        ASSERT_FALSE(key.empty()) << "the log names the key";
        EXPECT_EQ(PlayerPrefs::GetString(key, ""), text) << "the text is kept as it was";
        // the new player is stored, so the next start loads it instead of keeping the text again
        EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""),
                  UserData::ToStoredText(UserData::NewPlayer()));
        PlayerPrefs::DeleteKey(key);
    }
}

TEST_F(UserDataTest, TwoFailuresInOneSecondKeepBothTexts) {
    for (const char* text : {"first bad text", "second bad text"}) {
        PlayerPrefs::SetString(UserData::gameDataKey, text);
        UserData::SetInstance(nullptr);
        UserData::LoadData();
    }
    std::vector<std::string> keys;
    for (const std::string& line : store.LogLines()) {
        const size_t at = line.find(UserData::corruptKeyPrefix);
        if (at != std::string::npos) {
            keys.push_back(line.substr(at, line.find('"', at) - at));
        }
    }
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(PlayerPrefs::GetString(keys[0], ""), "first bad text");
    EXPECT_EQ(PlayerPrefs::GetString(keys[1], ""), "second bad text");
}

TEST_F(UserDataTest, OverwriteReplacesTheProfileOnlyWithAStreamThatLoads) {
    UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
    UserData::SaveData(false, false);
    const std::string before = PlayerPrefs::GetString(UserData::gameDataKey, "");

    auto bytes = UserData::ObjectToByteArray(profile_samples::Played(8));
    bytes.resize(bytes.size() - 10);
    EXPECT_FALSE(UserData::OverwriteData(bytes));
    EXPECT_EQ(*UserData::Instance(), UserData::NewPlayer());
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""), before);

    EXPECT_TRUE(UserData::OverwriteData(UserData::ObjectToByteArray(profile_samples::Played(8))));
    EXPECT_EQ(*UserData::Instance(), profile_samples::Played(8));
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""),
              UserData::ToStoredText(profile_samples::Played(8)));
}

TEST_F(UserDataTest, ACloudSaveStoresLocallyAndRunsNoCallbackOnThisBuild) {
    UserData::SetInstance(std::make_unique<UserData>(profile_samples::Played(2)));
    int callbacks = 0;
    const auto count = [&callbacks] { ++callbacks; };
    UserData::SaveData(true, true, count, count, count);
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""),
              UserData::ToStoredText(profile_samples::Played(2)));
    EXPECT_TRUE(store.Logged("Not supported in editor"));
    UserData::CloudLoad(true, count, count, count);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(UserDataTest, StageSetUpRebuildsTheStagesOnly) {
    UserData::SetInstance(std::make_unique<UserData>(profile_samples::Played(30)));
    UserData::StageSetUp();
    UserData expected = profile_samples::Played(30);
    expected.stageUnlockInfo = UserData::NewStageTable();
    EXPECT_EQ(*UserData::Instance(), expected);
    UserData::Instance()->selectedTheme = UserConfig::GameTheme::Lava;
    UserData::Instance()->selectedDifficultyIndex = UserConfig::GameDifficulty::Hard;
    EXPECT_EQ(&UserData::Instance()->GetCurrentStageInfo(),
              &UserData::Instance()->stageUnlockInfo[3][2]);
}

}  // namespace
