/*
 * Turns a cw::Status into words and shows failures in the error box. TellRefusal gets the text
 * from RefusalText and passes it to MsgInfo with kind 2, which is the error kind.
 */
#include "main/app/Refusal.h"

#include "main/app/MessageBoxes.h"

QString RefusalText(const cw::Status& status) {
    using Kind = cw::Status::Kind;
    // A status with its own message, or a success, gives that message as it is; for a plain
    // success the message is empty.
    if (!status.message().isEmpty() || status)
        return status.message();
    switch (status.kind()) {
    case Kind::NotOpen:
        return QStringLiteral("数据集未打开");
    case Kind::NotWritable:
        return QStringLiteral("该数据集不能修改");
    case Kind::NotEditing:
        return QStringLiteral("数据集不在编辑或添加状态");
    case Kind::RowGone:
        return QStringLiteral("该记录已被删除，不能保存修改");
    case Kind::NothingToDelete:
        return QStringLiteral("没有可删除的记录");
    default:
        return QString();
    }
}

bool TellRefusal(const cw::Status& status, QWidget* owner) {
    if (status)
        return true;
    if (const QString text = RefusalText(status); !text.isEmpty())
        MsgInfo(text, 2,
                status.is(cw::Status::Kind::StatementFailed) ? QStringLiteral("SQL执行错误！") : QString(),
                owner);
    return false;
}
