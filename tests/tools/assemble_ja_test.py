#!/usr/bin/env python3
"""The Japanese assembler and the content check's rules for a translation."""
import copy
import json
import os
import subprocess
import sys
import tempfile
import types
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSEMBLE = os.path.join(ROOT, "tools", "locale", "assemble-ja")
ENGLISH = os.path.join(ROOT, "assets", "data.json")
JAPANESE = os.path.join(ROOT, "assets", "locale", "ja", "data.json")
INTERFACE = os.path.join(ROOT, "assets", "locale", "ja", "Texts", "interface.json")


def load_checker():
    path = os.path.join(ROOT, "tools", "content-check")
    module = types.ModuleType("content_check")
    module.__file__ = path
    with open(path, encoding="utf-8") as f:
        exec(compile(f.read(), path, "exec"), module.__dict__)
    return module


def read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


class Assemble(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.frags = os.path.join(self.tmp.name, "fragments")
        self.out = os.path.join(self.tmp.name, "out.json")
        os.mkdir(self.frags)
        # The translator's files, as the shipped Japanese file holds them.
        ja = read(JAPANESE)
        self.write("character.json", ja["character"])
        for group in ja["guchi"]:
            self.write("guchi-%d.json" % group["id"], group)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, value):
        with open(os.path.join(self.frags, name), "w", encoding="utf-8") as f:
            json.dump(value, f, ensure_ascii=False)

    def run_it(self, *extra):
        return subprocess.run([sys.executable, ASSEMBLE, self.frags, "--out", self.out, *extra],
                              capture_output=True, text=True)

    def test_the_shipped_file_is_what_the_fragments_build(self):
        r = self.run_it()
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(self.out, encoding="utf-8") as a, open(JAPANESE, encoding="utf-8") as b:
            self.assertEqual(a.read(), b.read())

    def test_a_missing_fragment_is_refused_unless_allowed(self):
        os.remove(os.path.join(self.frags, "guchi-4.json"))
        r = self.run_it()
        self.assertEqual(r.returncode, 1)
        self.assertIn("guchi-4.json", r.stderr)
        self.assertFalse(os.path.exists(self.out))

        r = self.run_it("--allow-missing")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("guchi-4.json", r.stdout)
        built = read(self.out)
        english = read(ENGLISH)
        group = next(g for g in built["guchi"] if g["id"] == 4)
        self.assertEqual(group, next(g for g in english["guchi"] if g["id"] == 4))
        self.assertNotEqual(built["guchi"][0], english["guchi"][0])

    def test_a_fragment_that_changes_more_than_texts_is_refused(self):
        group = read(os.path.join(self.frags, "guchi-2.json"))
        group["guchi"][3]["balloon_type"] = (group["guchi"][3]["balloon_type"] + 1) % 7
        self.write("guchi-2.json", group)
        r = self.run_it()
        self.assertEqual(r.returncode, 1)
        self.assertIn("guchi-2.json grumble %d" % group["guchi"][3]["id"], r.stderr)
        self.assertIn("balloon_type", r.stderr)
        self.assertFalse(os.path.exists(self.out))


class TranslationRules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.check = load_checker()
        cls.english = read(ENGLISH)
        cls.ja = read(JAPANESE)

    def problems(self, change):
        ja = copy.deepcopy(self.ja)
        change(ja)
        return self.check.check_file(ja, "ja", self.english)

    def test_the_shipped_translation_passes(self):
        self.assertEqual(self.check.check_file(self.ja, "ja", self.english,
                                               interface=read(INTERFACE)), [])

    def test_wording_follows_the_glossary_and_each_voice(self):
        def grumble(cid, field, text):
            def put(ja):
                next(g for g in ja["guchi"] if g["id"] == cid)["guchi"][0][field] = text
            return put

        def page(gid, n, text):
            def put(ja):
                next(g for g in ja["exit_event"] if g["id"] == gid)["exit_event"][n]["talk"] = text
            return put

        cases = [
            ("a term's other form", grumble(6, "guchi_detail", "古い電灯をくれた。"),
             "\"電灯\" for lamp"),
            ("the keeper named otherwise in narration",
             lambda ja: ja["ending"][0].update(text_1="大将は笑った。"), "\"大将\" for the keeper"),
            ("Rie's first person in her parting words", page(310, 4, "私、どんな声ですか。"),
             "voice of guest 3"),
            ("Hideo's first person", page(514, 0, "俺のタクシーに乗ってる。"), "voice of guest 5"),
            ("the keeper's first person in the diary", grumble(0, "diary_comment", "おれも座っていた。"),
             "voice of the keeper"),
            ("a half-width question mark", grumble(3, "balloon_text", "聴いてくれてます?"), "half-width"),
            ("no space after ！ mid-text", grumble(1, "balloon_text", "来てくれた！あの子が！"),
             "full-width space"),
            ("a year in kanji", grumble(0, "guchi_detail", "一九九四年に設計しました。"), "Arabic numerals"),
            ("a clock time in kanji", grumble(4, "balloon_text", "朝の四時がいちばん嫌。"), "Arabic numerals"),
            ("a space inside a name", lambda ja: ja["character"][0].update(name="花村 和夫"), "inside the name"),
        ]
        for what, change, says in cases:
            with self.subTest(what):
                found = self.problems(change)
                self.assertTrue(any(says in p for p in found), found)
        # Guests may call the keeper 大将, the lamp's word may sit inside 懐中電灯,
        # and a guest may quote someone else's first person.
        fine = [grumble(4, "balloon_text", "大将、手首出して。"),
                grumble(6, "guchi_detail", "懐中電灯を持つ父。"),
                grumble(4, "guchi_detail", "「おれも」だって。"),
                grumble(2, "guchi_detail", "マッチ四本ぶん。一度も。二人で。1994年。"),
                grumble(1, "balloon_text", "来てくれた！　あの子が！")]
        for change in fine:
            self.assertEqual(self.problems(change), [])
        self.assertTrue(any("interface \"DIARY_TITLE\"" in p for p in self.check.check_file(
            self.ja, "ja", self.english, interface={"DIARY_TITLE": "大将の手帳"})))

    def test_each_rule_names_its_record(self):
        def system(key, text):
            def put(ja):
                next(r for r in ja["system"] if r["id"] == key)["message"] = text
            return put

        def balloon(text):
            def put(ja):
                ja["guchi"][0]["guchi"][0]["balloon_text"] = text
            return put

        cases = [
            ("a lost placeholder", system("CHECK_PRE_TEXT", "お勘定です。"), "placeholders"),
            ("a changed price", lambda ja: ja["food"][2].update(cost_price=1), "cost_price"),
            ("a balloon past its budget", balloon("あ" * 27), "budget 26"),
            ("a title past its budget", system("OYAJI_TAB_OP_TEXT", "あ" * 13), "budget 12"),
            ("an English text left", lambda ja: ja["food"][0].update(name=self.english["food"][0]["name"]),
             "still the English"),
        ]
        for what, change, says in cases:
            with self.subTest(what):
                found = self.problems(change)
                self.assertTrue(any(says in p for p in found), found)
        # Half-width letters count half: 26 full-width, or 52 letters.
        self.assertEqual(self.problems(balloon("あ" * 25 + "ab")), [])


if __name__ == "__main__":
    unittest.main()
