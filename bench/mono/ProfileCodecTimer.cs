// Times the runtime's own BinaryFormatter on a stored profile, in-process, for
// the side-by-side with bench/ProfileCodecBench.cpp (BM_DecodeStoredProfile,
// BM_EncodeStoredProfile) on the same file:
//
//   bench/mono/run.sh [PROFILE.bin]     (tests/fuzz/profile/corpus/mono-played.bin)
//
// Prints the median of several timed rounds, microseconds per decode and encode.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class ProfileCodecTimer {
    const int Rounds = 9;

    static double MedianMicroseconds(Action once, int perRound) {
        var times = new List<double>();
        for (int r = 0; r < Rounds; r++) {
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < perRound; i++) once();
            watch.Stop();
            times.Add(watch.Elapsed.TotalMilliseconds * 1000.0 / perRound);
        }
        times.Sort();
        return times[Rounds / 2];
    }

    public static int Main(string[] args) {
        if (args.Length != 1) {
            Console.Error.WriteLine("usage: ProfileCodecTimer.exe PROFILE.bin");
            return 2;
        }
        byte[] stream = File.ReadAllBytes(args[0]);
        var formatter = new BinaryFormatter();
        object profile = formatter.Deserialize(new MemoryStream(stream));
        Action decode = () => formatter.Deserialize(new MemoryStream(stream));
        long written = 0;
        Action encode = () => {
            var output = new MemoryStream(20000);
            formatter.Serialize(output, profile);
            written = output.Length;
        };
        for (int i = 0; i < 500; i++) {  // the JIT and the formatter's caches warm up
            decode();
            encode();
        }
        Console.WriteLine("stream_bytes {0}", stream.Length);
        Console.WriteLine("decode_us {0:F1}", MedianMicroseconds(decode, 400));
        Console.WriteLine("encode_us {0:F1}", MedianMicroseconds(encode, 400));
        Console.WriteLine("encoded_bytes {0}", written);
        return 0;
    }
}
