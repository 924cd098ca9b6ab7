/*
 * The backup dialog's file choice: whatever the save chooser returns is forced to a .mdb name
 * before it reaches the chooser and the edit box.
 */
#include "main/maintenance/uDataBak.h"

#include <QLineEdit>

TfmDataBak::TfmDataBak(QWidget* parent)
    : TfmDataFileDialog({QStringLiteral("fmDataBak"), QStringLiteral("数据备份"), QSize(331, 84),
                         QStringLiteral("请选择文件备份位置："), QRect(12, 24, 287, 18),
                         QRect(301, 23, 23, 20), QRect(194, 49, 64, 22), QRect(260, 48, 64, 23)},
                        parent) {}

QString TfmDataBak::WithDatabaseExtension(const QString& name) {
    // The extension is what follows the last dot of the last path element.
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder, so the stem is then the whole name: "a.b/c"
    // becomes "a.b/c.mdb", "x/y.txt" becomes "x/y.mdb", and "x/y.MDB" stays as it is.
    const qsizetype stem = dot > slash ? dot : name.size();
    if (name.mid(stem).compare(QLatin1String(".mdb"), Qt::CaseInsensitive) == 0)
        return name;
    return name.left(stem) + QLatin1String(".mdb");
}

void TfmDataBak::btn1Click() {
    if (!dlgSave1.Execute(this))
        return;
    dlgSave1.FileName = WithDatabaseExtension(dlgSave1.FileName);
    edt1->setText(dlgSave1.FileName);
}
