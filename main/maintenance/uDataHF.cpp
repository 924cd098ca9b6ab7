/*
 * The restore dialog, laid out with a hint to pick a file first; the open chooser's result goes
 * into the edit box unchanged.
 */
#include "main/maintenance/uDataHF.h"

#include <QLineEdit>

TfmDataHF::TfmDataHF(QWidget* parent)
    : TfmDataFileDialog({QStringLiteral("fmDataHF"), QStringLiteral("数据恢复"), QSize(329, 82),
                         QStringLiteral("请选择要恢复的文件："), QRect(13, 24, 276, 18),
                         QRect(290, 23, 23, 20), QRect(183, 49, 64, 22), QRect(249, 48, 64, 23),
                         QStringLiteral("请先点击右边的按钮，选择要恢复的文件。")},
                        parent) {}

void TfmDataHF::btn1Click() {
    if (dlgOpen1.Execute(this))
        edt1->setText(dlgOpen1.FileName);
}
