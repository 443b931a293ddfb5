/*
 * Supplies what the shared code keyboard needs to edit the 450's free keys. The module fills its
 * function list once, on construction, from the auto keys' names and codes; Spec450 gives the
 * layout and the rules for codes; the form passes both to its base class, which does the editing.
 */
#include "models/sharp450/keyboard_form.h"

#include "editing/program_form.h"
#include "models/common/key_look.h"
#include "models/sharp450/record_forms.h"

#include <QRegularExpression>

namespace keyboard450 {
namespace {

// With columns of four numbered from the bottom up, these are the top keys of the first two
// columns.
constexpr int kInhibitedShown450[] = {4, 8};

// The keyboard's title of a key the auto keys name.
QString overlayTitle(const QString& title)
{
    // "3%" becomes "%3" and "AUTO5" becomes "AUTO 5". The patterns are anchored at both ends, so a
    // title such as "10%" passes through unchanged.
    static const QRegularExpression percent(QStringLiteral("^([1-4])%$"));
    static const QRegularExpression autoKey(QStringLiteral("^AUTO([2-9])$"));
    if (title == QLatin1String("REFUND"))
        return QStringLiteral("REFUND   ");
    if (const QRegularExpressionMatch m = percent.match(title); m.hasMatch())
        return QStringLiteral("%") + m.captured(1);
    if (const QRegularExpressionMatch m = autoKey.match(title); m.hasMatch())
        return QStringLiteral("AUTO ") + m.captured(1);
    return title;
}

std::unique_ptr<sharp::KeyboardModule> makeModule450()
{
    return std::make_unique<TdmEcrPrgSharp450Keyboard>();
}

} // namespace
} // namespace keyboard450

TdmEcrPrgSharp450Keyboard::TdmEcrPrgSharp450Keyboard(QObject* owner)
    : KeyboardModule(owner, QStringLiteral("dmEcrPrgSharp450Keyboard"))
{
    // The auto keys' table less its "INHIBIT" (code 0): the keyboard inhibits a key with 65535.
    const QStringList& names = TFrmEcrPrgSharp450AutoKey::KeyNames();
    // Names and codes are parallel lists: the entry at one index of each makes one function, so
    // they must keep the same order and length.
    const QVariantList& codes = TFrmEcrPrgSharp450AutoKey::KeyCodes();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (codes[i].toInt() != 0)
            AddFunction(codes[i].toInt(), 0, keyboard450::overlayTitle(names[i]));
    AddFunction(TfrmEcrPrgSharp450Keyboard::kInhibit, 0, QStringLiteral("INHIBIT"));
}

const sharp::KeyboardSpec& TfrmEcrPrgSharp450Keyboard::Spec450()
{
    // The positions add up from the two areas and the gap between them: 7 x 4 = 28 shown, 4
    // inhibited (29 to 32), then 6 x 6 = 36, which makes 68.
    static const sharp::KeyboardSpec kSpec{
        .positions = 68,
        .codes = 1,
        .codeDigits = 4,
        .grid = {7, 4, sharp::kCodeKeyboardGrid.keyWidth, sharp::kCodeKeyboardGrid.keyHeight,
                 sharp::kCodeKeyboardGrid.gapX, sharp::kCodeKeyboardGrid.gapY, sharp::kCodeKeyboardGrid.margin},
        .inhibitCode1 = kInhibit,
        .unknownTitle = &sharp::keyboard::CodeTitle,
        .receivedNullColor = sharp::keylook::kWhite,
        .inhibitedAfterShown = 4,
        .secondColumns = 6,
        .secondRows = 6,
        .inhibitedShown = keyboard450::kInhibitedShown450,
        .positionField = "Number",
        .codeField = "Code",
        .missingIsInhibited = true,
    };
    return kSpec;
}

TfrmEcrPrgSharp450Keyboard::TfrmEcrPrgSharp450Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : CodeKeyboardForm(AOwner, Prg, Table, Source, Spec450(), &keyboard450::makeModule450)
{
}

void registerSharp450Keyboard()
{
    // The name must stay equal to the form named in tEcrPrgSharp450FreeKey's Spec.
    registerMaintenanceForm<TfrmEcrPrgSharp450Keyboard>(QStringLiteral("TfrmEcrPrgSharp450Keyboard"));
}
