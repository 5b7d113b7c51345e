// pelvoro-helppage [--lang en] OUT.html PARTS.png: writes the stage editor's help page (opened with F1) from
// the part catalogue: the editor's keys, then every part with its editor icon, number and help lines, in
// Japanese or (--lang en) in English. The icon sheet is embedded, so the page is one file that works offline.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/settings.h"
#include "media/media.h"
#include "stage/catalogue.h"

namespace {

// Rows pair a key with its help text, in the same order as KeyLines. WritePage writes both cells
// unescaped, so a '<' or '&' added here must be written as an HTML entity.
const char* const EnglishKeyLines[][2] = {
    {"Left click / right click", "Pick a part in the palette and place it on the map. Held down, it paints. With both held, the right part wins."},
    {"Arrow keys", "Scroll the map"},
    {"Z / X", "Edit the previous / next stage (1-30)"},
    {"F5-F8", "Message of signboard 1-4 (4 lines of up to 22 characters)"},
    {"F9", "Difficulty of the stage (1-10)"},
    {"F3", "Open a stage file"},
    {"F4", "Save to a stage file"},
    {"F1", "Help (this page)"},
    {"F11", "Leave the stage editor"},
    {"Shift+left drag / Shift+right drag", "Fill a rectangle with the left / right part (the rectangle shows until the button is let go)"},
    {"Ctrl+left drag", "Select a rectangle (a white frame that stays while the map scrolls)"},
    {"Ctrl+A", "Select the whole stage"},
    {"Ctrl+C / Ctrl+X", "Copy / cut the selection (cut cells become empty)"},
    {"Delete", "Empty the selection"},
    {"Ctrl+V", "Show the copied cells under the mouse, see-through; each left click pastes them (again and again, into other stages too; a whole-stage copy goes to the top left). Right click or Ctrl+V again to stop"},
    {"Middle click / Shift+middle click", "The part in the map's cell becomes the left / right part"},
    {"Mouse wheel", "Over the map, scroll a row at a time (Shift: a column); over the palette, turn its pages"},
    {"Tab", "Overview of the whole stage (click to go to that place; Tab again to close)"},
    {"Ctrl+S", "Save again to the file last saved or opened (the same as F4 when there is none yet)"},
    {"Ctrl+Z", "Undo (one paint stroke, one rectangle filled, cut, pasted or emptied, one dialog's OK, one F3 open at a time; shows the stage it changes)"},
    {"Ctrl+Y / Ctrl+Shift+Z", "Redo"},
    {"F2", "Test play this stage at once (R, Tab, game over and clear work as in play; S or F2 goes back to the editor)"},
    {"Shift+F2", "Test play from the cell under the mouse"},
    {"F10", "Clear check: searches for a way to clear the stage (press again to stop; at most 60 seconds)"},
    {"Ctrl+F2", "Replay the clear check's way in test play"},
    {"F12", "Show how the traps work (triggers and spikes, the spikes' paths, save blocks and restart points)"},
};

// The page's own words in each language: lang, title, heading, keys, parts, icon, number, help.
const char* const JapanesePage[] = {"ja", "Pelvoro!! ステージエディター ヘルプ", "Pelvoro!! ステージエディター",
                                    "操作", "マップパーツ", "アイコン", "番号", "説明"};
// WritePage reads words[0] to words[7] by position: lang, title, heading, keys, parts, icon,
// number, help. JapanesePage must keep the same eight slots in the same order.
const char* const EnglishPage[] = {"en", "Pelvoro!! stage editor help", "Pelvoro!! stage editor", "Keys",
                                   "Map parts", "Icon", "Number", "Help"};

// These are the Japanese rows. They are chosen when --lang is absent or is ja.
const char* const KeyLines[][2] = {
    {"左クリック / 右クリック", "パレットでパーツを選択し、マップに置く。押したまま動かすと続けて置く。両方押すと右のパーツ。"},
    {"上下左右キー", "マップスクロール"},
    {"Zキー / Xキー", "前 / 後のステージを編集 (1～30)"},
    {"F5～F8キー", "看板1～4のメッセージ変更 (4行、1行22文字まで)"},
    {"F9キー", "ステージの難易度設定 (1～10)"},
    {"F3キー", "ステージファイルロード"},
    {"F4キー", "ステージファイルセーブ"},
    {"F1キー", "ヘルプ (このページ)"},
    {"F11キー", "ステージエディター終了"},
    {"Shift+左ドラッグ / Shift+右ドラッグ", "四角い範囲を左 / 右のパーツで塗る (ボタンを離すまで範囲を表示)"},
    {"Ctrl+左ドラッグ", "範囲を選択 (白い枠。スクロールしても残る)"},
    {"Ctrl+Aキー", "ステージ全体を選択"},
    {"Ctrl+Cキー / Ctrl+Xキー", "選択範囲をコピー / 切り取り (切り取ったマスは空になる)"},
    {"Deleteキー", "選択範囲を空にする"},
    {"Ctrl+Vキー", "コピーしたマスをマウスの位置に半透明で表示し、左クリックで貼り付け (何回でも、別のステージにも。ステージ全体のコピーは左上から)。右クリックかもう一度Ctrl+Vで終わる"},
    {"中クリック / Shift+中クリック", "マップのマスのパーツを左 / 右のパーツにする"},
    {"マウスホイール", "マップの上で1行ずつスクロール (Shift: 1列ずつ)、パレットの上でパレットをめくる"},
    {"Tabキー", "ステージの全体図 (クリックでその場所へ、もう一度Tabで閉じる)"},
    {"Ctrl+Sキー", "最後に保存した、または開いたファイルに上書き保存 (まだなければF4と同じ)"},
    {"Ctrl+Zキー", "元に戻す (塗り1回、範囲の塗り・切り取り・貼り付け・消去1回、ダイアログのOK1回、F3のロード1回ずつ。変わったステージに切り替わる)"},
    {"Ctrl+Yキー / Ctrl+Shift+Zキー", "やり直す"},
    {"F2キー", "このステージをすぐテストプレイ (R、Tab、ゲームオーバー、クリアは本番と同じ。Sキーか F2キーでエディターに戻る)"},
    {"Shift+F2キー", "マウスのあるマスからテストプレイ"},
    {"F10キー", "クリア確認: クリアできる操作を探す (もう一度押すと中止、最大60秒)"},
    {"Ctrl+F2キー", "クリア確認で見つかった操作をテストプレイで再生"},
    {"F12キー", "トラップの仕組みを表示 (スイッチとトゲ、トゲの動く道、セーブと再開地点)"},
};

// Standard Base64 with '=' padding. For example, "Ma" (0x4D 0x61) becomes "TWE=" and "M" alone
// becomes "TQ==".
std::string Base64(const std::string& bytes) {
  static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Only whole groups of three bytes go through this loop. For 5 bytes, it handles bytes 0-2 and
  // leaves bytes 3-4 for the tail.
  for (; i + 2 < bytes.size(); i += 3) {
    // The unsigned char casts stop a byte of 0x80 or above from sign-extending into the other
    // bytes of v.
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    // Shifts of 18, 12, 6 and 0 take four 6-bit digits out of 24 bits.
    for (int shift = 18; shift >= 0; shift -= 6) out += Alphabet[(v >> shift) & 63];
  }
  // The tail has one or two bytes and always yields four characters.
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += Alphabet[(v >> 18) & 63];
    out += Alphabet[(v >> 12) & 63];
    // With one byte left, the third character is padding too. With two, it is a real digit.
    out += i + 1 < bytes.size() ? Alphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Only <, > and & are escaped. The output goes into element text, never into attribute values.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// N is deduced from the table, so the range-for below covers every row of whichever key table is
// passed.
template <size_t N>
void WritePage(std::ostream& out, const std::string& sheet, const char* const (&keys)[N][2], const char* const* words) {
  // The whole icon sheet is inlined once as the background of the .icon class. Each row's span
  // then shifts it with background-position, so one copy of the image serves all 256 rows.
  out << "<!DOCTYPE html>\n<html lang=\"" << words[0] << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
      << words[1] << "</title>\n<style>\n"
         "body{font-family:sans-serif;background:#333;color:#eee;margin:2em}\n"
         "table{border-collapse:collapse}td,th{border:1px solid #666;padding:4px 8px;text-align:left}\n"
         ".icon{display:inline-block;width:32px;height:32px;image-rendering:pixelated;"
         "background-image:url(data:image/png;base64,"
      << sheet << ")}\n</style>\n</head>\n<body>\n<h1>" << words[2] << "</h1>\n<h2>" << words[3] << "</h2>\n<table>\n";
  for (const auto& line : keys) out << "<tr><th>" << line[0] << "</th><td>" << line[1] << "</td></tr>\n";
  out << "</table>\n<h2>" << words[4] << "</h2>\n<table>\n<tr><th>" << words[5] << "</th><th>" << words[6]
      << "</th><th>" << words[7] << "</th></tr>\n";
  // Every id from 0 to 255 gets a row, anchored as part0 to part255. A part with no help lines
  // still gets an icon, its number and an empty help cell.
  for (int id = 0; id < 256; ++id) {
    out << "<tr id=\"part" << id << "\"><td><span class=\"icon\" style=\"background-position:-" << PartIconX(id)
        << "px -" << PartIconY(id) << "px\"></span></td><td>" << id << "</td><td>";
    // Help lines come from the catalogue as UTF-16 text. Each is converted to UTF-8 to match the
    // page's charset, escaped, and joined with <br>.
    for (int line = 0; line < PartHelpLineCount(id); ++line) {
      if (line > 0) out << "<br>";
      out << Escaped(Utf16ToUtf8(PartHelpLine(id, line)));
    }
    out << "</td></tr>\n";
  }
  out << "</table>\n</body>\n</html>\n";
}

}  // namespace

int main(int argc, char** argv) {
  // --lang ja|en may stand anywhere; the other two arguments are the page and the icon sheet.
  std::vector<const char*> args;
  bool english = false;
  // --lang is taken only when followed by en or ja, and a later --lang wins. Otherwise the word is
  // kept as a plain argument. For example, "--lang fr a b" leaves four arguments and fails below.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--lang" && i + 1 < argc && (std::string(argv[i + 1]) == "en" || std::string(argv[i + 1]) == "ja")) {
      english = std::string(argv[++i]) == "en";
    } else {
      args.push_back(argv[i]);
    }
  }
  // Any count other than exactly two, the page and then the sheet, prints usage and exits with 2.
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: pelvoro-helppage [--lang ja|en] OUT.html PARTS.png\n");
    return 2;
  }
  // This is set before WritePage fetches any part help line.
  Language = english ? LanguageEnglish : LanguageJapanese;
  std::ifstream png(args[1], std::ios::binary);
  std::stringstream bytes;
  bytes << png.rdbuf();
  // A file that did not open fails !png. An empty file is refused as well, since it would embed no
  // icons.
  if (!png || bytes.str().empty()) {
    std::fprintf(stderr, "pelvoro-helppage: cannot read %s\n", args[1]);
    return 2;
  }
  // trunc replaces any earlier page at that path.
  std::ofstream out(args[0], std::ios::binary | std::ios::trunc);
  if (english) WritePage(out, Base64(bytes.str()), EnglishKeyLines, EnglishPage);
  else WritePage(out, Base64(bytes.str()), KeyLines, JapanesePage);
  // Closing first means a failure to open, write or flush all show in the one check below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "pelvoro-helppage: cannot write %s\n", args[0]);
    return 2;
  }
  return 0;
}
