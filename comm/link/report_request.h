#pragma once

#include "comm/link/sharp_frame.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

// What a report read, a consolidation and a report job put into their command blocks, as plain
// functions of the report's options and the model's rules (tEcrSharp::LinkRules), so each rule
// is checked without a line.
// The programs read around a report are the model's own (tEcrSharp::ProgramClassOf).
namespace sharp {

// --- The report request --------------------------------------------------------------------------

struct ReportRequestInput
{
    SharpLinkRules rules;
    int patternLength = 0;
    QString reportName;
    // How the report is asked for (tEcrRptSharp::RequestKind).
    SharpReportRequest request = SharpReportRequest::Command;
    qint32 reportCode = 0;
    // The report's own request texts.
    QByteArray code1;
    QByteArray code3;
    QByteArray code4;
    // A report always asked for as the stand-alone register's (tEcrRptSharp::AlwaysStandAlone).
    bool alwaysStandAlone = false;
    qint32 opt1 = 0; // area: 0 daily
    qint32 opt6 = 0; // items: 0 zero skip
    qint32 opt7 = 0; // registers
    qint32 opt8 = 0; // family code
};

struct ReportRequest
{
    // A fixed text framed as it is (T-LOG, Key Capture); empty for a command.
    QByteArray raw;
    QByteArray sub;
    CommandParams params;
};

ReportRequest reportRequest(const ReportRequestInput& in);

// --- Registers of an in-line system --------------------------------------------------------------

// Whether option 7 names registers to be gathered (all, or single ones).
inline bool namesRegisters(qint32 opt7)
{
    return opt7 != 0 && opt7 % 2 == 0;
}

// The preset's texts, "Register 1" first (missing fields count empty).
using PresetFields = QStringList;

struct RegisterList
{
    QByteArray list;                 // the entries chosen, joined by ","
    std::array<QString, 33> labels;  // 1-based labels of every register, chosen or not
};

// The 256 choices of a large in-line system (choice 0 the stand-alone register, 1 all registers, n from
// 2 register n - 1) in the four numeric options: choice n is bit 63 - (n mod 64) of option
// n div 64, so choice 0 is the sign bit of the first. The one rule for the request, the option
// form and the poll index.
using RegisterChoice = std::array<qint64, 4>;
bool isChosen(const RegisterChoice& choice, int n);
void setChosen(RegisterChoice& choice, int n, bool chosen);

// Small systems: register n is chosen by bit n + 1 of option 7; its entry is "Register n".
RegisterList smallRegisterList(qint32 opt7, const PresetFields& fields);
// A large in-line system: 256 bits from the four numeric options (bit 63 of the first first); bit p
// (1-based, from 3) chooses register p - 3, whose six-character entry lies in "Register "
// (r div 10 + 1) at (r mod 10) * 6. Entries "000000" are left out.
RegisterList largeRegisterList(const std::array<qint64, 4>& choice, const PresetFields& fields);
// The registers labelled for the in-line error listing: 31 on a large system, 16 on others.
int labelledRegisters(const SharpLinkRules& rules);

// --- Consolidation and report job ----------------------------------------------------------------

// The job code plus 5, as a model with SharpLinkRules::inLineJobCodePlusFive numbers its in-line
// jobs: at least two digits. None for a code that is no number.
std::optional<QByteArray> inLineJobCode(const QByteArray& rjeCode);

struct ConsolidationInput
{
    SharpLinkRules rules;
    SharpReportJob kind = SharpReportJob::Other;
    // The report lists PLUs: the model's PLU range is gathered (tEcrRptSharp::ConsolidatesPluRange).
    bool pluRange = false;
    QByteArray rjeCode;
    qint32 opt1 = 0;
    QByteArray registerList;
};
// Sub "30" and its parameters; none when an in-line job code that is the report's plus 5 cannot be
// made, the report's being no number (nothing can be asked).
std::optional<CommandParams> consolidationParams(const ConsolidationInput& in);

struct JobInput
{
    SharpLinkRules rules;
    QString reportName;
    SharpReportRequest request = SharpReportRequest::Command;
    SharpReportJob kind = SharpReportJob::Other;
    QByteArray rjeCode;
    qint32 opt1 = 0;
    qint32 opt2 = 0; // printing at the register
    qint32 opt5 = 0; // mode: 1 reset
    qint32 opt7 = 0;
    bool inLine = false; // the register is in line (read where the rules number in-line jobs)
    QByteArray registerList; // the job's list (see jobRegisterList)
};
struct JobCommand
{
    QByteArray raw; // T-LOG: a fixed text
    QByteArray sub;
    CommandParams params;
    // The model's server job report: its option 7 becomes 1 after its job.
    bool serverOpt7ToOne = false;
    bool valid = true; // false: an in-line job code that cannot be made
};
JobCommand jobCommand(const JobInput& in);
// The job's register list from the consolidation list: empty when option 7 names all registers
// or the model's jobs name none.
QByteArray jobRegisterList(const SharpLinkRules& rules, qint32 opt7, const QByteArray& consolidationList);

} // namespace sharp
