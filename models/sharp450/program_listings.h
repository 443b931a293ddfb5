#pragma once

#include <QString>

// The printed listings of the 450 tables, under the class names the tables give: auto keys,
// cashiers, departments, direct keys, link PLUs, logo text, mix and match, PLUs, transaction
// texts, UPC/EAN items and their links. Departments, PLUs and UPC/EAN items print a block of
// labelled values a row on a landscape page, the others a line a row. (The file allocations
// print with the listing every Sharp family's allocations share.)
namespace sharp450 {

// The caption of a UPC/EAN "Type": "UPC-E", "UPC-A", "EAN 8", "EAN 13"; the number itself for
// another value.
QString UpcTypeCaption(qint64 type);

} // namespace sharp450

// Registers the listings; later calls do nothing.
void registerSharp450Listings();
