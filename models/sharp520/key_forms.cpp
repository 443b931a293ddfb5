/*
 * Builds the 520's windows for keys, device settings, servers, closed bills, texts and logos. Most
 * constructors read the record fields from a temporary program object, bind them to the model's
 * columns with FormFields and pass descriptors to setFields. The direct key, auto key and logo
 * forms instead give sizes and lists to shared base forms; the logo's height is the number of rows
 * in its table. The closed bill form goes further and composes its date and time labels each time
 * it is activated. Registration at the end ties every class to its name.
 */
#include "models/sharp520/key_forms.h"

#include "editing/program_form.h"
#include "models/common/code_keyboard.h"
#include "models/common/table_form_fields.h"
#include "models/sharp520/keyboard_table.h"
#include "models/sharp520/record_tables.h"
#include "models/sharp520/stream_tables.h"
#include "platform/base/locale_profile.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLabel>

#include <algorithm>
#include <utility>
#include <vector>

namespace keyforms520 {
namespace {

// The keyboard's functions an auto key cannot carry: the receipt switch and the cover count.
constexpr int kNoAutoKeyCodes[] = {526, 30};
// With the step below, the direct keys take the codes from 256 to 142 x 256 = 36352.
constexpr int kAutoKeyDirectKeys = 142;
constexpr int kDirectKeyStep = 256;

// A label and its column name, kept as plain pointers so that a form can list its number fields
// inline. They are meant for string literals, which outlive the call to numbers().
struct NumberEditor
{
    const char* label;
    const char* field;
};

// The keys an auto key offers: the keyboard's single functions but the two above, the direct
// keys (n x 256) and "INHIBIT" (0), as (title, code).
std::vector<std::pair<QString, int>> autoKeyList()
{
    // The order built here is the order of the list on screen: functions as the keyboard has them,
    // then the direct keys, then INHIBIT. KeyNames and KeyCodes both depend on it.
    std::vector<std::pair<QString, int>> keys;
    for (const sharp::KeyboardFunction& function : tEcrPrgSharp520Keyboard::Spec520().functions) {
        const int code = function.code;
        // A function with a count other than 1 is left out. So is the keyboard's own inhibit
        // function, because the list gets its INHIBIT entry at the end and would otherwise offer
        // it twice.
        if (function.count == 1 && code != tEcrPrgSharp520Keyboard::kInhibit &&
            std::find(std::begin(kNoAutoKeyCodes), std::end(kNoAutoKeyCodes), code) == std::end(kNoAutoKeyCodes))
            keys.emplace_back(QString::fromLatin1(function.title), code);
    }
    // Counting starts at 1, which leaves code 0 free for INHIBIT; "Direct Key 3" gets 3 x 256 =
    // 768.
    for (int key = 1; key <= kAutoKeyDirectKeys; ++key)
        keys.emplace_back(QStringLiteral("Direct Key %1").arg(key), key * kDirectKeyStep);
    keys.emplace_back(QStringLiteral("INHIBIT"), 0);
    return keys;
}

// Turns the pairs into number fields in the order given, with the default range of FormFields; a
// field that needs its own limits has to be added separately.
std::vector<ui::FieldDescriptor> numbers(const sharp::FormFields& f, std::initializer_list<NumberEditor> editors)
{
    std::vector<ui::FieldDescriptor> fields;
    for (const NumberEditor& editor : editors)
        fields.push_back(f.number(QString::fromLatin1(editor.label), QString::fromLatin1(editor.field)));
    return fields;
}

} // namespace
} // namespace keyforms520

using keyforms520::numbers;

// --- Direct keys -----------------------------------------------------------------------------------

TfrmEcrPrgSharp520DirectKey::TfrmEcrPrgSharp520DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    // A slot holds a PLU in all its fourteen digits; a department's twelve the send checks.
    : TypedDirectKeyForm(AOwner, Prg, Table, Source, tEcrPrgSharp520DirectKey().RecordFields(),
                         tEcrPrgSharp520DirectKey::kSlots, 99999999999999)
{
}

// --- Auto keys -------------------------------------------------------------------------------------

const QStringList& TFrmEcrPrgSharp520AutoKey::KeyNames()
{
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid. The title at a position belongs to the code at the same position in KeyCodes.
    static const QStringList kNames = [] {
        QStringList names;
        for (const auto& [title, code] : keyforms520::autoKeyList())
            names << title;
        return names;
    }();
    return kNames;
}

