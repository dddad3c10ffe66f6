// Runs the stored collections through Mono's BinaryFormatter for the interop
// test and the benchmark.
//
//   encode IN OUT     IN holds sections, OUT gets one Base64 message per line
//   decode IN OUT     IN holds "TYPE BASE64" lines, OUT gets sections
//   bench IN COUNT    times COUNT rounds over the sections of IN and prints
//                     "encode_us=E roundtrip_us=R", µs per round (best batch)
//
// A section is "TYPE COUNT" followed by COUNT entry lines of space-separated
// fields in declaration order (dictionaries: the key first; booleans 1 or 0; a
// null seat "null").
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using Vesk.Json.Entity;
using Vesk.SaveData.Entity;

static class Driver
{
    static readonly CultureInfo Invariant = CultureInfo.InvariantCulture;

    struct Section
    {
        public string Type;
        public object Value;
    }

    static int Main(string[] args)
    {
        try
        {
            if (args.Length == 3 && args[0] == "encode") { Encode(args[1], args[2]); return 0; }
            if (args.Length == 3 && args[0] == "decode") { Decode(args[1], args[2]); return 0; }
            if (args.Length == 3 && args[0] == "bench") { Bench(args[1], int.Parse(args[2], Invariant)); return 0; }
            Console.Error.WriteLine("usage: nrbf-mono encode|decode IN OUT | bench IN COUNT");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e);
            return 1;
        }
    }

    static string Serialize(object value)
    {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, value);
        return Convert.ToBase64String(stream.ToArray());
    }

    static object Deserialize(string text)
    {
        return new BinaryFormatter().Deserialize(new MemoryStream(Convert.FromBase64String(text)));
    }

    static void Encode(string input, string output)
    {
        using (var writer = new StreamWriter(output))
        {
            foreach (var section in ReadSections(input)) writer.WriteLine(Serialize(section.Value));
        }
    }

    static void Decode(string input, string output)
    {
        using (var writer = new StreamWriter(output))
        {
            foreach (var line in File.ReadAllLines(input))
            {
                if (line.Length == 0) continue;
                var parts = line.Split(' ');
                WriteSection(writer, parts[0], Deserialize(parts[1]));
            }
        }
    }

    // Best of five batches of rounds / 5, as the C++ side measures itself.
    static void Bench(string input, int rounds)
    {
        var sections = ReadSections(input);
        var texts = new string[sections.Count];
        for (int warmup = 0; warmup < 20; warmup++)
        {
            for (int i = 0; i < sections.Count; i++) Deserialize(Serialize(sections[i].Value));
        }
        int batch = Math.Max(1, rounds / 5);
        double encode = double.MaxValue, roundtrip = double.MaxValue;
        for (int b = 0; b < 5; b++)
        {
            var clock = Stopwatch.StartNew();
            for (int round = 0; round < batch; round++)
            {
                for (int i = 0; i < sections.Count; i++) texts[i] = Serialize(sections[i].Value);
            }
            encode = Math.Min(encode, clock.Elapsed.TotalMilliseconds * 1000.0 / batch);
            clock.Restart();
            for (int round = 0; round < batch; round++)
            {
                for (int i = 0; i < sections.Count; i++) Deserialize(Serialize(sections[i].Value));
            }
            roundtrip = Math.Min(roundtrip, clock.Elapsed.TotalMilliseconds * 1000.0 / batch);
        }
        Console.WriteLine(string.Format(Invariant, "encode_us={0:F2} roundtrip_us={1:F2}", encode, roundtrip));
    }

    static List<Section> ReadSections(string path)
    {
        var sections = new List<Section>();
        var lines = File.ReadAllLines(path);
        int at = 0;
        while (at < lines.Length)
        {
            if (lines[at].Length == 0) { at++; continue; }
            var header = lines[at++].Split(' ');
            int count = int.Parse(header[1], Invariant);
            var entries = new List<string[]>();
            for (int i = 0; i < count; i++) entries.Add(lines[at++].Split(' '));
            sections.Add(new Section { Type = header[0], Value = Build(header[0], entries) });
        }
        return sections;
    }

    static int I(string field) { return int.Parse(field, Invariant); }
    static float F(string field) { return float.Parse(field, Invariant); }
    static bool B(string field) { return field == "1"; }
    static string Text(int value) { return value.ToString(Invariant); }
    static string Text(float value) { return value.ToString("R", Invariant); }
    static string Text(bool value) { return value ? "1" : "0"; }

    // Built the way the game builds them: a new collection, one addition per entry.
    static object Build(string type, List<string[]> entries)
    {
        switch (type)
        {
            case "list-int":
            {
                var list = new List<int>();
                foreach (var e in entries) list.Add(I(e[0]));
                return list;
            }
            case "list-balloon":
            {
                var list = new List<Balloon>();
                foreach (var e in entries)
                {
                    list.Add(new Balloon { guestId = I(e[0]), guchiId = I(e[1]), totalTime = F(e[2]),
                                           price = I(e[3]), posX = F(e[4]), posY = F(e[5]) });
                }
                return list;
            }
            case "list-seta":
            {
                var list = new List<GuestSeta>();
                foreach (var e in entries)
                {
                    if (e[0] == "null") { list.Add(null); continue; }
                    list.Add(new GuestSeta { Id = I(e[0]), Energy = I(e[1]), Pop = I(e[2]),
                                             Collection = I(e[3]), Charge = I(e[4]),
                                             WaitingTime = F(e[5]), StayTime = F(e[6]),
                                             IsFirstGuchiPop = B(e[7]), ExitEventGuchiId = I(e[8]),
                                             FeelLv = (PopLevel)I(e[9]) });
                }
                return list;
            }
            case "dict-guchi":
            {
                var dict = new Dictionary<int, Guchi>();
                foreach (var e in entries)
                {
                    dict.Add(I(e[0]), new Guchi { catchedCount = I(e[1]), isRead = B(e[2]),
                                                  isReadOnDiary = B(e[3]) });
                }
                return dict;
            }
            case "dict-guest":
            {
                var dict = new Dictionary<int, Guest>();
                foreach (var e in entries)
                {
                    dict.Add(I(e[0]), new Guest { catchedCount = I(e[1]), isRead = B(e[2]),
                                                  isCompleted = B(e[3]), isEventShown = B(e[4]) });
                }
                return dict;
            }
        }
        throw new ArgumentException("unknown type " + type);
    }

    static void WriteSection(TextWriter writer, string type, object value)
    {
        var lines = new List<string>();
        switch (type)
        {
            case "list-int":
                foreach (var v in (List<int>)value) lines.Add(Text(v));
                break;
            case "list-balloon":
                foreach (var b in (List<Balloon>)value)
                {
                    lines.Add(string.Join(" ", Text(b.guestId), Text(b.guchiId), Text(b.totalTime),
                                          Text(b.price), Text(b.posX), Text(b.posY)));
                }
                break;
            case "list-seta":
                foreach (var s in (List<GuestSeta>)value)
                {
                    if (s == null) { lines.Add("null"); continue; }
                    lines.Add(string.Join(" ", Text(s.Id), Text(s.Energy), Text(s.Pop), Text(s.Collection),
                                          Text(s.Charge), Text(s.WaitingTime), Text(s.StayTime),
                                          Text(s.IsFirstGuchiPop), Text(s.ExitEventGuchiId),
                                          Text((int)s.FeelLv)));
                }
                break;
            case "dict-guchi":
                foreach (var pair in (Dictionary<int, Guchi>)value)
                {
                    lines.Add(string.Join(" ", Text(pair.Key), Text(pair.Value.catchedCount),
                                          Text(pair.Value.isRead), Text(pair.Value.isReadOnDiary)));
                }
                break;
            case "dict-guest":
                foreach (var pair in (Dictionary<int, Guest>)value)
                {
                    lines.Add(string.Join(" ", Text(pair.Key), Text(pair.Value.catchedCount),
                                          Text(pair.Value.isRead), Text(pair.Value.isCompleted),
                                          Text(pair.Value.isEventShown)));
                }
                break;
            default:
                throw new ArgumentException("unknown type " + type);
        }
        writer.WriteLine(type + " " + lines.Count);
        foreach (var line in lines) writer.WriteLine(line);
    }
}
