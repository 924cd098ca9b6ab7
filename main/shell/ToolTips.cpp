/*
 * Maps a navigation code to its tool bar tip: the two ranges of codes first, then single codes,
 * and otherwise the caption as it stands.
 */
#include "main/shell/ToolTips.h"

QString ToolTipFor(int code, const QString& caption) {
    // The caption goes into the tip, e.g. code 12 with caption 银行 gives 打开“银行”的记账页面，记下每一笔收支.
    if (code >= 11 && code <= 15)
        return QStringLiteral("打开“%1”的记账页面，记下每一笔收支").arg(caption);
    if (code >= 51 && code <= 59)
        return QStringLiteral("打开“%1”页面，查看和记下事件").arg(caption);
    switch (code) {
    case 8:
        return QStringLiteral("退出本程序");
    case 16:
        return QStringLiteral("用饼状图和走势图查看所有帐户的余额");
    case 17:
        return QStringLiteral("按分类和月份查看收入与支出");
    case 18:
        return QStringLiteral("在全部帐户中查找记录（Ctrl+Shift+F）");
    case 10:
        return QStringLiteral("在自己的两个帐户之间转账");
    case 61:
        return QStringLiteral("把当前帐本备份到一个文件");
    case 62:
        return QStringLiteral("用备份文件替换当前帐本");
    case 63:
        return QStringLiteral("整理数据文件，使它变小");
    case 64:
        return QStringLiteral("设置启动时询问的密码");
    case 73:
        return QStringLiteral("打开操作帮助（F1）");
    // Any other code, 0 or negative ones included, shows just its caption.
    default:
        return caption;
    }
}
