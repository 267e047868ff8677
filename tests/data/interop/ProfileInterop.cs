// The independent side of the profile interoperability tests: the runtime's own
// BinaryFormatter reads and writes stored profiles here.
//
//   mono ProfileInterop.exe cases                      names of the written cases
//   mono ProfileInterop.exe write CASE [--version-as-size]
//        line 1: the stored text (Base64) of that profile; line 2: the profile as JSON
//   mono ProfileInterop.exe decode                     stored text on stdin → JSON
//
// The JSON has the shape of `vondrel-profile decode`. With --version-as-size
// every list's modification count is set to its size before writing, which is
// what our writer stores, so the two streams can be compared byte for byte.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

// A profile of an older build: members in another order, some missing, two
// enumerations as plain numbers, and the theme's enumeration record first met
// inside a stage record.
[Serializable]
public class OlderUserData : ISerializable {
    public UserData data;
    public OlderUserData(UserData d) { data = d; }
    public void GetObjectData(SerializationInfo info, StreamingContext context) {
        info.FullTypeName = "UserData";
        info.AssemblyName = typeof(UserData).Assembly.FullName;
        info.AddValue("stageUnlockInfo", data.stageUnlockInfo);
        info.AddValue("bikeUnlock", data.bikeUnlock);
        info.AddValue("bikeEngineLevel", data.bikeEngineLevel);
        info.AddValue("bikeHandlingLevel", data.bikeHandlingLevel);
        info.AddValue("bikeExtraGoldLevel", data.bikeExtraGoldLevel);
        // plain numbers: the theme's enumeration record first appears in a stage record
        info.AddValue("currentBikeType", (int)data.currentBikeType);
        info.AddValue("selectedTheme", (int)data.selectedTheme);
        info.AddValue("selectedDifficultyIndex", data.selectedDifficultyIndex);
        info.AddValue("star", data.star);
        info.AddValue("cash", data.cash);
        info.AddValue("gold", data.gold);
        info.AddValue("selectedStageIndex", data.selectedStageIndex);
        // no isPackageBuy, no bikeBoostLevel: the reader gives them new-player values
    }
}

public static class ProfileInterop {
    static readonly string[] Cases = {
        "new", "played", "extremes", "exact-capacity", "large-capacity", "shared", "older"
    };

    static UserData NewPlayer() {
        var u = new UserData();
        u.bikeUnlock[0] = true;
        for (int t = 0; t < 5; t++) {
            var row = new List<StageInfo>();
            for (int d = 0; d < 3; d++) {
                row.Add(new StageInfo((UserConfig.GameTheme)t, (UserConfig.GameDifficulty)d, 20));
            }
            u.stageUnlockInfo.Add(row);
        }
        u.stageUnlockInfo[0][0].isPlayAvailable = true;
        u.stageUnlockInfo[0][0].stageUnlock[0] = StageButtonController.Stage.Unlock;
        return u;
    }

    static UserData Played(int seed) {
        var r = new Random(seed);
        var u = NewPlayer();
        u.gold = r.Next(0, 3000000);
        u.cash = r.Next(0, 20000);
        u.selectedTheme = (UserConfig.GameTheme)r.Next(0, 5);
        u.selectedDifficultyIndex = (UserConfig.GameDifficulty)r.Next(0, 3);
        u.currentBikeType = (UserConfig.BikeType)r.Next(0, 7);
        u.selectedStageIndex = r.Next(0, 20);
        u.isPackageBuy = r.Next(0, 2) == 1;
        for (int b = 1; b < 7; b++) {
            u.bikeUnlock[b] = r.Next(0, 2) == 1;
        }
        for (int b = 0; b < 7; b++) {
            u.bikeEngineLevel[b] = r.Next(0, 6);
            u.bikeHandlingLevel[b] = r.Next(0, 6);
            u.bikeExtraGoldLevel[b] = r.Next(0, 6);
            u.bikeBoostLevel[b] = r.Next(0, 6);
        }
        int stars = 0;
        foreach (var row in u.stageUnlockInfo) {
            foreach (var info in row) {
                info.isPlayAvailable = r.Next(0, 2) == 1;
                for (int i = 0; i < 20; i++) {
                    info.stageUnlock[i] = (StageButtonController.Stage)r.Next(0, 3);
                    for (int f = 0; f < 3; f++) {
                        info.stageStar[i][f] = r.Next(0, 2) == 1;
                        if (info.stageStar[i][f]) stars++;
                    }
                }
            }
        }
        u.star = stars;
        return u;
    }

