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
// characters refuse are dropped with a beep. A text the field cannot take is refused, the field
// keeping its value and the focus going back to the box: on leaving the box for another control
// of its window by refused(), before a post by failing the post, on commit() by its status. The
// link shows nothing itself: whoever hears or asks tells the person.
class FieldLink final : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget* editor, data::DataSource* source, const QString& fieldName);
    ~FieldLink() override;

    data::Field* field() const;
    const QString& fieldName() const { return m_fieldName; }
    // Writes typed text into the field now.
    Status commit();

signals:
    // The box was left with a text the field does not take, and why.
    void refused(const cw::Status& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachToDataSet();
    void refresh();
    QString editorText() const;
    void setEditorText(const QString& text);
    void onUserEdit();

    QPointer<QWidget> m_editor;
    QPointer<data::DataSource> m_source;
    QString m_fieldName;
    bool m_modified = false;
    bool m_updating = false;
    // The result set holding this box's post guard; the guard goes with the box.
    QPointer<data::Query> m_guarded;
    int m_guard = 0;
    QList<QMetaObject::Connection> m_links;
};

} // namespace cw
