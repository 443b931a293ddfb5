#pragma once

#include <QtGlobal>

// The meter a long block transfer between a table and the work file shows ("Save Progress").
// core/model has no widgets: the forms layer installs the window at start-up; without one a
// transfer shows nothing.
class TransferProgress
{
public:
    virtual ~TransferProgress();
    virtual void open() = 0;
    // 0..100; the window repaints at once (the transfer does not return to the event loop).
    virtual void setPercent(int percent) = 0;
    virtual void close() = 0;
};

// The window in use, or nullptr. setTransferProgress answers the one installed before.
TransferProgress* transferProgress();
TransferProgress* setTransferProgress(TransferProgress* progress);

// One transfer of `total` blocks: the window opens only when more than one block passes, and
// closes on every way out of the transfer.
class ProgressScope
{
public:
    explicit ProgressScope(qint64 total);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void step(qint64 done);

private:
    TransferProgress* m_progress = nullptr;
    qint64 m_total;
};