const QVariantList& TFrmEcrPrgSharp520AutoKey::KeyCodes()
{
    // Walks the same list as KeyNames. Any filter or new key belongs in autoKeyList, because a
    // change in only one of the two would pair titles with the wrong codes.
    static const QVariantList kCodes = [] {
        QVariantList codes;
        for (const auto& [title, code] : keyforms520::autoKeyList())
            codes << code;
        return codes;
    }();
    return kCodes;
}

// The number of steps and their names come from the table class, so the form follows the table
// when these change.
TFrmEcrPrgSharp520AutoKey::TFrmEcrPrgSharp520AutoKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : sharp::AutoKeyStepsForm(AOwner, Prg, Table, Source, tEcrPrgSharp520AutoKey::kSteps,
                              &tEcrPrgSharp520AutoKey::StepName, KeyNames(), KeyCodes())
{
}

// --- Settings --------------------------------------------------------------------------------------

TFrmEcrPrgSharp520BarcodeReader::TFrmEcrPrgSharp520BarcodeReader(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                 ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    // With a program object the title is left as the base class has it; this one serves a form
    // opened without a program. The forms below use the same test.
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Barcode Reader"));
    using Reader = tEcrPrgSharp520BarcodeReader;
    const sharp::FormFields f(Reader().RecordFields(), *dtsToUse());
    // The choices come from the table class, which keeps their order in one place; the order
    // matters because a list field stores the position of the item. The label "Trans Speed" edits
    // the column "Baud Rate".
    setFields({f.list(QStringLiteral("Data Bit"), QStringLiteral("Data Bit"), Reader::DataBitItems()),
               f.list(QStringLiteral("Parity Bit"), QStringLiteral("Parity Bit"), Reader::ParityBitItems()),
               f.list(QStringLiteral("Stop Bit"), QStringLiteral("Stop Bit"), Reader::StopBitItems()),
               f.list(QStringLiteral("Trans Speed"), QStringLiteral("Baud Rate"), Reader::BaudRateItems())});
}

TFrmEcrPrgSharp520CAT::TFrmEcrPrgSharp520CAT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("CAT Preset"));
    const sharp::FormFields f(tEcrPrgSharp520CATPreset().RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields{
        f.text(QStringLiteral("CAT Telephone Number"), QStringLiteral("Phone Num"), 25)};
    // The returned vector lives until the loop ends, so its descriptors can be moved out instead
    // of copied. They land after the telephone number, in the order written here.
    for (ui::FieldDescriptor& field : numbers(f, {{"CAT Password for Dial Out", "Password"},
                                                  {"CAT Time Out 1", "TimeOut1"},
                                                  {"CAT Time Out 2", "TimeOut2"},
                                                  {"CAT Time Out 3", "TimeOut3"},
                                                  {"Authorization Rate", "Auth Rate"}}))
        fields.push_back(std::move(field));
    fields.push_back(f.check(QStringLiteral("PIN Pad on CAT for Debit Card"), QStringLiteral("PinPad")));
    fields.push_back(f.check(QStringLiteral("Pulse Dial Mode for Dial Out"), QStringLiteral("PulseDialMode")));
    fields.push_back(f.check(QStringLiteral("FTS Mode Enabled"), QStringLiteral("FTSMode")));
    // The key types also come from the table class, so their positions are defined in one place.
    fields.push_back(f.list(QStringLiteral("Key Type for PIN Pad"), QStringLiteral("KeyType"),
                            tEcrPrgSharp520CATPreset::KeyTypeItems()));
    setFields(std::move(fields));
}

// --- Servers and GLU bills -------------------------------------------------------------------------

TFrmEcrPrgSharp520Server::TFrmEcrPrgSharp520Server(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Server"));
    const sharp::FormFields f(tEcrPrgSharp520Server().RecordFields(), *dtsToUse());
    // Some labels differ from their columns: "Server Number" edits "Server Code", and "Exist Reg
    // Operation" edits "Exist Reg Oper". The second text must match the record layout, while the
    // first can be reworded freely.
    setFields({f.number(QStringLiteral("Server Number"), QStringLiteral("Server Code")),
               f.text(QStringLiteral("Server Name"), QStringLiteral("Server Name"), 8),
               f.number(QStringLiteral("Secret Code"), QStringLiteral("Secret Code")),
               f.number(QStringLiteral("Drawer Number"), QStringLiteral("Drawer Num")),
               f.number(QStringLiteral("GLU Start Code"), QStringLiteral("GLU Start Code")),
               f.number(QStringLiteral("GLU End Code"), QStringLiteral("GLU End Code")),
               f.number(QStringLiteral("Rate"), QStringLiteral("Rate")),
               f.check(QStringLiteral("GLU Entry Compulsory"), QStringLiteral("GLU Entry")),
               f.check(QStringLiteral("Overlapped Server"), QStringLiteral("Overlapped Server")),
               f.check(QStringLiteral("Exist Ind Server"), QStringLiteral("Exist Ind Server")),
               f.check(QStringLiteral("Exist Reg Operation"), QStringLiteral("Exist Reg Oper"))});
}

