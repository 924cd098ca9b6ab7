/*
 * Runs each search on a worker that lives on its own thread, steered by a generation counter
 * shared with that worker. start increments the counter and queues a run carrying the new number.
 * The worker compares that number with the counter before opening the database, while the engine
 * runs (through the stopped callback) and again before posting back. deliver then drops any result
 * whose number is no longer the latest. The destructor sets the counter to -1, which matches no
 * search, then stops the thread before deleting the worker.
 */
#include "main/search/SearchRunner.h"

#include "platform/data/ReadOnlyConnection.h"

#include <QPointer>

class SearchRunner::Worker final : public QObject {
public:
    Worker(QString path, std::shared_ptr<std::atomic<int>> latest)
        : m_path(std::move(path)), m_latest(std::move(latest)) {}

    void run(SearchRunner* runner, const EntrySearch::Criteria& criteria, int generation) {
        // A search overtaken while it waited is not begun at all.
        if (m_latest->load() != generation)
            return;
        EntrySearch::Result result;
        QString failure;
        if (const cw::Status opened = m_connection.open(m_path); !opened) {
            failure = opened.message();
        } else {
            const cw::Status status = EntrySearch::Run(m_connection.handle(), criteria, &result,
                                                       [this, generation] { return m_latest->load() != generation; });
            if (!status)
                failure = status.message();
        }
        // A search overtaken after the engine had already finished posts nothing at all.
        if (m_latest->load() != generation)
            return;
        // Posted to the runner: discarded, not delivered, when the runner is gone by then.
        QMetaObject::invokeMethod(
            runner, [runner, generation, result, failure] { runner->deliver(generation, result, failure); },
            Qt::QueuedConnection);
    }

private:
    QString m_path;
    std::shared_ptr<std::atomic<int>> m_latest;
    cw::data::ReadOnlyConnection m_connection;
};

SearchRunner::SearchRunner(const QString& databasePath, QObject* parent)
    : QObject(parent), m_latest(std::make_shared<std::atomic<int>>(0)),
      m_worker(new Worker(databasePath, m_latest)) {
    // The worker has no parent, as moveToThread requires; it is deleted by hand in the destructor,
    // only after the thread has finished.
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

SearchRunner::~SearchRunner() {
    // Generations count up from 1, so -1 stops every waiting or running search at its next check.
    m_latest->store(-1);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

void SearchRunner::start(const EntrySearch::Criteria& criteria) {
    // fetch_add answers the old value, so the first search is generation 1, the second 2, and so
    // on.
    const int generation = m_latest->fetch_add(1) + 1;
    m_busy = true;
    Worker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [this, worker, criteria, generation] { worker->run(this, criteria, generation); },
        Qt::QueuedConnection);
}

void SearchRunner::deliver(int generation, const EntrySearch::Result& result, const QString& failure) {
    // An older search's result is dropped, and busy stays true until the newest one answers.
    if (generation != m_latest->load())
        return;
    m_busy = false;
    if (failure.isEmpty())
        emit finished(result);
    else
        emit failed(failure);
}
