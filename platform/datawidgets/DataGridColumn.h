#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace cw {

// How a column's editor treats the input method (the Chinese input of the system).
enum class InputMethodState { Unchanged, Off, On };

// One configured column of a DataGrid: which field it shows (matched by name, letter case
// ignored; a name that matches no field gives empty cells) and how. Every setter emits changed().
class DataGridColumn final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 64;

    explicit DataGridColumn(QObject* parent = nullptr);

    const QString& fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);

    // The caption of the column title; "|" separates the levels of a multi-level title. Empty:
    // the title is the field name.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title);

    int width() const { return m_width; }
    void setWidth(int pixels);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter; none set: numbers right, other values left.
    std::optional<Qt::Alignment> horizontalAlignment() const { return m_horizontal; }
    void setHorizontalAlignment(Qt::Alignment alignment);

    // Qt::AlignTop, Qt::AlignVCenter (the default) or Qt::AlignBottom.
    Qt::Alignment verticalAlignment() const { return m_vertical; }
    void setVerticalAlignment(Qt::Alignment alignment);

    InputMethodState inputMethod() const { return m_inputMethod; }
    void setInputMethod(InputMethodState state);

    // With both lists, a cell shows the pick text at the position of the field's value in the key
    // list, and editing offers the pick texts and stores the matching key. With a pick list
    // alone, editing offers the pick texts and stores the chosen text. The lists may differ in
    // length; a value without a pick text shows as it is.
    const QStringList& keyList() const { return m_keyList; }
    void setKeyList(const QStringList& keys);
    const QStringList& pickList() const { return m_pickList; }
    void setPickList(const QStringList& picks);
    // The pick text for a stored value, if the lists give one.
    std::optional<QString> pickTextFor(const QString& value) const;

    // A display format pattern (see DisplayFormat); empty: the field's own text.
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& pattern);

signals:
    void changed();

private:
    QString m_fieldName;
    QString m_title;
    int m_width = kDefaultWidth;
    bool m_readOnly = false;
    std::optional<Qt::Alignment> m_horizontal;
    Qt::Alignment m_vertical = Qt::AlignVCenter;
    InputMethodState m_inputMethod = InputMethodState::Unchanged;
    QStringList m_keyList;
    QStringList m_pickList;
    QString m_displayFormat;
};

} // namespace cw
