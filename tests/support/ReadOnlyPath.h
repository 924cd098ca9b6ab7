#pragma once

#include <QFile>
#include <QString>

namespace cw::test {

// Makes a file or a folder that the test's user cannot write, as the person would meet it (a
// file set to 444, a read-only folder), and gives it back when the object goes. An administrator
// writes through permissions, so for one the path is mounted read-only over itself instead,
// which refuses every write; where that mount is refused, isReadOnly() is false and the test
// skips itself.
class ReadOnlyPath final {
public:
    explicit ReadOnlyPath(QString path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool isReadOnly() const { return m_readOnly; }
    const QString& whyNot() const { return m_whyNot; }

private:
    QString m_path;
    bool m_mounted = false;
    bool m_readOnly = false;
    QFile::Permissions m_permissions;
    QString m_whyNot;
};

} // namespace cw::test
