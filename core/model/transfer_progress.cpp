/*
 * Keeps one process-wide pointer to the installed meter and lets a scope object drive it during a
 * transfer.
 */
#include "core/model/transfer_progress.h"

#include <algorithm>

namespace {

TransferProgress*& current()
{
    static TransferProgress* progress = nullptr;
    return progress;
}

} // namespace

TransferProgress::~TransferProgress() = default;

TransferProgress* transferProgress()
{
    return current();
}

TransferProgress* setTransferProgress(TransferProgress* progress)
{
    return std::exchange(current(), progress);
}

ProgressScope::ProgressScope(qint64 total) : m_total(total)
{
    if (total > 1 && transferProgress() != nullptr) {
        m_progress = transferProgress();
        m_progress->open();
        m_progress->setPercent(0);
    }
}

ProgressScope::~ProgressScope()
{
    if (m_progress != nullptr)
        m_progress->close();
}

void ProgressScope::step(qint64 done)
{
    // With 3 blocks, step(1) gives 100 / 3 = 33. m_progress is set only when the total exceeds 1,
    // so the division cannot meet zero.
    if (m_progress != nullptr)
        m_progress->setPercent(int(std::clamp<qint64>(done * 100 / m_total, 0, 100)));
}