    static List<T> WithCapacity<T>(List<T> list, int capacity) {
        var copy = new List<T>(capacity);
        copy.AddRange(list);
        return copy;
    }

    // rebuilds every list with the given capacities (0: the list's own size)
    static UserData Recapacity(UserData u, int outer, int row, int stages) {
        var themes = new List<List<StageInfo>>();
        foreach (var r in u.stageUnlockInfo) {
            foreach (var info in r) {
                int s = stages == 0 ? info.stageUnlock.Count : stages;
                info.stageUnlock = WithCapacity(info.stageUnlock, s);
                info.stageStar = WithCapacity(info.stageStar, s);
            }
            themes.Add(WithCapacity(r, row == 0 ? r.Count : row));
        }
        u.stageUnlockInfo = WithCapacity(themes, outer == 0 ? themes.Count : outer);
        return u;
    }

    static object Build(string name, out UserData expected) {
        switch (name) {
            case "new":
                expected = NewPlayer();
                return expected;
            case "played":
                expected = Played(7);
                return expected;
            case "extremes": {
                var u = Played(11);
                u.gold = int.MaxValue;
                u.cash = int.MinValue;
                u.star = 900;
                foreach (var row in u.stageUnlockInfo)
                    foreach (var info in row)
                        for (int i = 0; i < 20; i++) {
                            info.stageUnlock[i] = StageButtonController.Stage.Clear;
                            info.stageStar[i] = new bool[] { true, true, true };
                        }
                expected = u;
                return u;
            }
            case "exact-capacity":
                expected = Recapacity(Played(13), 0, 0, 0);
                return expected;
            case "large-capacity":
                expected = Recapacity(Played(17), 40, 9, 300);
                return expected;
            case "shared": {
                var u = Played(19);
                foreach (var row in u.stageUnlockInfo)
                    foreach (var info in row) {
                        var one = info.stageStar[0];
                        for (int i = 0; i < 20; i++) info.stageStar[i] = one;
                    }
                u.stageUnlockInfo[1][0].stageUnlock = u.stageUnlockInfo[0][1].stageUnlock;
                expected = u;
                return u;
            }
            case "older": {
                var u = Played(23);
                var written = new OlderUserData(u);
                expected = u;
                u.isPackageBuy = false;
                u.bikeBoostLevel = new int[7];
                return written;
            }
        }
        throw new ArgumentException("unknown case " + name);
    }

    // sets _version = _size on every list reachable from the profile
    static void VersionAsSize(object o) {
        if (o == null) return;
        var type = o.GetType();
        if (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(List<>)) {
            var flags = BindingFlags.NonPublic | BindingFlags.Instance;
            type.GetField("_version", flags).SetValue(o, type.GetField("_size", flags).GetValue(o));
            foreach (var item in (IEnumerable)o) VersionAsSize(item);
            return;
        }
        if (o is OlderUserData) { VersionAsSize(((OlderUserData)o).data); return; }
        if (o is UserData) { VersionAsSize(((UserData)o).stageUnlockInfo); return; }
        if (o is StageInfo) {
            VersionAsSize(((StageInfo)o).stageUnlock);
            VersionAsSize(((StageInfo)o).stageStar);
        }
    }

