#pragma once

#include <QByteArray>
#include <QDate>

#include <vector>

// The Department and Daily Net reports of a simulated Sharp 750, built from the values a test
// gives, as the block texts the register sends: the allocation header, then data blocks of whole
// records, the last one marked. Records are written with the register's arithmetic (packed
// decimal digits, the sign in the last digit), not the model's codecs.
namespace sim {

struct DeptValue
{
    int department = 0;
    QByteArray description; // up to 8 characters
    qint64 amountCents = 0;
    qint64 quantity = 0; // whole units
};

struct DailyValue
{
    QDate date;
    qint64 amountCents = 0;
    qint64 quantity = 0;
};

// Descriptors of 8 characters (field 4 is 8 bytes wide).
std::vector<QByteArray> sharp750DeptReport(const std::vector<DeptValue>& departments);
std::vector<QByteArray> sharp750DailyReport(const std::vector<DailyValue>& days);

} // namespace sim
