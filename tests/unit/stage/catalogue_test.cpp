/*
 * Checks the part catalogue through its lookup functions: the help lines of each part id in
 * Japanese and in English, how many lines each id has, the family and parameters decoded from an
 * id, the pairings between trap spikes and their triggers and between save blocks and their
 * pressed forms or restart points, and the icon position of a part in the palette. The help tests
 * compare whole lists built by Lines, so a wrong line count fails as surely as a wrong word. Only
 * the English test changes the global Language, and it puts the old value back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/settings.h"
#include "stage/catalogue.h"

namespace {

// Lines asks PartHelpLine only for indices below PartHelpLineCount, so an id's lines come back in
// order and the vector's size is the line count.
std::vector<std::u16string> Lines(int id) {
  std::vector<std::u16string> lines;
  for (int i = 0; i < PartHelpLineCount(id); ++i) lines.push_back(PartHelpLine(id, i));
  return lines;
}

// This test does not set Language and expects Japanese lines, so it needs the language in force to
// be Japanese; the English test restores the previous value, so the order the tests run in does
// not matter.
TEST(Catalogue, HelpLinesOfSingleIds) {
  struct Case {
    int Id;
    std::vector<std::u16string> Lines;
  };
  const Case cases[] = {
      {0, {u"何もなし。"}},
      {3, {u"ブロック"}},
      {188, {u"頭突きで壊せるブロック"}},
      {4, {u"セーブブロック1です。", u"パーツ(84)辺りから", u"始まります。"}},
      {6, {u"セーブブロック2です。", u"パーツ(85)辺りから", u"始まります。"}},
      {5, {u"セーブブロック1です。", u"既に押された状態。", u"設置しても意味が", u"ありません。"}},
      {19, {u"下向きトゲです。", u"当たるとゲーム", u"オーバーです。"}},
      {57, {u"右向きトゲです。", u"パーツ133(5FRM)に", u"触れるとトゲが", u"動きます。(速い)"}},
      {83, {u"下向きトゲです。", u"パーツ159(8FDM)に", u"触れるとトゲが", u"動きます。(速い)"}},
      {89, {u"パーツ14を頭突きした", u"後にゲームオーバー後", u"に始まるポイントです。"}},
      {118, {u"上向きトゲ(3)(パーツ42)", u"を発動させるポイント", u"です。ここに触れると", u"発動します。(速い)"}},
      {167, {u"トゲです。パーツ16～83", u"とは違いどこから", u"当たってもゲームオーバー", u"です。初期下移動(速い)"}},
      {175, {u"パーツ160～167のトゲを", u"制御するためのパーツ", u"です。下移動(速い)トゲが", u"パーツに触れると変化。"}},
      {179, {u"看板(4)です。自分が", u"近づくとメッセージが", u"表示されます。", u"メッセージ編集はF8キー"}},
      {183, {u"これを頭突きすると", u"カウントバルーンが", u"出てきます。", u"使用時間36秒間有効。"}},
      {185, {u"カウントバルーン12", u"使用時間12秒間有効。"}},
      {190, {u"見えないブロック", u"自分はすり抜ける。", u"パーツ189のトゲ", u"(斜め移動)を跳ね返す物。"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.Id), c.Lines) << "id " << c.Id;
}

TEST(Catalogue, LocksKeysAndReservedIdsShareTheNullLines) {
  const std::vector<std::u16string> null = {u"NULLは意味がないので", u"置かないでください。"};
  // Ids 90 to 95 and 192 to 255 must all return exactly these two lines, neither more nor fewer.
  for (int id = 90; id <= 95; ++id) EXPECT_EQ(Lines(id), null) << id;
  for (int id = 192; id <= 255; ++id) EXPECT_EQ(Lines(id), null) << id;
}

TEST(Catalogue, LineCountsByFamily) {
  for (int id = 180; id <= 183; ++id) EXPECT_EQ(PartHelpLineCount(id), 4);
  for (int id = 184; id <= 187; ++id) EXPECT_EQ(PartHelpLineCount(id), 2);
  // Every one of the 256 ids must have between one and four lines, the range the English test
  // below also asserts.
  for (int id = 0; id < 256; ++id) {
    EXPECT_GE(PartHelpLineCount(id), 1);
    EXPECT_LE(PartHelpLineCount(id), 4);
  }
}

TEST(Catalogue, FamiliesAndParameters) {
  // Id 57 decodes to group 5, speed 1 and direction right, the same part whose Japanese help above
  // names trigger 133 (5FRM).
  const PartInfo trap = PartInfoOf(57);  // group 5, fast, right
  EXPECT_EQ(trap.Family, PartFamily::TrapSpike);
  EXPECT_EQ(trap.Group, 5);
  EXPECT_EQ(trap.Speed, 1);
  EXPECT_EQ(trap.Direction, DirRight);
  const PartInfo trigger = PartInfoOf(159);
  EXPECT_EQ(trigger.Family, PartFamily::SpikeTrigger);
  EXPECT_EQ(trigger.Group, 8);
  EXPECT_EQ(trigger.Speed, 1);
  EXPECT_EQ(trigger.Direction, DirDown);
  EXPECT_EQ(PartInfoOf(166).Family, PartFamily::RovingSpike);
  EXPECT_EQ(PartInfoOf(166).Speed, 1);
  EXPECT_EQ(PartInfoOf(166).Direction, DirUp);
  EXPECT_EQ(PartInfoOf(170).Family, PartFamily::SpikeTurner);
  EXPECT_EQ(PartInfoOf(13).Family, PartFamily::SaveBlockPressed);
  EXPECT_EQ(PartInfoOf(13).Number, 5);
  EXPECT_EQ(PartInfoOf(86).Number, 3);
  EXPECT_EQ(PartInfoOf(178).Number, 3);
  EXPECT_EQ(PartInfoOf(182).Seconds, 24);
  EXPECT_EQ(PartInfoOf(187).Seconds, 36);
  EXPECT_EQ(PartInfoOf(94).Family, PartFamily::Key);
  EXPECT_EQ(PartInfoOf(94).Number, 2);
  EXPECT_EQ(PartInfoOf(200).Family, PartFamily::NullPart);
  EXPECT_EQ(PartInfoOf(190).Family, PartFamily::InvisibleBlock);
}

TEST(Catalogue, PartnersAndIcons) {
  // Walks all 64 trap spikes (8 groups, 2 speeds, 4 directions): trap to trigger must equal the
  // trigger built from the same three values, and trigger back to trap must give the starting id,
  // so the two mappings undo each other.
  for (int g = 1; g <= 8; ++g)
    for (int s = 0; s <= 1; ++s)
      for (int d = 0; d <= 3; ++d) {
        const int trap = TrapSpikeId(g, s, d);
        EXPECT_EQ(TriggerOfTrapSpike(trap), SpikeTriggerId(g, s, d));
        EXPECT_EQ(TrapSpikeOfTrigger(TriggerOfTrapSpike(trap)), trap);
      }
  EXPECT_EQ(TriggerOfTrapSpike(83), 159);
  EXPECT_EQ(PressedFormOfSaveBlock(8), 9);
  EXPECT_EQ(RestartPointOfSaveBlock(4), 84);
  EXPECT_EQ(RestartPointOfSaveBlock(14), 89);
  // Both checks agree with icons of 32 pixels placed 16 to a row: id 17 is row 1, column 1, which
  // gives (32, 32), and id 255 is row 15, column 15, which gives 15 × 32 = 480.
  EXPECT_EQ(PartIconX(255), 480);
  EXPECT_EQ(PartIconY(255), 480);
  EXPECT_EQ(PartIconX(17), 32);
  EXPECT_EQ(PartIconY(17), 32);
}

}  // namespace

namespace {

// In English every part has its help, with no Japanese left in it, each line within the palette's 150 pixels
// at the 12-pixel font (half a cell for a Latin letter); and the parameters come through.
TEST(Catalogue, EnglishHelpFitsThePalette) {
  const int before = Language;
  Language = LanguageEnglish;
  for (int id = 0; id < 256; ++id) {
    ASSERT_GE(PartHelpLineCount(id), 1) << id;
    ASSERT_LE(PartHelpLineCount(id), 4) << id;
    for (int i = 0; i < PartHelpLineCount(id); ++i) {
      int width = 0;
      for (const char16_t* u = PartHelpLine(id, i); *u != 0; ++u) {
        // 0x3000 is where the CJK symbols, kana and kanji blocks begin in UTF-16, so any unit at
        // or above it counts as Japanese left behind.
        EXPECT_LT(*u, 0x3000) << "Japanese in the English help of part " << id;
        // Units below 0x100 count as half a 12-pixel cell and everything else as a whole cell, so
        // a line of 25 Latin letters is exactly 150 pixels wide and 26 fail.
        width += *u < 0x100 ? 6 : 12;
      }
      EXPECT_LE(width, 150) << "part " << id << " line " << i;
    }
  }
  // The parameters reach the text: part 20's third English line names its trigger 96 with the code
  // 1SLM, and the Japanese second line below names the same part.
  EXPECT_EQ(Lines(20)[2], u"part 96 (1SLM).");
  EXPECT_EQ(Lines(163)[3], u"moving down (slow).");
  EXPECT_EQ(Lines(183)[2], u"It lasts 36 seconds.");
  Language = LanguageJapanese;
  EXPECT_EQ(Lines(20)[1], u"パーツ96(1SLM)に");
  Language = before;
}

}  // namespace
