#pragma once

#include "main/search/EntrySearch.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

// Runs searches off the user-interface thread, on a connection of its own to the book's file, so
// that typing never waits for a search: a new search abandons the one still running, and only
// the newest search's result is delivered.
class SearchRunner final : public QObject {
    Q_OBJECT
public:
    explicit SearchRunner(const QString& databasePath, QObject* parent = nullptr);
    ~SearchRunner() override;

    void start(const EntrySearch::Criteria& criteria);
    // True from start() until its result (or failure) is delivered.
    bool busy() const { return m_busy; }

signals:
    void finished(const EntrySearch::Result& result);
    void failed(const QString& message);

private:
    class Worker;
    void deliver(int generation, const EntrySearch::Result& result, const QString& failure);

    std::shared_ptr<std::atomic<int>> m_latest;
    QThread m_thread;
    Worker* m_worker;
    bool m_busy = false;
};
