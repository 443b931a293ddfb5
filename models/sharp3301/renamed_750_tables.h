#pragma once

#include "models/sharp750/file_alloc_table.h"
#include "models/sharp750/grand_totals.h"
#include "models/sharp750/numeric_tables.h"
#include "models/sharp750/printer_table.h"
#include "models/sharp750/recipe_tables.h"
#include "models/sharp750/setting_tables.h"
#include "models/sharp750/text_tables.h"

// The 750 tables a 3301 lists, each under a 3301 class name and so in a table of its own (a
// program's table is named after its class): a 3301's rows never mix with those of a 750 or a
// 3300 in the same program set. Records, codes, forms and rules are the 750's.

class tEcrPrgSharp3301CurrencyTxt : public tEcrPrgSharp750CurrencyTxt
{
    KV_OBJECT(tEcrPrgSharp3301CurrencyTxt, tEcrPrgSharp750CurrencyTxt)
};

class tEcrPrgSharp3301DateTime : public tEcrPrgSharp750DateTime
{
    KV_OBJECT(tEcrPrgSharp3301DateTime, tEcrPrgSharp750DateTime)
};

class tEcrPrgSharp3301DeptGrp : public tEcrPrgSharp750DeptGrp
{
    KV_OBJECT(tEcrPrgSharp3301DeptGrp, tEcrPrgSharp750DeptGrp)
};

class tEcrPrgSharp3301FunctionText : public tEcrPrgSharp750FunctionText
{
    KV_OBJECT(tEcrPrgSharp3301FunctionText, tEcrPrgSharp750FunctionText)
};

class tEcrPrgSharp3301GT : public tEcrPrgSharp750GT
{
    KV_OBJECT(tEcrPrgSharp3301GT, tEcrPrgSharp750GT)
};

class tEcrPrgSharp3301GTCnsldt : public tEcrPrgSharp750GTCnsldt
{
    KV_OBJECT(tEcrPrgSharp3301GTCnsldt, tEcrPrgSharp750GTCnsldt)
};

class tEcrPrgSharp3301GTCurnt : public tEcrPrgSharp750GTCurnt
{
    KV_OBJECT(tEcrPrgSharp3301GTCurnt, tEcrPrgSharp750GTCurnt)
};

class tEcrPrgSharp3301Ingrdnt : public tEcrPrgSharp750Ingrdnt
{
    KV_OBJECT(tEcrPrgSharp3301Ingrdnt, tEcrPrgSharp750Ingrdnt)
};

class tEcrPrgSharp3301LnkPLUTbl : public tEcrPrgSharp750LnkPLUTbl
{
    KV_OBJECT(tEcrPrgSharp3301LnkPLUTbl, tEcrPrgSharp750LnkPLUTbl)
};

class tEcrPrgSharp3301LogoText : public tEcrPrgSharp750LogoText
{
    KV_OBJECT(tEcrPrgSharp3301LogoText, tEcrPrgSharp750LogoText)
};

class tEcrPrgSharp3301MixandMtchTbl : public tEcrPrgSharp750MixandMtchTbl
{
    KV_OBJECT(tEcrPrgSharp3301MixandMtchTbl, tEcrPrgSharp750MixandMtchTbl)
};

class tEcrPrgSharp3301Mngr : public tEcrPrgSharp750Mngr
{
    KV_OBJECT(tEcrPrgSharp3301Mngr, tEcrPrgSharp750Mngr)
};

class tEcrPrgSharp3301PLUGrp : public tEcrPrgSharp750PLUGrp
{
    KV_OBJECT(tEcrPrgSharp3301PLUGrp, tEcrPrgSharp750PLUGrp)
};

class tEcrPrgSharp3301PLUHourlyGrp : public tEcrPrgSharp750PLUHourlyGrp
{
    KV_OBJECT(tEcrPrgSharp3301PLUHourlyGrp, tEcrPrgSharp750PLUHourlyGrp)
};

class tEcrPrgSharp3301ScaleTbl : public tEcrPrgSharp750ScaleTbl
{
    KV_OBJECT(tEcrPrgSharp3301ScaleTbl, tEcrPrgSharp750ScaleTbl)
};

class tEcrPrgSharp3301Ssp : public tEcrPrgSharp750Ssp
{
    KV_OBJECT(tEcrPrgSharp3301Ssp, tEcrPrgSharp750Ssp)
};

class tEcrPrgSharp3301ZCounts : public tEcrPrgSharp750ZCounts
{
    KV_OBJECT(tEcrPrgSharp3301ZCounts, tEcrPrgSharp750ZCounts)
};

// The printer programming keeps the 750's table, as the register's printers are the same.
class tEcrPrgSharp3301Prntr : public tEcrPrgSharp750Prntr
{
    KV_OBJECT(tEcrPrgSharp3301Prntr, tEcrPrgSharp750Prntr)
};
