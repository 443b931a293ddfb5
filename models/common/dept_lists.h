#pragma once

#include <QStringList>

// The captions of a department's lists, by stored number: the 750's department record, which the
// 3300 and the 770 keep, and the forms that edit it.
namespace sharp {

const QStringList& DeptTypeItems();
const QStringList& DeptScaleItems();
const QStringList& DeptAmtEntryItems();
const QStringList& DeptSignItems();

} // namespace sharp