TFrmEcrPrgSharp520ClosedGLU::TFrmEcrPrgSharp520ClosedGLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("FrmEcrPrgSharp520ClosedGLU"));
    const sharp::FormFields f(tEcrPrgSharp520GLUClosed().RecordFields(), *dtsToUse());
    // The numeric columns come first, and the texts, the check box and the media list are appended
    // after them. The parts of the date and time are not listed here, because FormActivate joins
    // them into labels.
    std::vector<ui::FieldDescriptor> fields = numbers(f, {{"Bill No", "GLU Bill No"},
                                                          {"FMode", "FMode"},
                                                          {"Machine No", "Machine No"},
                                                          {"CC No", "CC No"},
                                                          {"Server No", "Server No"},
                                                          {"Server Code", "Server Code"},
                                                          {"GLU Code", "GLU Code"}});
    fields.push_back(f.text(QStringLiteral("Card Name"), QStringLiteral("Card Name"), 26));
    fields.push_back(f.text(QStringLiteral("CAT Code No"), QStringLiteral("CAT Code"), 20));
    fields.push_back(f.text(QStringLiteral("Reply Code"), QStringLiteral("Reply Code"), 18));
    fields.push_back(f.text(QStringLiteral("Track2 Data"), QStringLiteral("Track2 Data"), 38));
    fields.push_back(f.check(QStringLiteral("Training Mode"), QStringLiteral("Training Mode")));
    fields.push_back(f.list(QStringLiteral("Media"), QStringLiteral("Media Type"), tEcrPrgSharp520GLUClosed::MediaItems()));
    setFields(std::move(fields));
    // The media type is shown but cannot be changed. This has to follow setFields, which creates
    // the editor, and the test covers the case where the column has none.
    if (QWidget* media = fieldForm()->editor(dtsToUse()->column(QStringLiteral("Media Type"))))
        media->setEnabled(false);
    // The labels stay empty until FormActivate fills them. They are children of the form, so Qt
    // deletes them with it, and addLayout passes the row layout to the body in the same way.
    auto* dates = new QFormLayout;
    m_lblDate = new QLabel(this);
    m_lblTime = new QLabel(this);
    m_lblExpDate = new QLabel(this);
    dates->addRow(QStringLiteral("Date"), m_lblDate);
    dates->addRow(QStringLiteral("Time"), m_lblTime);
    dates->addRow(QStringLiteral("Exp Date"), m_lblExpDate);
    body()->addLayout(dates);
}

// Fills the three labels from the row that is current at that moment. The inherited activation
// runs first, so the form is ready before its row is read.
void TFrmEcrPrgSharp520ClosedGLU::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    const ui::TableModel& model = *dtsToUse();
    // Reads one column of the current row as a whole number. An empty or non-numeric cell gives 0,
    // so a bill with no date at all shows "00/00/2000".
    const auto value = [&model](const char* field) {
        return model.data(model.index(model.currentRow(), model.column(QString::fromLatin1(field)))).toInt();
    };
    // Pads to at least two digits and never cuts: 7 gives "07", and 123 stays "123".
    const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // The register keeps a year of this century by its last two digits.
    const auto year = [&twoDigits](int yy) { return yy < 100 ? QStringLiteral("20") + twoDigits(yy) : QString::number(yy); };
    // A date the register kept shows in the user's short date form, as every date the program
    // shows; digits that make no date show as they are.
    const QDate date(year(value("YY")).toInt(), value("MM"), value("DD"));
    // For 24, 2 and 29 the date is valid and takes the user's format. For 24, 2 and 30 there is no
    // such day, so the parts are joined as "02/30/2024". A year of 100 or more is used as it is,
    // so 2019 stays 2019.
    m_lblDate->setText(date.isValid() ? base::localeProfile().dateText(date)
                                      : twoDigits(value("MM")) + u'/' + twoDigits(value("DD")) + u'/' +
                                            year(value("YY")));
    // The time is joined without a check of its range: 9 and 5 give "09:05".
    m_lblTime->setText(twoDigits(value("HR")) + u':' + twoDigits(value("MIN")));
    // An expiry has no day, so no QDate is made from it and the user's date format does not apply:
    // 3 and 27 give "03/2027".
    m_lblExpDate->setText(twoDigits(value("Exp Month")) + u'/' + year(value("Exp Year")));
}