    static void Bools(StringBuilder sb, bool[] a) {
        sb.Append('[');
        for (int i = 0; i < a.Length; i++) sb.Append(i > 0 ? "," : "").Append(a[i] ? "true" : "false");
        sb.Append(']');
    }

    static void Ints(StringBuilder sb, int[] a) {
        sb.Append('[');
        for (int i = 0; i < a.Length; i++) sb.Append(i > 0 ? "," : "").Append(a[i]);
        sb.Append(']');
    }

    static string Json(UserData u) {
        var sb = new StringBuilder();
        sb.Append("{\"gold\":").Append(u.gold).Append(",\"cash\":").Append(u.cash)
          .Append(",\"star\":").Append(u.star)
          .Append(",\"selectedTheme\":").Append((int)u.selectedTheme)
          .Append(",\"selectedDifficultyIndex\":").Append((int)u.selectedDifficultyIndex)
          .Append(",\"currentBikeType\":").Append((int)u.currentBikeType)
          .Append(",\"selectedStageIndex\":").Append(u.selectedStageIndex)
          .Append(",\"isPackageBuy\":").Append(u.isPackageBuy ? "true" : "false");
        sb.Append(",\"bikeUnlock\":"); Bools(sb, u.bikeUnlock);
        sb.Append(",\"bikeEngineLevel\":"); Ints(sb, u.bikeEngineLevel);
        sb.Append(",\"bikeHandlingLevel\":"); Ints(sb, u.bikeHandlingLevel);
        sb.Append(",\"bikeExtraGoldLevel\":"); Ints(sb, u.bikeExtraGoldLevel);
        sb.Append(",\"bikeBoostLevel\":"); Ints(sb, u.bikeBoostLevel);
        sb.Append(",\"stageUnlockInfo\":[");
        for (int t = 0; t < u.stageUnlockInfo.Count; t++) {
            sb.Append(t > 0 ? ",[" : "[");
            var row = u.stageUnlockInfo[t];
            for (int d = 0; d < row.Count; d++) {
                var info = row[d];
                sb.Append(d > 0 ? "," : "").Append("{\"theme\":").Append((int)info.theme)
                  .Append(",\"difficulty\":").Append((int)info.difficulty)
                  .Append(",\"stageNum\":").Append(info.stageNum).Append(",\"stageUnlock\":[");
                for (int i = 0; i < info.stageUnlock.Count; i++)
                    sb.Append(i > 0 ? "," : "").Append((int)info.stageUnlock[i]);
                sb.Append("],\"stageStar\":[");
                for (int i = 0; i < info.stageStar.Count; i++) {
                    if (i > 0) sb.Append(',');
                    Bools(sb, info.stageStar[i]);
                }
                sb.Append("],\"isPlayAvailable\":").Append(info.isPlayAvailable ? "true" : "false").Append('}');
            }
            sb.Append(']');
        }
        sb.Append("]}");
        return sb.ToString();
    }

    public static int Main(string[] args) {
        try {
            if (args.Length == 1 && args[0] == "cases") {
                foreach (var c in Cases) Console.WriteLine(c);
                return 0;
            }
            if (args.Length >= 2 && args[0] == "write") {
                UserData expected;
                var graph = Build(args[1], out expected);
                if (args.Length == 3 && args[2] == "--version-as-size") VersionAsSize(graph);
                var stream = new MemoryStream();
                new BinaryFormatter().Serialize(stream, graph);
                Console.WriteLine(Convert.ToBase64String(stream.ToArray()));
                Console.WriteLine(Json(expected));
                return 0;
            }
            if (args.Length == 1 && args[0] == "decode") {
                var bytes = Convert.FromBase64String(Console.In.ReadToEnd());
                var u = (UserData)new BinaryFormatter().Deserialize(new MemoryStream(bytes));
                Console.WriteLine(Json(u));
                return 0;
            }
        } catch (Exception e) {
            Console.Error.WriteLine("ProfileInterop: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: ProfileInterop.exe cases | write CASE [--version-as-size] | decode");
        return 2;
    }
}
