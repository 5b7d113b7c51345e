/*
 * Looks up each tool text by its enum value in one table, whose entries must follow the enum's
 * order.
 */
#include "editor/tool_texts.h"

namespace {

const char16_t* const Texts[ToolTextCount] = {
    u"保存しました: %s",
    u"読み込みました: %s",
    u"元に戻しました (ステージ%d)",
    u"やり直しました (ステージ%d)",
    u"コピーしました (%d×%dマス)",
    u"切り取りました (%d×%dマス)",
    u"消しました (%d×%dマス)",
    u"貼り付けました (%d×%dマス)",
    u"左クリックで貼り付け / 右クリックかCtrl+Vで終わる",
    u"全体図: クリックでその場所へ / Tabで閉じる",
};

}  // namespace

const char16_t* ToolTextOf(ToolText text) { return Texts[text]; }