// --- Texts -----------------------------------------------------------------------------------------

TFrmEcrPrgSharp520CurrencyText::TFrmEcrPrgSharp520CurrencyText(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                               ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Currency Descriptor"));
    const sharp::FormFields f(tEcrPrgSharp520CurrencyText().RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields{
        f.text(QStringLiteral("Currency Currency Symbol"), QStringLiteral("Domestic"), 4)};
    // The same number goes into label and column: n = 2 shows "EX2 Currency Symbol" over the
    // column "EX2". As with the domestic symbol before them, each takes at most four characters.
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.text(QStringLiteral("EX%1 Currency Symbol").arg(n), QStringLiteral("EX%1").arg(n), 4));
    setFields(std::move(fields));
}

TFrmEcrPrgSharp520TrainingText::TFrmEcrPrgSharp520TrainingText(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                               ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("FrmEcrPrgSharp520TrainingText"));
    const sharp::FormFields f(tEcrPrgSharp520TrainingText().RecordFields(), *dtsToUse());
    // The limit of 12 characters is written here and not taken from the table class, so it has to
    // be kept in step with the column.
    setFields({f.text(QStringLiteral("Training Mode Text"), QStringLiteral("Training Text"), 12)});
}

TFrmEcrPrgSharp520TrainingServer::TFrmEcrPrgSharp520TrainingServer(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("FrmEcrPrgSharp520TrainingServer"));
    const sharp::FormFields f(tEcrPrgSharp520TrainingServer().RecordFields(), *dtsToUse());
    // The label reads "Training Server No", but the column is plain "Server Num".
    setFields({f.number(QStringLiteral("Training Server No"), QStringLiteral("Server Num"))});
}

// --- Graphic logos ---------------------------------------------------------------------------------

TFrmEcrPrgSharp520GraphicLogo::TFrmEcrPrgSharp520GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : sharp::LineRowsLogoForm(AOwner, Prg, Table, Source,
                              {tEcrPrgSharp520GraphicLogo1::kWidth, int(Table.recordCount())})
{
}

// Each text has to be spelled as the class is, including the lower-case "Tfrm" of the direct key
// form beside the "TFrm" of the others. A new form needs its own line here before it can be opened
// by name.
void registerSharp520KeyForms()
{
    registerMaintenanceForm<TfrmEcrPrgSharp520DirectKey>(QStringLiteral("TfrmEcrPrgSharp520DirectKey"));
    registerMaintenanceForm<TFrmEcrPrgSharp520AutoKey>(QStringLiteral("TFrmEcrPrgSharp520AutoKey"));
    registerMaintenanceForm<TFrmEcrPrgSharp520BarcodeReader>(QStringLiteral("TFrmEcrPrgSharp520BarcodeReader"));
    registerMaintenanceForm<TFrmEcrPrgSharp520CAT>(QStringLiteral("TFrmEcrPrgSharp520CAT"));
    registerMaintenanceForm<TFrmEcrPrgSharp520Server>(QStringLiteral("TFrmEcrPrgSharp520Server"));
    registerMaintenanceForm<TFrmEcrPrgSharp520ClosedGLU>(QStringLiteral("TFrmEcrPrgSharp520ClosedGLU"));
    registerMaintenanceForm<TFrmEcrPrgSharp520CurrencyText>(QStringLiteral("TFrmEcrPrgSharp520CurrencyText"));
    registerMaintenanceForm<TFrmEcrPrgSharp520TrainingText>(QStringLiteral("TFrmEcrPrgSharp520TrainingText"));
    registerMaintenanceForm<TFrmEcrPrgSharp520TrainingServer>(QStringLiteral("TFrmEcrPrgSharp520TrainingServer"));
    registerMaintenanceForm<TFrmEcrPrgSharp520GraphicLogo>(QStringLiteral("TFrmEcrPrgSharp520GraphicLogo"));
}
