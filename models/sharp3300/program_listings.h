#pragma once

#include "editing/grid_listing.h"

// The printed listing of the 3300 PLU tables (the 3301's and the 770's too): one PLU a block
// of seven lines, each field printed right after its head.
class TfrmEcrPrgSharp3300PluQr : public TFrmEcrPrgMntGrdQr
{
public:
    TfrmEcrPrgSharp3300PluQr(db::Database& database, const QString& tableName, const QString& indexName = {});
};

// Registers the printed listings of the 3300 tables under the class names the programs give:
// attribute, auto key, combo meal (the 770's combo table's too), condiment, department, direct
// key, employee, GLU code, PLU and recipe. The recipe listing prints the quantities as the
// table holds them. Later calls do nothing.
void registerSharp3300Listings();
