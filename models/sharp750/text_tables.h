#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// Register tables that name numbered things: currency descriptors, function texts, receipt logo
// lines, PLU groups, PLU hourly groups and department groups.

class tEcrPrgSharp750CurrencyTxt : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750CurrencyTxt, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// The register does not send a function's number: rows count from 0 in record order.
class tEcrPrgSharp750FunctionText : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750FunctionText, tEcrPrgSharp750)
public:
    // A new table holds functions 1 to 3 labelled 0 to 2, "Text1" to "Text3".
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750LogoText : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750LogoText, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750PLUGrp : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750PLUGrp, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750PLUHourlyGrp : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750PLUHourlyGrp, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// The table keeps 16 characters of a description; the register its first 8.
class tEcrPrgSharp750DeptGrp : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750DeptGrp, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
