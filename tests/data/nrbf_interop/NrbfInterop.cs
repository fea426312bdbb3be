// Checks our save files against .NET's own BinaryFormatter: "write" makes the reference file with
// BinaryFormatter, "read" loads a file written by our C++ writer into the same types and compares
// every value with the reference table. Built as the assembly Twofold.Data, the library our files name.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public struct BigNumber {
    public double Value;
    public long exponent;
    public BigNumber(double value, long exp) { Value = value; exponent = exp; }
    public override string ToString() { return Value.ToString("R") + "e" + exponent; }
}

namespace Kelvor.Data {
    public interface IFieldData {
        string id { get; }
        object Boxed { get; }
        object BoxedLast { get; }
    }

    [Serializable]
    public class FieldData<T> : IFieldData {
        public string _id;
        public T _data;
        public T last;
        [NonSerialized] private bool _isChanged;
        public event Action<T> OnChanged;

        public FieldData(string id, T data, T previous) { _id = id; _data = data; last = previous; _isChanged = true; }
        public string id { get { return _id; } }
        public object Boxed { get { return _data; } }
        public object BoxedLast { get { return last; } }
        public bool isChanged { get { return _isChanged; } }
        public void Notify() { if (OnChanged != null) OnChanged(_data); }
    }

    [Serializable]
    public class DataWapper {
        public List<IFieldData> datas = new List<IFieldData>();
    }
}

public static class NrbfInterop {
    // Keep in step with the table in nrbf_interop_tool.cpp.
    static List<Kelvor.Data.IFieldData> Reference() {
        return new List<Kelvor.Data.IFieldData> {
            new Kelvor.Data.FieldData<int>("Coin", 42, 0),
            new Kelvor.Data.FieldData<int>("Smash", -7, 2147483647),
            new Kelvor.Data.FieldData<string>("currentBG", "bg-\u00fcn\u00ef-\u6f22", null),
            new Kelvor.Data.FieldData<string>("note", "", "old"),
            new Kelvor.Data.FieldData<BigNumber>("Score", new BigNumber(1.5, 3), new BigNumber(0, 0)),
            new Kelvor.Data.FieldData<BigNumber>("HiScore", new BigNumber(999.25, 63), new BigNumber(2, -3)),
            new Kelvor.Data.FieldData<bool>("flag", true, false),
            new Kelvor.Data.FieldData<float>("volume", 0.25f, -1.5f),
            new Kelvor.Data.FieldData<int>("Swap", int.MinValue, 1),
        };
    }

    static int Fail(string message) {
        Console.Error.WriteLine("nrbf_interop: " + message);
        return 1;
    }

    static string Show(object o) { return o == null ? "null" : o.GetType().Name + ":" + o; }

    public static int Main(string[] args) {
        if (args.Length != 2) return Fail("usage: NrbfInterop.exe write|read FILE");
        var formatter = new BinaryFormatter();
        if (args[0] == "write") {
            var w = new Kelvor.Data.DataWapper();
            foreach (var f in Reference()) w.datas.Add(f);
            using (var s = File.Create(args[1])) formatter.Serialize(s, w);
            return 0;
        }
        if (args[0] != "read") return Fail("unknown mode " + args[0]);
        object root;
        using (var s = File.OpenRead(args[1])) root = formatter.Deserialize(s);
        var read = root as Kelvor.Data.DataWapper;
        if (read == null) return Fail("root is " + Show(root));
        var expected = Reference();
        if (read.datas.Count != expected.Count)
            return Fail("count " + read.datas.Count + ", expected " + expected.Count);
        for (int i = 0; i < expected.Count; ++i) {
            var a = read.datas[i];
            var e = expected[i];
            if (a.GetType() != e.GetType()) return Fail("field " + i + " is " + a.GetType() + ", expected " + e.GetType());
            if (a.id != e.id) return Fail("field " + i + " id " + a.id + ", expected " + e.id);
            if (!Equals(a.Boxed, e.Boxed)) return Fail(e.id + " = " + Show(a.Boxed) + ", expected " + Show(e.Boxed));
            if (!Equals(a.BoxedLast, e.BoxedLast)) return Fail(e.id + " last = " + Show(a.BoxedLast) + ", expected " + Show(e.BoxedLast));
        }
        Console.WriteLine("nrbf_interop: BinaryFormatter read " + read.datas.Count + " fields, all equal");
        return 0;
    }
}
