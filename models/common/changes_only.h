#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <span>
#include <vector>

class tEcrPrg;
namespace db {
class Table;
}

namespace sharp {

// The "changes only" sends of the tables that keep modification times (PLUs, departments): a
// row goes when its "DtModified" is later than the last transfer of the table by any of its
// programs. `self`'s last send always counts; `sentBy` names the machine's other programs of
// the table whose last sends count, `savedBy` those whose last receives count. Null when none
// of them has happened yet: every row then goes. A machine that lacks one of the programs
// named cannot tell what the register has: the send fails (std::runtime_error naming it)
// rather than leave changes out.
QDateTime LastTransferOf(const tEcrPrg& self, std::span<const char* const> sentBy,
                         std::span<const char* const> savedBy = {});

// Whether the table's current row changed after `since` (every row does when `since` is null;
// a row without "DtModified" never changed after a transfer).
bool ChangedAfter(const db::Table& table, const QDateTime& since);

// The "DtModified" and "DtAdded" of a row received now: a minute ago, seconds dropped.
QDateTime ReceivedStamp(const QDateTime& now);

// Whose transfers of the table a "changes only" send weighs (LastTransferOf), by class name.
struct TransferRule
{
    std::vector<const char*> sentBy;
    std::vector<const char*> savedBy;
};

// "Changes Only" on a family's append program (`Base`): the rows changed after the last
// transfer its TransferRule names, taken once when the send starts. The link sets the last-sent
// time only when the register has taken the whole send, so a send that failed is sent again in
// full the next time. With nothing changed the send holds no records.
template <class Base> class ChangesOnly : public Base
{
public:
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override
    {
        if (this->isFirstBlockOfSend())
            m_since = ChangedSince();
        Base::BufFromTbl(Buf, BlkNum, BlkLen, Table);
    }
    // The time a row must have been changed after to be sent; null before any transfer.
    QDateTime ChangedSince() const
    {
        const TransferRule rule = Transfers();
        return LastTransferOf(*this, rule.sentBy, rule.savedBy);
    }

protected:
    // The family's rule: which programs' sends and receives count.
    virtual TransferRule Transfers() const = 0;
    bool SendsRow(db::Table& Table) override { return ChangedAfter(Table, m_since); }

private:
    QDateTime m_since;
};

// Which sale lists send a row that has not changed: those running now (date and time), or those
// whose days include today, whatever the hour. Once the list is over, the stamp of the row's
// last sale-priced send still makes it a change, so its regular price goes too.
enum class SaleListTime { Now, Today };
struct SaleListRule
{
    QString itemField; // the row's number the lists name
    SaleListTime time;
};

// The number of the row a sale list names: a code the table keeps as a real number (the 450's
// UPC/EAN codes) is cut toward zero, as its send prices it.
qint64 SaleListItemOf(const db::Table& table, const QString& itemField);

// "Changes Only" of a PLU table that also sends the rows a sale list names (its SaleListRule),
// through the family's `Sale()`.
template <class Base> class SaleListChangesOnly : public ChangesOnly<Base>
{
protected:
    virtual SaleListRule SaleLists() const = 0;
    bool SendsRow(db::Table& Table) override
    {
        if (ChangesOnly<Base>::SendsRow(Table))
            return true;
        const SaleListRule rule = SaleLists();
        const qint64 item = SaleListItemOf(Table, rule.itemField);
        return rule.time == SaleListTime::Now ? this->Sale().OnListNow(this->Owner(), item)
                                              : this->Sale().OnListToday(this->Owner(), item);
    }
};

} // namespace sharp
