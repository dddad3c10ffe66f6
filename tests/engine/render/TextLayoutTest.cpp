#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

using namespace engine::render;
using Lines = std::vector<std::string>;

namespace {

// One unit a character, whatever its bytes.
float Count(std::string_view s) {
  float n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

Lines Break(std::string_view text, float width, LineBreaks breaks = LineBreaks::kCharacter) {
  Lines out;
  for (const TextLine& l : BreakLines(text, width, Count, breaks))
    out.emplace_back(text.substr(l.begin, l.end - l.begin));
  return out;
}

TEST(TextLayout, BreaksWhereTheScriptAllows) {
  const struct {
    const char* text;
    float width;
    Lines lines;
  } cases[] = {
      {"the quick brown fox", 10, {"the quick", "brown fox"}},
      {"the quick brown fox", 0, {"the quick brown fox"}},  // no wrapping
      {"one\ntwo three", 20, {"one", "two three"}},
      {"a\n\nb", 20, {"a", "", "b"}},
      {"unbreakable", 4, {"unbr", "eaka", "ble"}},
      {"屋台の夜は長い", 3, {"屋台の", "夜は長", "い"}},
      // A closing mark never starts a line (it would, at 夜は長い|。): it takes
      // the character before it along; an opening bracket goes with what follows.
      {"夜は長い。とても", 4, {"夜は長", "い。とて", "も"}},
      {"今夜は「おでん」", 4, {"今夜は", "「おで", "ん」"}},
      {"日本語とEnglish words", 9, {"日本語と", "English", "words"}},
      // Small kana and the long vowel mark stay with what comes before.
      {"あいうっえお", 3, {"あい", "うっえ", "お"}},
      {"あコーヒー", 2, {"あ", "コー", "ヒー"}},
      {"夜、また。", 2, {"夜、", "ま", "た。"}},
      // A Latin word inside Japanese stays whole.
      {"今日はJapanの夜", 5, {"今日は", "Japan", "の夜"}},
      {"trailing spaces   ", 20, {"trailing spaces"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Break(c.text, c.width), c.lines) << c.text;
}

// Japanese breaks between phrases: the words the review found split stay
// whole, the strict rules still hold, and a translator's marks add or forbid
// a break without being drawn.
TEST(TextLayout, JapaneseBreaksBetweenPhrases) {
  const struct {
    const char* text;
    float width;
    Lines lines;
  } cases[] = {
      {"しょっぱいパンです。", 6, {"しょっぱい", "パンです。"}},
      {"バンを譲る", 4, {"バンを", "譲る"}},
      {"提灯の下で", 3, {"提灯の", "下で"}},
      {"毛糸を編む", 3, {"毛糸を", "編む"}},
      {"どうもありがとう。", 6, {"どうも", "ありがとう。"}},
      {"屋台の夜は長い", 3, {"屋台の", "夜は", "長い"}},
      // Where the phrase model parts a run of one script, the run stays whole.
      {"「ありがとうございました」と言われて", 16, {"「ありがとうございました」と", "言われて"}},
      {"頭を下げたんです。", 7, {"頭を", "下げたんです。"}},
      {"フミさんが来た", 5, {"フミさんが", "来た"}},
      // An honorific お or ご stays with its word.
      {"ひとつずつお勘定にのり、", 8, {"ひとつずつ", "お勘定にのり、"}},
      {"席の上にお勘定が出ます。", 6, {"席の上に", "お勘定が", "出ます。"}},
      {"ご注文をどうぞ", 5, {"ご注文を", "どうぞ"}},
      {"二代にわたって一度も冷まされたことのないおでん",
       12,
       {"二代にわたって一度も", "冷まされたことのない", "おでん"}},
      // A phrase wider than the line breaks where the strict rules allow.
      {"ロールキャベツ", 4, {"ロール", "キャベツ"}},
      // U+200B adds a break inside a phrase, U+2060 joins two.
      {"わたし\u200Bの手紙", 4, {"わたし\u200B", "の手紙"}},
      {"ポストに\u2060入れた", 8, {"ポストに\u2060入れた"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Break(c.text, c.width, LineBreaks::kPhrase), c.lines) << c.text;
  const std::vector<TextLine> cut = BreakLines("ロールキャベツ", 4, Count);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_TRUE(cut[0].split);
  EXPECT_FALSE(cut[1].split);
  EXPECT_FALSE(BreakLines("バンを譲る", 4, Count)[0].split);
  EXPECT_EQ(StripBreakMarks("わ\u200Bた\u2060し"), "わたし");
}

TEST(TextLayout, EveryLineFitsUnlessOneCharacterIsWiderThanTheLine) {
  const std::string text = "Texts wrap inside their rectangle, 日本語も英語も同じ行に並びます。";
  for (float width = 1; width <= 40; ++width)
    for (const std::string& line : Break(text, width))
      EXPECT_LE(Count(line), std::max(width, 1.0f)) << width << ": " << line;
}

}  // namespace
