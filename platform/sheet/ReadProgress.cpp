/*
 * Throttles the caller's progress function: at() reports only once a position reaches m_next, each
 * report moves m_next one step further, and finish() always reports the total; without a function
 * every call succeeds.
 */
#include "platform/sheet/ReadProgress.h"

#include <algorithm>

namespace cw::sheet {

ReadProgress::ReadProgress(const Progress& progress, qint64 total)
    : m_progress(progress), m_total(std::max<qint64>(total, 0)), m_step(std::max<qint64>(m_total / 100, 1)) {}

bool ReadProgress::at(qint64 done) {
    if (!m_progress || done < m_next)
        return true;
    return report(done);
}

bool ReadProgress::finish() {
    return !m_progress || report(m_total);
}

bool ReadProgress::report(qint64 done) {
    m_next = done + m_step;
    // The function never sees done above the total.
    return m_progress(std::min(done, m_total), m_total);
}

Status ReadProgress::cancelled() {
    return Status::error(Status::Kind::Cancelled);
}

bool isCancelled(const Status& status) {
    return status.is(Status::Kind::Cancelled);
}

} // namespace cw::sheet
