#pragma once

#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

namespace cw::sheet {

// Passes a reader's position on to the caller's progress function, about a hundred times over a
// whole read rather than at every row, and turns its refusal into the cancelled status.
class ReadProgress final {
public:
    ReadProgress(const Progress& progress, qint64 total);

    // False when the caller asked to stop.
    bool at(qint64 done);
    // Tells the end of the read (done equals total); false when the caller asked to stop.
    bool finish();

    // The status of a cancelled read.
    static Status cancelled();

private:
    bool report(qint64 done);

    const Progress& m_progress;
    qint64 m_total;
    qint64 m_step;
    qint64 m_next = 0;
};

} // namespace cw::sheet
