/*
 * Builds the texts of a report's command blocks from its options and the model's rules, as
 * functions that keep no state and never touch the line. sendReportRequest fills a
 * ReportRequestInput and sends the result either as raw text or as the sub and parameters of
 * command "20". The register list functions turn option bits into comma-joined preset entries,
 * which consolidationParams takes as its list and jobRegisterList keeps or drops for jobCommand.
 * Code that cannot be formed comes back as nullopt or valid == false, which a caller must test
 * before sending.
 */
#include "comm/link/report_request.h"

namespace sharp {

namespace {

QByteArray areaDigit(qint32 opt1)
{
    return opt1 == 0 ? "1" : "2";
}

// Two is the minimum width, not a limit: 10 gives "0A", 300 gives "12C".
QByteArray hex2(qint32 value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

} // namespace

ReportRequest reportRequest(const ReportRequestInput& in)
{
    ReportRequest request;
    if (in.request == SharpReportRequest::TLog) {
        request.raw = "0/20-00/88/";
        return request;
    }
    if (in.request == SharpReportRequest::KeyCapture) {
        request.raw = "0/20-00/A9/";
        return request;
    }
    const auto pad = [&](const char* code) { return PadPattern(code, in.patternLength); };
    const QByteArray standAlone = in.opt1 == 0 ? pad("11") : pad("108");
    // Bit 1 of option 7 means all registers; the single registers start at bit 2.
    const bool allRegisters = (in.opt7 & 2) != 0;
    QByteArray code1 = in.code1;
    QByteArray code3 = in.code3;
    QByteArray code4 = in.code4;
    if (in.patternLength == 20 && code3.size() == 12)
        code3 += "00000000";
    // Defaults apply only when the report brings none of its three texts; a single own text leaves
    // the other two as they are. Option 8 at 26 gives code1 "1A".
    if (code1.isEmpty() && code3.isEmpty() && code4.isEmpty()) {
        code1 = in.opt8 == 0 ? QByteArray() : hex2(in.opt8);
        if (namesRegisters(in.opt7) && !in.alwaysStandAlone)
            code3 = allRegisters ? pad("101") : pad("1010");
        else
            code3 = standAlone;
    }
    // Both branches replace code4, so the report's own one counts only in the emptiness test
    // above. With zero skip it is code3 with its first character set to '0', and code3 must have
    // its default by now.
    if (in.opt6 == 0) {
        request.sub = "02";
        code4 = code3;
        if (!code4.isEmpty())
            code4[0] = '0';
    } else {
        request.sub = "00";
        code4.clear();
    }
    if (in.rules.pluRegisterCodeReports.contains(in.reportName)) {
        // Zero counts as even here, unlike in namesRegisters, so option 7 at 0 also takes the
        // register patterns.
        if (in.opt7 % 2 == 0)
            code3 = allRegisters ? pad("001") : pad("0010");
        else
            code3 = in.opt1 == 0 ? pad("01") : pad("008");
    }
    request.params = {hex2(in.reportCode), code1, {}, code3, code4};
    return request;
}

// Option 7 at 12 has bits 2 and 3 set and so lists registers 1 and 2. Label 0 stays empty.
RegisterList smallRegisterList(qint32 opt7, const PresetFields& fields)
{
    RegisterList out;
    QByteArrayList chosen;
    for (int n = 1; n <= 16; ++n) {
        const QString text = fields.value(n - 1);
        out.labels[std::size_t(n)] = text;
        if ((opt7 >> (n + 1)) & 1)
            chosen << text.toLatin1();
    }
    out.list = chosen.join(',');
    return out;
}

// n must lie in 0 to 255, as the index is not checked. Choice 70 is bit 57 of the second option.
bool isChosen(const RegisterChoice& choice, int n)
{
    // Unsigned, so that the sign bit shifts like the others.
    const quint64 word = quint64(choice[std::size_t(n / 64)]);
    return ((word >> (63 - n % 64)) & 1) != 0;
}

void setChosen(RegisterChoice& choice, int n, bool chosen)
{
    const quint64 bit = quint64(1) << (63 - n % 64);
    quint64 word = quint64(choice[std::size_t(n / 64)]);
    word = chosen ? word | bit : word & ~bit;
    choice[std::size_t(n / 64)] = qint64(word);
}

RegisterList largeRegisterList(const std::array<qint64, 4>& choice, const PresetFields& fields)
{
    // Register 13 is read from the second field at offset 18.
    const auto entry = [&](int r) { return fields.value(r / 10).mid((r % 10) * 6, 6).toLatin1(); };
    RegisterList out;
    for (int r = 0; r <= 30; ++r)
        out.labels[std::size_t(r + 1)] = QString::fromLatin1(entry(r));
    QByteArrayList chosen;
    // Character p (1-based) of the 256 is choice p - 1.
    for (int p = 3; p <= 256; ++p) {
        if (!isChosen(choice, p - 1))
            continue;
        const QByteArray text = entry(p - 3);
        if (text != "000000")
            chosen << text;
    }
    out.list = chosen.join(',');
    return out;
}

int labelledRegisters(const SharpLinkRules& rules)
{
    return rules.largeInLineSystem ? 31 : 16;
}

// "03" gives "08" and "98" gives "103"; a negative code is refused like one that is no number.
std::optional<QByteArray> inLineJobCode(const QByteArray& rjeCode)
{
    bool ok = false;
    const int value = rjeCode.trimmed().toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return QByteArray::number(value + 5).rightJustified(2, '0');
}

std::optional<CommandParams> consolidationParams(const ConsolidationInput& in)
{
    QByteArray code = in.rjeCode;
    const bool plusFive = in.rules.inLineJobCodePlusFive;
    if (plusFive) {
        const std::optional<QByteArray> sum = inLineJobCode(in.rjeCode);
        if (!sum)
            return std::nullopt;
        code = *sum;
    }
    // With option 1 at 0 and job code "03" this is "1103", or "0108" under the plus-five rule.
    const QByteArray p1 = QByteArray(plusFive ? "0" : "1") + areaDigit(in.opt1) + code;
    QByteArray p3;
    QByteArray p5;
    if (in.kind == SharpReportJob::IngredientStock)
        p3 = "000001-999999";
    else if (in.pluRange)
        p3 = in.rules.pluConsolidationRange;
    if (in.rules.largeInLineSystem && in.kind != SharpReportJob::IngredientStock)
        p5 = "07";
    return CommandParams{p1, {}, p3, in.registerList, p5};
}

QByteArray jobRegisterList(const SharpLinkRules& rules, qint32 opt7, const QByteArray& consolidationList)
{
    if (!rules.jobNamesRegisters || (opt7 & 2) != 0)
        return {};
    return consolidationList;
}

JobCommand jobCommand(const JobInput& in)
{
    JobCommand job;
    job.sub = QByteArray::number(in.opt2) + QByteArray::number(in.opt5);
    // Even non-zero values give "1"; the server job report below gives "1" only for 0, and the
    // plus-five rule overrides both, so this order matters.
    QByteArray mode = (in.opt7 % 2 != 0 || in.opt7 == 0) ? "0" : "1";
    if (!in.rules.serverJobReport.isEmpty() && in.reportName == in.rules.serverJobReport) {
        mode = in.opt7 == 0 ? "1" : "0";
        job.serverOpt7ToOne = true;
    }
    const bool plusFive = in.rules.inLineJobCodePlusFive;
    if (plusFive)
        mode = "0";
    QByteArray code = in.rjeCode;
    // Unlike a consolidation, a job adds five only when the register is in line.
    if (plusFive && in.inLine) {
        const std::optional<QByteArray> sum = inLineJobCode(in.rjeCode);
        if (!sum) {
            job.valid = false;
            return job;
        }
        code = *sum;
    }
    const QByteArray p1 = mode + areaDigit(in.opt1) + code;
    // Tested after the code, so a job code that cannot be made also stops a T-LOG job.
    if (in.request == SharpReportRequest::TLog) {
        job.raw = "0/31-00/5999/";
        if (!in.rules.jobTail.isEmpty())
            job.raw += "///" + in.rules.jobTail + "/";
        return job;
    }
    // Comes before the large-system test, so a four-digit PLU job has the same parameters on every
    // model.
    if (in.kind == SharpReportJob::FourDigitPlu) {
        job.params = {p1, {}, "0000-9999", in.registerList, {}};
    } else if (in.rules.largeInLineSystem) {
        if (in.kind == SharpReportJob::LongCodePlu)
            job.params = {p1, {}, {}, in.registerList, "08"};
        else if (in.kind == SharpReportJob::Glu)
            job.params = {p1, {}, "0001-9999", in.registerList, "08"};
        else
            job.params = {p1, {}, {}, in.registerList, "07"};
    } else {
        job.params = {p1, {}, {}, in.registerList, {}};
    }
    return job;
}

} // namespace sharp
