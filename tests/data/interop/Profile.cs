// The profile classes as the earlier builds declared them, compiled into an
// assembly named "Assembly-CSharp" so the stream names match. Used only by
// ProfileInterop.exe, the independent reader and writer of the stored format.
using System;
using System.Collections.Generic;

public class UserConfig {
    public enum GameTheme { WheatField, Jungle, Railroad, Lava, Snow, Count }
    public enum GameDifficulty { Easy, Normal, Hard }
    public enum BikeType { Reitwagen, Magnum, GreenMonster, RedSprite7, BlackStorm, LightMagic, HoverStar9, Count }
}

public class StageButtonController {
    public enum Stage { Unlock, Lock, Clear }
}

[Serializable]
public class StageInfo {
    public UserConfig.GameTheme theme;
    public UserConfig.GameDifficulty difficulty;
    public int stageNum;
    public List<StageButtonController.Stage> stageUnlock = new List<StageButtonController.Stage>();
    public List<bool[]> stageStar = new List<bool[]>();
    public bool isPlayAvailable;

    public StageInfo(UserConfig.GameTheme theme, UserConfig.GameDifficulty difficulty, int stageNum) {
        this.theme = theme;
        this.difficulty = difficulty;
        this.stageNum = stageNum;
        for (int i = 0; i < stageNum; i++) {
            stageUnlock.Add(StageButtonController.Stage.Lock);
            stageStar.Add(new bool[3]);
        }
        isPlayAvailable = false;
    }
}

[Serializable]
public class UserData {
    public int gold;
    public int cash;
    public int star;
    public UserConfig.GameTheme selectedTheme;
    public UserConfig.GameDifficulty selectedDifficultyIndex;
    public UserConfig.BikeType currentBikeType;
    public int selectedStageIndex;
    public bool isPackageBuy;
    public bool[] bikeUnlock = new bool[7];
    public int[] bikeEngineLevel = new int[7];
    public int[] bikeHandlingLevel = new int[7];
    public int[] bikeExtraGoldLevel = new int[7];
    public int[] bikeBoostLevel = new int[7];
    public List<List<StageInfo>> stageUnlockInfo = new List<List<StageInfo>>();

    static UserData instance;
    public static UserData Instance { get { return instance; } set { instance = value; } }
}
