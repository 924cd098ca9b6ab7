#pragma once

#include "platform/core/Status.h"
#include "platform/data/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace cw {

// Binds an edit box (QLineEdit or QPlainTextEdit) to one field of a data source's current row,
// as a data-aware box: it shows the field's display text and follows the row; typing puts the
// row into edit state; the typed text is written into the field when the box loses the focus and
// before every post (through the field's set-text handler). Keys that the field's valid
// characters refuse are dropped with a beep. A text the field cannot take is refused: on leaving
// the box with a message, before a post by failing the post (whoever posted shows why); the field
// keeps its value and the focus stays in the box.
class FieldLink final : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget* editor, data::DataSource* source, const QString& fieldName);
    ~FieldLink() override;

    data::Field* field() const;
    const QString& fieldName() const { return m_fieldName; }
    // Writes typed text into the field now; a refusal is shown.
    Status commit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachToDataSet();
    void refresh();
    QString editorText() const;
    void setEditorText(const QString& text);
    void onUserEdit();
    // Writes typed text into the field; a refusal is returned, not shown.
    Status write();

    QPointer<QWidget> m_editor;
    QPointer<data::DataSource> m_source;
    QString m_fieldName;
    bool m_modified = false;
    bool m_updating = false;
    bool m_committing = false;
    // The result set holding this box's post guard; the guard goes with the box.
    QPointer<data::Query> m_guarded;
    int m_guard = 0;
    QList<QMetaObject::Connection> m_links;
};

} // namespace cw
