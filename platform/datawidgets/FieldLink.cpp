/*
 * Binds a QLineEdit or QPlainTextEdit, as its child, to a named field of a data source's current
 * query. refresh shows the field's display text unless the person has typed (m_modified). The
 * first keystroke puts the query in edit state. commit writes the text back through the field's
 * setText; it runs when focus leaves the box and through a post guard, so a post first writes
 * pending typing. When the source switches data sets, the guard and connections move to the new
 * query.
 */
#include "platform/datawidgets/FieldLink.h"

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace cw {

FieldLink::FieldLink(QWidget* editor, data::DataSource* source, const QString& fieldName)
    : QObject(editor), m_editor(editor), m_source(source), m_fieldName(fieldName) {
    editor->installEventFilter(this);
    // textEdited fires only for typing. QPlainTextEdit's textChanged also fires on the link's own
    // setPlainText, which m_updating filters out.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        connect(line, &QLineEdit::textEdited, this, &FieldLink::onUserEdit);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
        connect(plain, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_updating)
                onUserEdit();
        });
    connect(source, &data::DataSource::dataSetChanged, this, &FieldLink::attachToDataSet);
    attachToDataSet();
}

FieldLink::~FieldLink() {
    // Removes the guard so the query no longer calls commit on this link.
    if (m_guarded)
        m_guarded->removePostGuard(m_guard);
}

data::Field* FieldLink::field() const {
    data::Query* q = m_source ? m_source->dataSet() : nullptr;
    // Looked up on every call: nullptr when there is no data set or no field of that name.
    return q ? q->findField(m_fieldName) : nullptr;
}

void FieldLink::attachToDataSet() {
    for (const auto& link : m_links)
        disconnect(link);
    m_links.clear();
    // The old query's guard goes first, so a link guards at most one query.
    if (m_guarded)
        m_guarded->removePostGuard(m_guard);
    data::Query* q = m_source ? m_source->dataSet() : nullptr;
    m_guarded = q;
    if (!q) {
        refresh();
        return;
    }
    // A failing guard fails the post; whoever posted reports it, so the person sees it once.
    m_guard = q->addPostGuard([this] { return commit(); });
    auto refreshLater = [this] { refresh(); };
    m_links << connect(q, &data::Query::afterScroll, this, refreshLater);
    m_links << connect(q, &data::Query::rowsReset, this, refreshLater);
    m_links << connect(q, &data::Query::afterPost, this, refreshLater);
    m_links << connect(q, &data::Query::stateChanged, this, [this] {
        // A cancel throws away what was typed as well.
        data::Query* query = m_source ? m_source->dataSet() : nullptr;
        // Returning to browse also discards unsaved typing, so refresh can show the field again.
        if (query && query->state() == data::DataSetState::Browse)
            m_modified = false;
        refresh();
    });
    m_links << connect(q, &data::Query::fieldChanged, this, [this](int index) {
        const data::Field* f = field();
        // Only this link's own field triggers a refresh.
        if (f && f->index() == index)
            refresh();
    });
    refresh();
}

void FieldLink::refresh() {
    // Never overwrites text the person has typed and not yet written.
    if (m_modified || !m_editor)
        return;
    const data::Field* f = field();
    setEditorText(f ? f->displayText() : QString());
}

QString FieldLink::editorText() const {
    if (auto* line = qobject_cast<QLineEdit*>(m_editor.data()))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(m_editor.data()))
        return plain->toPlainText();
    return QString();
}

void FieldLink::setEditorText(const QString& text) {
    // Marks the change as the link's own, so the editor's change signal does not count it as
    // typing.
    m_updating = true;
    if (auto* line = qobject_cast<QLineEdit*>(m_editor.data())) {
        // A text longer than the box shows its start, where a person begins to read.
        if (line->text() != text) {
            line->setText(text);
            line->setCursorPosition(0);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_editor.data())) {
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
    }
    m_updating = false;
}

void FieldLink::onUserEdit() {
    data::Query* q = m_source ? m_source->dataSet() : nullptr;
    if (!q || !field())
        return;
    // Marked before the row enters edit state, whose refresh would otherwise overwrite the typing.
    m_modified = true;
    if (q->state() == data::DataSetState::Browse) {
        if (Status s = q->edit(); !s) {
            // A refused edit undoes the typing: the flag is cleared, a beep sounds and the field's
            // text returns.
            m_modified = false;
            QApplication::beep();
            refresh();
        }
    }
}

Status FieldLink::commit() {
    data::Field* f = field();
    // With nothing typed this reports success, so the guard never blocks a post.
    if (!m_modified || !f)
        return Status::ok();
    const QString text = editorText();
    // Cleared before writing, so a refresh after the write shows the field's new text. On failure
    // it is set again and focus returns to the box, keeping the typed text.
    m_modified = false;
    if (Status s = f->setText(text); !s) {
        m_modified = true;
        if (m_editor)
            m_editor->setFocus();
        return s;
    }
    refresh();
    return Status::ok();
}

bool FieldLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        const data::Field* f = field();
        const bool printable = typed.size() == 1 && typed[0].isPrint();
        // Only single printable characters the field rejects are swallowed; control keys and
        // multi-character input pass.
        if (f && printable && !f->isValidChar(typed[0])) {
            QApplication::beep();
            return true;
        }
    } else if (watched == m_editor && event->type() == QEvent::FocusOut) {
        // Focus taken by another window (a message box, a drop-down's list) is no leaving: the
        // text is written when the box is left within its window, or at the post.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (Status s = commit(); !s)
                emit refused(s);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cw
