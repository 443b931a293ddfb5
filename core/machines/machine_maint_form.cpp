/*
 * Runs the dialog that edits one machine. The constructor makes sure the machine has a register
 * model, because the rest of the form uses it without asking, then builds the controls and fills
 * them. Save runs the entry checks, then the number checks, copies the controls into the machine,
 * clears the exchange times of programs that changed program set, and closes. The Program ID works
 * differently: typing it writes to the model's programs at once, so their sets are remembered at
 * load and written back on Cancel. tMachine::DoMaint, at the end, shows the form modally.
 */
#include "core/machines/machine_maint_form.h"

#include "core/machines/form_button.h"
#include "core/machines/machine.h"
#include "core/model/forms/program_id_form.h"
#include "core/model/polls/all_polls.h"
#include "core/model/program_id.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/settings/comm_port_picker.h"
#include "core/settings/databases.h"
#include "platform/db/table_def.h"
#include "platform/report/layout.h"
#include "platform/report/preview_window.h"
#include "platform/report/report.h"
#include "platform/ui/prompter.h"

#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

namespace {

const QString kIdInUse = QStringLiteral("This Machine ID is already being used");
const QString kEnterMachineId = QStringLiteral("Please enter a Machine ID");
const QString kEnterProgramId = QStringLiteral("Please enter a Program ID");
const QString kBadProgramId = QString::fromLatin1(programid::kBadProgramId);
const QString kEnterCommPort = QStringLiteral("Please enter a Comm Port");
const QString kEnterBaudRate = QStringLiteral("Please enter a Baud Rate");

// "(", three optional digits, ")", three digits, "-", four digits; blanks stay in the text.
const QString kPhoneMask = QStringLiteral("(999)000-0000; ");
// Five optional digits, with a space as the blank. text() leaves the blanks out, so a zip of three
// digits reads back as just those digits and converts to a number; an empty one fails the
// conversion.
const QString kZipMask = QStringLiteral("99999; ");

// The one slot shared by setModelSelection and selectModel. It applies to every form opened
// afterwards, so whoever replaces it for a while must put the old one back.
TfmMachineMaint::ModelSelection& modelSelection()
{
    static TfmMachineMaint::ModelSelection selection;
    return selection;
}

std::unique_ptr<tEcr> selectModel()
{
    // The condition tests whether a function is set; an empty one falls through to the normal
    // chooser.
    if (const TfmMachineMaint::ModelSelection& selection = modelSelection())
        return selection();
    return tEcr::CreateSelect();
}

// Strict conversion: blanks around the number are allowed, but empty text, other characters and
// values outside 32 bits throw. "2147483648" has ten digits, so it passes the field's validator
// and is refused here. The message quotes the text as typed, untrimmed.
qint32 strToInt(const QString& text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

// A masked field's text with its blanks, as the machine stores it.
QString maskedText(const QLineEdit* edit)
{
    // text() would drop the blanks and close up the number: a phone without area code would give
    // "()555-1234" in place of "(   )555-1234".
    return edit->displayText();
}

QLineEdit* lineEdit(const QString& objectName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

// A number field refuses letters as they are typed; a field left empty still fails at Save.
void acceptDigits(QLineEdit* edit, int digits, bool sign)
{
    // Ten digits with a sign give "-?\d{0,10}", three without give "\d{0,3}". The lower bound of 0
    // lets the user clear the field while editing. The pattern limits length, not value, so 999
    // can be typed as currency places and is refused only at Save.
    const QString pattern =
        QStringLiteral("%1\\d{0,%2}").arg(sign ? QStringLiteral("-?") : QString()).arg(digits);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

// The text of the label a form layout put beside `field`; empty when there is none.
QString labelOf(QWidget* field)
{
    // This relies on buildControls making each field a child of the group box whose form layout
    // holds it. A field placed in another kind of layout simply gets no label.
    QWidget* box = field->parentWidget();
    const auto* form = box != nullptr ? qobject_cast<QFormLayout*>(box->layout()) : nullptr;
    const auto* label = form != nullptr ? qobject_cast<QLabel*>(form->labelForField(field)) : nullptr;
    return label != nullptr ? label->text() : QString();
}

// The field is chosen, not typed: from the keyboard the keys that open a list open the picker.
bool opensPicker(const QKeyEvent& key)
{
    // The Enter key of the number pad carries the keypad modifier; without masking it out, that
    // key would not count as unmodified.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F4: return modifiers == Qt::NoModifier;
    case Qt::Key_Down: return modifiers == Qt::AltModifier;
    default: return false;
    }
}

using machines::button;

} // namespace

// The former selection is returned so that the caller can restore it later.
TfmMachineMaint::ModelSelection TfmMachineMaint::setModelSelection(ModelSelection selection)
{
    return std::exchange(modelSelection(), std::move(selection));
}

// The form keeps a reference to the machine, so the machine must outlive it. The list of IDs is
// copied.
TfmMachineMaint::TfmMachineMaint(tMachine& machine, bool newMachine, const QStringList& existingIds,
                                 QWidget* parent)
    : QDialog(parent)
    , m_machine(machine)
    , m_newMachine(newMachine)
    , m_existingIds(existingIds)
    , m_pickPort(&settings::TfmGetCommPort::Execute)
{
    if (m_machine.Ecr() == nullptr) {
        std::unique_ptr<tEcr> chosen = selectModel();
        // Thrown before the machine is touched and before any control exists. The form is then not
        // constructed, and DoMaint lets the exception through to its caller.
        if (chosen == nullptr)
            throw settings::EUserAbort();
        // The model is set on the machine at once, not at Save, and reject does not take it out
        // again.
        m_machine.SetEcr(std::move(chosen));
    }
    // The order matters: MachineToForm writes through control pointers that are null until
    // buildControls has run.
    buildControls();
    MachineToForm();
}

TfmMachineMaint::~TfmMachineMaint() = default;

// Each widget is created with a parent or put in a layout that gives it one, so Qt deletes them
// with the dialog and the member pointers own nothing.
void TfmMachineMaint::buildControls()
{
    setObjectName(QStringLiteral("fmMachineMaint"));
    setWindowTitle(QStringLiteral("Machine Maintenance"));

    auto* general = new QGroupBox(QStringLiteral("General Info"), this);
    auto* generalLayout = new QFormLayout(general);
    m_machineId = lineEdit(QStringLiteral("edtMachineID"), general);
    m_machineId->setMaxLength(24);
    m_address = lineEdit(QStringLiteral("edtAddress"), general);
    m_city = lineEdit(QStringLiteral("edtCity"), general);
    m_state = lineEdit(QStringLiteral("edtState"), general);
    m_zip = lineEdit(QStringLiteral("mskZip"), general);
    m_zip->setInputMask(kZipMask);
    m_phone = lineEdit(QStringLiteral("mskPhone"), general);
    m_phone->setInputMask(kPhoneMask);
    m_fax = lineEdit(QStringLiteral("mskFax"), general);
    m_fax->setInputMask(kPhoneMask);
    m_contact1 = lineEdit(QStringLiteral("edtContact1"), general);
    m_contact2 = lineEdit(QStringLiteral("edtContact2"), general);
    generalLayout->addRow(QStringLiteral("Machine ID"), m_machineId);
    generalLayout->addRow(QStringLiteral("Address"), m_address);
    generalLayout->addRow(QStringLiteral("City"), m_city);
    generalLayout->addRow(QStringLiteral("State"), m_state);
    generalLayout->addRow(QStringLiteral("Zip"), m_zip);
    generalLayout->addRow(QStringLiteral("Phone"), m_phone);
    generalLayout->addRow(QStringLiteral("Fax"), m_fax);
    generalLayout->addRow(QStringLiteral("Contact 1"), m_contact1);
    generalLayout->addRow(QStringLiteral("Contact 2"), m_contact2);

    auto* ecr = new QGroupBox(QStringLiteral("ECR Information"), this);
    auto* ecrLayout = new QFormLayout(ecr);
    m_manufacturer = lineEdit(QStringLiteral("edtManufacturer"), ecr);
    m_model = lineEdit(QStringLiteral("edtModel"), ecr);
    m_romVersion = lineEdit(QStringLiteral("edtROMVersion"), ecr);
    // These three come from the model: MachineToForm fills them and FormToMachine does not read
    // them back.
    for (QLineEdit* readOnly : {m_manufacturer, m_model, m_romVersion})
        readOnly->setReadOnly(true);
    m_programId = lineEdit(QStringLiteral("edtProgramID"), ecr);
    m_storeNumber = lineEdit(QStringLiteral("edtStoreNumber"), ecr);
    // Ten digits and a sign are just enough for the widest 32-bit number, -2147483648; strToInt
    // refuses what lies beyond.
    acceptDigits(m_storeNumber, 10, true);
    m_machineNumber = lineEdit(QStringLiteral("edtMachineNumber"), ecr);
    acceptDigits(m_machineNumber, 10, true);
    ecrLayout->addRow(QStringLiteral("Manufacturer"), m_manufacturer);
    ecrLayout->addRow(QStringLiteral("Model"), m_model);
    ecrLayout->addRow(QStringLiteral("ROM Version"), m_romVersion);
    ecrLayout->addRow(QStringLiteral("Program ID"), m_programId);
    ecrLayout->addRow(QStringLiteral("Store Number"), m_storeNumber);
    ecrLayout->addRow(QStringLiteral("Machine Number"), m_machineNumber);

    auto* comms = new QGroupBox(QStringLiteral("Communications"), this);
    auto* commsLayout = new QFormLayout(comms);
    m_commPort = lineEdit(QStringLiteral("EdtComPort"), comms);
    m_commPort->setReadOnly(true);
    // Being read only, the field takes no typed port. The filter turns clicks and the list-opening
    // keys into a call of pickCommPort.
    m_commPort->installEventFilter(this);
    m_baudRate = new QComboBox(comms);
    m_baudRate->setObjectName(QStringLiteral("cbBaudRate"));
    // The items must keep the order of BaudRates(), since MachineToForm uses a position in that
    // list as the combo index. The switch types below follow the same rule.
    for (qint32 rate : tMachine::BaudRates())
        m_baudRate->addItem(QString::number(rate));
    // Only listed values can be stored: the lists take no typed text.
    m_baudRate->setEditable(false);
    m_switchType = new QComboBox(comms);
    m_switchType->setObjectName(QStringLiteral("cbSwtchTyp"));
    m_switchType->addItems(tMachine::SwitchTypes());
    m_switchType->setEditable(false);
    m_switchNumber = lineEdit(QStringLiteral("edtSwitchNumber"), comms);
    acceptDigits(m_switchNumber, 10, true);
    m_dialStr = lineEdit(QStringLiteral("edtDialStr"), comms);
    commsLayout->addRow(QStringLiteral("Comm Port"), m_commPort);
    commsLayout->addRow(QStringLiteral("Baud Rate"), m_baudRate);
    commsLayout->addRow(QStringLiteral("Switch Type"), m_switchType);
    commsLayout->addRow(QStringLiteral("Switch Number"), m_switchNumber);
    commsLayout->addRow(QStringLiteral("Phone #"), m_dialStr);

    auto* international = new QGroupBox(QStringLiteral("International Parameters"), this);
    auto* internationalLayout = new QFormLayout(international);
    m_currency = lineEdit(QStringLiteral("edtCurrency"), international);
    acceptDigits(m_currency, 3, false);
    internationalLayout->addRow(QStringLiteral("Currency Decimal Places"), m_currency);
    auto* timeZone = lineEdit(QStringLiteral("edtTimeZone"), international);
    timeZone->setEnabled(false);
    internationalLayout->addRow(QStringLiteral("Time Zone"), timeZone);

    // When the register was last read, and its tables last saved and sent, as "Edit ECR" shows
    // them per program; read only.
    auto* history = new QGroupBox(QStringLiteral("Historical Information"), this);
    auto* historyLayout = new QFormLayout(history);
    m_lastPoll = lineEdit(QStringLiteral("edtLastPoll"), history);
    m_lastSave = lineEdit(QStringLiteral("edtLastSave"), history);
    m_lastSend = lineEdit(QStringLiteral("edtLastSend"), history);
    // Wide enough for the longest date: a day and a month of the longest names, two-digit day.
    const int dateWidth =
        m_lastPoll->fontMetrics().horizontalAdvance(QStringLiteral("Wednesday, September 30, 2026, 12:00 PM")) +
        2 * m_lastPoll->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12;
    for (QLineEdit* when : {m_lastPoll, m_lastSave, m_lastSend}) {
        when->setReadOnly(true);
        when->setMinimumWidth(dateWidth);
    }
    historyLayout->addRow(QStringLiteral("Last Poll"), m_lastPoll);
    historyLayout->addRow(QStringLiteral("Last Save"), m_lastSave);
    historyLayout->addRow(QStringLiteral("Last Send"), m_lastSend);
    auto* historyButtons = new QHBoxLayout;
    historyButtons->addWidget(button(QStringLiteral("btnViewResults"), QStringLiteral("&View Results Log"), history));
    historyButtons->addWidget(button(QStringLiteral("btnDetailLog"), QStringLiteral("Detail &Log"), history));
    historyLayout->addRow(historyButtons);

    m_save = button(QStringLiteral("btnSave"), QStringLiteral("&Save"), this);
    m_cancel = button(QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), this);
    m_editEcr = button(QStringLiteral("btnEditECR"), QStringLiteral("&Edit ECR"), this);
    m_print = button(QStringLiteral("btnPrint"), QStringLiteral("&Print"), this);
    m_help = button(QStringLiteral("btnHelp"), QStringLiteral("&Help"), this);

    auto* panels = new QGridLayout;
    // General Info spans two rows, beside ECR Information and Communications; the other two groups
    // share the third row.
    panels->addWidget(general, 0, 0, 2, 1);
    panels->addWidget(ecr, 0, 1);
    panels->addWidget(comms, 1, 1);
    panels->addWidget(international, 2, 0);
    panels->addWidget(history, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_save, m_cancel, m_editEcr, m_print, m_help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &TfmMachineMaint::handleSaveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &TfmMachineMaint::reject);
    connect(m_editEcr, &QPushButton::clicked, this, &TfmMachineMaint::handleEditEcrClicked);
    connect(m_print, &QPushButton::clicked, this, &TfmMachineMaint::handlePrintClicked);
    connect(m_help, &QPushButton::clicked, this, [this] {
        emit helpRequested(kHelpContext);
        QDesktopServices::openUrl(QUrl(QStringLiteral("help:?context=%1").arg(kHelpContext)));
    });
    // textChanged also fires when code sets the text, which is why MachineToForm raises m_loading
    // around its own setText.
    connect(m_programId, &QLineEdit::textChanged, this, &TfmMachineMaint::handleProgramIdChanged);
}

void TfmMachineMaint::MachineToForm()
{
    // Without this flag, setting the Program ID below would run handleProgramIdChanged and give
    // every program of the model the machine's ID, before their own sets are remembered further
    // down.
    m_loading = true;
    m_machineId->setText(m_machine.MachineId());
    m_address->setText(m_machine.Address());
    m_city->setText(m_machine.City());
    m_state->setText(m_machine.State());
    m_zip->setText(QString::number(m_machine.Zip()));
    m_phone->setText(m_machine.Phone());
    m_fax->setText(m_machine.Fax());
    m_contact1->setText(m_machine.Contact1());
    m_contact2->setText(m_machine.Contact2());
    m_programId->setText(m_machine.ProgramID());
    m_storeNumber->setText(QString::number(m_machine.StoreNumber()));
    m_machineNumber->setText(QString::number(m_machine.MachineNumber()));
    m_commPort->setText(m_machine.CommPort());
    // A rate missing from the list gives index -1, which leaves the combo without a choice, and
    // checkBeforeSave then asks for one.
    m_baudRate->setCurrentIndex(tMachine::BaudRates().indexOf(m_machine.BaudRate()));
    const qsizetype switchType = tMachine::SwitchTypes().indexOf(m_machine.SwitchType());
    // Unlike the baud rate, an unlisted switch type falls back to the first entry, and Save will
    // store that entry.
    m_switchType->setCurrentIndex(switchType >= 0 ? int(switchType) : 0);
    m_switchNumber->setText(QString::number(m_machine.SwitchNumber()));
    m_dialStr->setText(m_machine.DialStr());
    m_currency->setText(QString::number(m_machine.Currency()));

    const tEcr* ecr = m_machine.Ecr();
    m_manufacturer->setText(ecr->MfgName());
    m_model->setText(ecr->ModelName());
    m_romVersion->setText(ecr->RomName());

    // Programs are numbered from 1, so entry 0 is taken by the machine's own ID and program i sits
    // at index i: two programs make three entries. Calling MachineToForm again makes the sets of
    // that moment the ones Cancel returns to.
    m_prgIds.clear();
    m_prgIds.append(m_machine.ProgramID());
    for (qint32 i = 1; i <= ecr->PrgCount(); ++i)
        m_prgIds.append(ecr->Prg(i)->PrgId());

    QDateTime lastSave;
    QDateTime lastSend;
    // Keeps the newest valid moment. Invalid ones are passed over and the first valid one is taken
    // as it is: none, May 3, May 1 ends as May 3. If no program has a time, the result stays
    // invalid.
    const auto later = [](QDateTime& latest, const QDateTime& moment) {
        if (moment.isValid() && (!latest.isValid() || moment > latest))
            latest = moment;
    };
    for (qint32 i = 1; i <= ecr->PrgCount(); ++i) {
        if (const tEcrPrg* prg = ecr->Prg(i)) {
            later(lastSave, prg->LastSvd());
            later(lastSend, prg->LastSnt());
        }
    }
    // The reports keep no time of their own reading; the poll index has one row for each.
    m_lastPoll->setText(TfmEcrPrgOpts::formatMoment(LastPollOf(m_machine.MachineId())));
    m_lastSave->setText(TfmEcrPrgOpts::formatMoment(lastSave));
    m_lastSend->setText(TfmEcrPrgOpts::formatMoment(lastSend));
    // From here on, changes to the Program ID are the user's and must reach the model's programs.
    m_loading = false;
}

// The field is noted before the conversion, so it is still set when the conversion throws and
// handleSaveClicked can name it.
qint32 TfmMachineMaint::integerOf(QLineEdit* field)
{
    m_failedField = field;
    return strToInt(field->text());
}

// The numbers are read in the same order as in checkNumbers, so both stop at the same field when
// several are wrong.
void TfmMachineMaint::FormToMachine()
{
    m_machine.SetMachineId(m_machineId->text());
    m_machine.SetMachineNumber(integerOf(m_machineNumber));
    m_machine.SetStoreNumber(integerOf(m_storeNumber));
    m_machine.SetDialStr(m_dialStr->text());
    m_machine.SetContact1(m_contact1->text());
    m_machine.SetContact2(m_contact2->text());
    m_machine.SetSwitchNumber(integerOf(m_switchNumber));
    m_machine.SetProgramID(m_programId->text());
    m_machine.SetAddress(m_address->text());
    m_machine.SetState(m_state->text());
    m_machine.SetCity(m_city->text());
    const qint32 currency = integerOf(m_currency);
    // The range is tested before the cast, because a quint8 would wrap without notice: 300 would
    // be stored as 44.
    if (currency < 0 || currency > 255)
        throw ERangeError();
    m_machine.SetCurrency(quint8(currency));
    m_machine.SetZip(integerOf(m_zip));
    // The numeric text fields are done. A failure from here on belongs to none of them, so
    // refuseField shows its reason without a label and leaves the focus alone.
    m_failedField = nullptr;
    m_machine.SetCommPort(m_commPort->text());
    m_machine.SetPhone(maskedText(m_phone));
    m_machine.SetFax(maskedText(m_fax));
    // With no rate chosen the text is empty and this would throw; on the way through Save,
    // checkBeforeSave has already refused that.
    m_machine.SetBaudRate(strToInt(m_baudRate->currentText()));
    m_machine.SetSwitchType(m_switchType->currentText());
}

// The conditions are all worked out first, and the order of the table decides which failure is
// reported. Only one message appears per attempt. The test for an empty Program ID stands before
// the one for a bad one, so a blank field gets the plainer request.
bool TfmMachineMaint::checkBeforeSave()
{
    struct Check
    {
        bool failed;
        ui::MessageKind kind;
        // A reference, so each text must outlive the table; the messages are constants of the
        // file.
        const QString& text;
        QWidget* focus;
    };
    const QString id = m_machineId->text();
    // Letter case is ignored, so "SHOP1" clashes with "shop1". When editing, an ID left exactly as
    // it was passes even if the list contains it.
    const bool inUse = m_existingIds.contains(id, Qt::CaseInsensitive);
    const Check checks[] = {
        {m_newMachine && inUse, ui::MessageKind::Error, kIdInUse, m_machineId},
        // Editing: a new ID, even one differing only in letter case from the old, must be free.
        {!m_newMachine && id != m_machine.MachineId() && inUse, ui::MessageKind::Error, kIdInUse, m_machineId},
        {id.isEmpty(), ui::MessageKind::Warning, kEnterMachineId, m_machineId},
        {m_programId->text().isEmpty(), ui::MessageKind::Warning, kEnterProgramId, m_programId},
        {!programid::isSafe(m_programId->text()), ui::MessageKind::Warning, kBadProgramId, m_programId},
        {m_commPort->text().isEmpty(), ui::MessageKind::Warning, kEnterCommPort, m_commPort},
        {m_baudRate->currentIndex() < 0, ui::MessageKind::Warning, kEnterBaudRate, m_baudRate},
    };
    for (const Check& check : checks) {
        if (!check.failed)
            continue;
        ui::prompter().message(check.kind, check.text, ui::Button::Ok, ui::Button::Ok);
        // The focus moves once the message has been answered, so the user returns to the control
        // to correct.
        check.focus->setFocus();
        return false;
    }
    return true;
}

void TfmMachineMaint::refuseField(QWidget* field, const QString& reason)
{
    // The form stays open with what was typed. The user is told which field is wrong and taken
    // there.
    QString text = reason;
    // The field is null when the failure came from something other than a numeric text field; the
    // reason is then shown alone.
    if (field != nullptr) {
        // An empty zip gives "Zip: '' is not a valid integer value".
        if (const QString label = labelOf(field); !label.isEmpty())
            text = label + QStringLiteral(": ") + text;
    }
    ui::prompter().error(text);
    if (field != nullptr)
        field->setFocus();
}

// A trial run: the values are converted and thrown away. A new integer field in FormToMachine must
// be added here too, or its failure would come after part of the machine has been overwritten.
bool TfmMachineMaint::checkNumbers()
{
    for (QLineEdit* field : {m_machineNumber, m_storeNumber, m_switchNumber, m_currency, m_zip}) {
        try {
            const qint32 value = strToInt(field->text());
            // The same limits as in FormToMachine; the two tests must stay in step.
            if (field == m_currency && (value < 0 || value > 255))
                throw ERangeError();
        } catch (const std::exception& e) {
            refuseField(field, QString::fromUtf8(e.what()));
            return false;
        }
    }
    return true;
}

void TfmMachineMaint::handleSaveClicked()
{
    // Every number is judged before the first field is copied, so a refusal leaves the machine
    // as it was given.
    if (!checkBeforeSave() || !checkNumbers())
        return;
    // The numbers have passed by now, so this catches what else the copying may raise. The dialog
    // then stays open in place of letting an exception escape into Qt's event handling.
    try {
        FormToMachine();
    } catch (const std::exception& e) {
        refuseField(m_failedField, QString::fromUtf8(e.what()));
        return;
    }
    // This compares the programs' present sets with those remembered at load, and runs only once
    // the copy has succeeded, so a refused Save clears no times.
    forgetExchangesOfOtherSets();
    accept();
}

void TfmMachineMaint::forgetExchangesOfOtherSets()
{
    // A program now kept in another program set has a table this machine never exchanged: its
    // times of the last receive and send were of the other set's table.
    const auto setOf = [](const QString& id) {
        // An empty ID stands for the default set, so changing from empty to the default ID, or
        // back, does not count as a move and keeps the times.
        return id.isEmpty() ? QString::fromLatin1(tEcrPrg::kDefaultPrgId) : id;
    };
    tEcr* ecr = m_machine.Ecr();
    // The second bound keeps the index inside the remembered list if the model has more programs
    // than at load. Starting at 1 passes over the machine's own ID in entry 0.
    for (qint32 i = 1; i <= ecr->PrgCount() && i < m_prgIds.size(); ++i) {
        tEcrPrg* prg = ecr->Prg(i);
        if (db::sameName(setOf(prg->PrgId()), setOf(m_prgIds.at(i))))
            continue;
        // An empty time is invalid, so the next load passes over this program when it looks for
        // the latest save and send.
        prg->SetLastMod({});
        prg->SetLastSvd({});
        prg->SetLastSnt({});
    }
}

// Writes back every remembered set, whichever way it was changed while the form was open. The
// index runs as in forgetExchangesOfOtherSets.
void TfmMachineMaint::restoreProgramIds()
{
    tEcr* ecr = m_machine.Ecr();
    for (qint32 i = 1; i <= ecr->PrgCount() && i < m_prgIds.size(); ++i)
        ecr->Prg(i)->SetPrgId(m_prgIds.at(i));
}

// Only the program sets need undoing, because the other controls reach the machine only through
// FormToMachine. The base call comes last, as it ends the dialog.
void TfmMachineMaint::reject()
{
    restoreProgramIds();
    QDialog::reject();
}

// Runs on each change of the text, so typing "AB" sets "A" and then "AB". Every program of the
// model gets the same set, including those that had one of their own; m_prgIds keeps the earlier
// ones for Cancel and for the comparison at Save.
void TfmMachineMaint::handleProgramIdChanged(const QString& text)
{
    if (m_loading)
        return;
    tEcr* ecr = m_machine.Ecr();
    for (qint32 i = 1; i <= ecr->PrgCount(); ++i)
        ecr->Prg(i)->SetPrgId(text);
}

void TfmMachineMaint::handleEditEcrClicked()
{
    // Passes the ID as it stands in the field, since the machine's own copy is not updated until
    // Save.
    m_machine.Ecr()->EditPrgIds(m_programId->text());
}

void TfmMachineMaint::handlePrintClicked()
{
    // The form as it looks, scaled to fit the page, through the print preview (Print... prints).
    report::Report printout;
    printout.setTitle(windowTitle());
    report::PageSetup& page = printout.pageSetup();
    page.margins = QMarginsF(report::inch(0.5), report::inch(0.5), report::inch(0.5), report::inch(0.5));
    // Taken before the preview opens, so the picture shows the controls as they were when Print
    // was clicked, unsaved input included.
    const QImage image = grab().toImage();
    const QSizeF paper = page.pageSize();
    // The space inside the margins, less one point of height so that the band stays shorter than
    // the page. A page of 612 by 792 points with margins of 36 leaves 540 by 719.
    const QRectF area(0, 0, paper.width() - page.margins.left() - page.margins.right(),
                      paper.height() - page.margins.top() - page.margins.bottom() - 1);
    // One title band holds the whole picture, so the report needs no data source. Keeping the
    // aspect ratio avoids stretching the form to the shape of the page.
    printout.addBand(report::BandKind::Title, area.height()).addPicture(area, image).setKeepAspectRatio(true);
    report::showPreview(report::layout(printout), this);
}

bool TfmMachineMaint::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, which is valid only for key events. Any mouse
    // button counts.
    const bool opens = event->type() == QEvent::MouseButtonPress ||
                       (event->type() == QEvent::KeyPress && opensPicker(*static_cast<QKeyEvent*>(event)));
    if (watched == m_commPort && opens) {
        pickCommPort();
        // True swallows the event, so the key or click that opened the picker goes no further.
        // Without it, Enter could go on to the dialog and press its default button.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmMachineMaint::pickCommPort()
{
    // The picker works on a copy, so a cancelled choice leaves the field as it was. The new port
    // reaches the machine only at Save.
    QString port = m_commPort->text();
    if (m_pickPort && m_pickPort(port, this))
        m_commPort->setText(port);
}

// True means that Save succeeded and this machine holds the new values. The call blocks until the
// form closes, and it passes on settings::EUserAbort when the user cancels the choice of a model.
bool tMachine::DoMaint(bool newMachine, const QStringList& existingIds, QWidget* parent)
{
    TfmMachineMaint form(*this, newMachine, existingIds, parent);
    return form.exec() == QDialog::Accepted;
}
