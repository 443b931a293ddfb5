#pragma once

#include "comm/link/sharp_frame.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

// What a report read, a consolidation and a report job put into their command blocks, as plain
// functions of the report's options and the model's name, so each rule is checked without a line.
// The programs read around a report are the model's own (tEcrSharp::ProgramClassOf).
namespace sharp {

// --- The report request --------------------------------------------------------------------------

struct ReportRequestInput
{
    QString modelName;
    int patternLength = 0;
    QString reportName;
    qint32 reportCode = 0;
    // The report's own request texts.
    QByteArray code1;
    QByteArray code3;
    QByteArray code4;
    // A server report (its request is always the stand-alone one).
    bool serverReport = false;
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

// The 256 choices of the 600 and 700 (choice 0 the stand-alone register, 1 all registers, n from
// 2 register n - 1) in the four numeric options: choice n is bit 63 - (n mod 64) of option
// n div 64, so choice 0 is the sign bit of the first. The one rule for the request, the option
// form and the poll index.
using RegisterChoice = std::array<qint64, 4>;
bool isChosen(const RegisterChoice& choice, int n);
void setChosen(RegisterChoice& choice, int n, bool chosen);

// Small systems: register n is chosen by bit n + 1 of option 7; its entry is "Register n".
RegisterList smallRegisterList(qint32 opt7, const PresetFields& fields);
// The 600 and 700: 256 bits from the four numeric options (bit 63 of the first first); bit p
// (1-based, from 3) chooses register p - 3, whose six-character entry lies in "Register "
// (r div 10 + 1) at (r mod 10) * 6. Entries "000000" are left out.
RegisterList largeRegisterList(const std::array<qint64, 4>& choice, const PresetFields& fields);
bool isLargeSystem(const QString& modelName);

// --- Consolidation and report job ----------------------------------------------------------------

// The job code plus 5, as the 550 numbers its in-line jobs: at least two digits. None for a
// code that is no number.
std::optional<QByteArray> code550(const QByteArray& rjeCode);

enum class ReportKind { Other, IngredientStock, Plu550, Glu600, Plu600 };

struct ConsolidationInput
{
    QString modelName;
    QString reportName;
    ReportKind kind = ReportKind::Other;
    QByteArray rjeCode;
    qint32 opt1 = 0;
    QByteArray registerList;
};
// Sub "30" and its parameters; none when the 550's job code is no number (nothing can be asked).
std::optional<CommandParams> consolidationParams(const ConsolidationInput& in);

struct JobInput
{
    QString modelName;
    QString reportName;
    ReportKind kind = ReportKind::Other;
    QByteArray rjeCode;
    qint32 opt1 = 0;
    qint32 opt2 = 0; // printing at the register
    qint32 opt5 = 0; // mode: 1 reset
    qint32 opt7 = 0;
    bool inLine550 = false;
    QByteArray registerList; // the job's list (see jobRegisterList)
};
struct JobCommand
{
    QByteArray raw; // T-LOG: a fixed text
    QByteArray sub;
    CommandParams params;
    // A 770 "Server" report's option 7 becomes 1 after its job.
    bool serverOpt7ToOne = false;
    bool valid = true; // false: a 550 in-line code that is no number
};
JobCommand jobCommand(const JobInput& in);
// The job's register list from the consolidation list: empty when option 7 names all registers
// or the model has no list (410, 420, 450).
QByteArray jobRegisterList(const QString& modelName, qint32 opt7, const QByteArray& consolidationList);

} // namespace sharp
