#pragma once

#include "models/sharp750/plu_table.h"
#include "platform/base/clock.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <QDateTime>

// For the PLU session tests of every family: PLU 42 ("ITEM 42", regular 1.42) on sale at 0.99
// for the hour around now, as list 1 of the sale table.
inline void putPlu42OnSaleForTheHour(db::Table& lists)
{
    const QDateTime now = base::clock().now();
    lists.append();
    lists.setValue(QStringLiteral("List Num"), 1);
    lists.setValue(QStringLiteral("List Begin Date"), now.addSecs(-3600));
    lists.setValue(QStringLiteral("List End Date"), now.addSecs(3600));
    lists.setValue(QStringLiteral("List Items"),
                   sharp::SaleListText({{42, QStringLiteral("ITEM 42"), base::Decimal(142, 2), base::Decimal(99, 2)}}));
    lists.post();
}
