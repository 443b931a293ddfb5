#pragma once

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"

// The 570 and the 610: models the Sharp model list offers but the program cannot serve yet. A
// machine of either is stored and lists its one "PLU" program and one report, but has no link:
// an event on it fails at once. The PLU tables have no record, so they stand in no send, receive
// or edit list.
class tEcrSharp570 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp570, tEcrSharp)
public:
    QString GetModelName() const override;                // "570"
    QObject* CreateCommDm(QObject* owner) const override; // none
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override; // the plain tEcrRptSharp
};

class tEcrPrgSharp570 : public tEcrPrgSharp
{
    KV_OBJECT(tEcrPrgSharp570, tEcrPrgSharp)
};

class tEcrPrgSharp570PLU : public tEcrPrgSharp570
{
    KV_OBJECT(tEcrPrgSharp570PLU, tEcrPrgSharp570)
public:
    qint32 GetPrgCode() const override;          // 0
    QString GetPrgName() const override;         // "PLU"
    tEcrPrgCapSet GetPrgCapSet() const override; // none
    QString GetFormClass() const override;       // none
    QString GetTableName() const override;       // "EcrPrgSharp570PLU"
    bool AsksPluFileOptions() const override { return true; }
};

class tEcrSharp610 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp610, tEcrSharp)
public:
    QString GetModelName() const override;                // "610"
    QObject* CreateCommDm(QObject* owner) const override; // none
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override; // tEcrRptSharp610
};

class tEcrPrgSharp610 : public tEcrPrgSharp
{
    KV_OBJECT(tEcrPrgSharp610, tEcrPrgSharp)
};

class tEcrPrgSharp610PLU : public tEcrPrgSharp610
{
    KV_OBJECT(tEcrPrgSharp610PLU, tEcrPrgSharp610)
public:
    qint32 GetPrgCode() const override;          // 0
    QString GetPrgName() const override;         // "PLU"
    tEcrPrgCapSet GetPrgCapSet() const override; // none
    QString GetFormClass() const override;       // none
    QString GetTableName() const override;       // "EcrPrgSharp610PLU"
    bool AsksPluFileOptions() const override { return true; }
};

class tEcrRptSharp610 : public tEcrRptSharp
{
    KV_OBJECT(tEcrRptSharp610, tEcrRptSharp)
};
