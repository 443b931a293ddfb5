/*
 * Builds the Preferences dialog in code, fills it from the settings file and writes it back on OK.
 * The constructor creates the pages and connections, then calls FormCreate to load the values;
 * btnOKClick checks the numbers, loads the file again, has writeKeys put the widgets' values into
 * it and saves. The retry and wait numbers live both in the file and in the global history object:
 * they are shown from the object and written to both. Clearing the history acts at once, so Cancel
 * does not undo it.
 */
#include "shell/preferences_form.h"

#include "comm/logview/comm_setup.h"
#include "comm/queue/history.h"
#include "comm/queue/modal_runner.h"
#include "core/model/polls/export_traits.h"
#include "core/settings/settings_file.h"
#include "editing/zelkor_edit.h"
#include "platform/base/paths.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sections and keys of the settings file this form edits.
const QString kExportFormat = QStringLiteral("ExportFormat");
const QString kHistory = QStringLiteral("History");
const QString kCalendarFiles = QStringLiteral("CalendarFiles");
const QString kSharp = QStringLiteral("Sharp");
const QString kSharpExport = QStringLiteral("SharpExport");
const QString kImportOptions = QStringLiteral("ImportOptions");
// Serves as section and as key: the path is stored under the key of this name in the section of
// the same name.
const QString kTindrel = QStringLiteral("Tindrel");

const QString kClearQuestion =
    QStringLiteral("This will clear your History and Pending files. Are you sure you want to do this?");
const QString kClearSecondQuestion =
    QStringLiteral("This process is IRREVERSIBLE. Are you sure you want to do delete these files?");
const QString kCleared = QStringLiteral("Your History && Pending files have been cleared");
const QString kClearRefused =
    QStringLiteral("The History and Pending files cannot be cleared while a register is communicating.");

// Loading and saving both take their path from here, so they meet in the same file as long as the
// data alias stays the same.
QString settingsPath()
{
    return base::paths().settingsFile(settings::SettingsFileName(settings::GetDataAlias()));
}

// A captioned column of radio buttons whose ids are the item numbers stored in the settings.
// The fixed-line layout's choice, named by the models whose families offer it.
QString fixedLinesCaption()
{
    // The caption follows the export traits: for models A and B it ends in "(A, B PLU only)", and
    // with no models the bracket is left out.
    const QStringList models = pollexport::FixedLinesModels();
    return models.isEmpty()
               ? QStringLiteral("Food-Trak 2")
               : QStringLiteral("Food-Trak 2 (%1 PLU only)").arg(models.join(QStringLiteral(", ")));
}

// Each button's id is its position in `items`, and that id is what gets stored. An item put in the
// middle would shift the meaning of numbers already in settings files, so new ones belong at the
// end. The box owns the group, the layout and the buttons.
QButtonGroup* radioGroup(QGroupBox* box, const QString& name, const QStringList& items)
{
    box->setObjectName(name);
    auto* group = new QButtonGroup(box);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), box);
        // The id is given explicitly because QButtonGroup otherwise hands out negative ids, which
        // writeKeys would take for "nothing checked".
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return group;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// The content is made as a child of the page and moves into the group here, so the group deletes
// it.
QGroupBox* groupWith(QWidget* parent, const QString& caption, QWidget* content)
{
    auto* group = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(group);
    content->setParent(group);
    layout->addWidget(content);
    return group;
}

} // namespace

TfrmFiles::TfrmFiles(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFiles"));
    setWindowTitle(QStringLiteral("Preferences"));
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("nbkOptions"));
    layout->addWidget(m_pages);

    // -- General
    auto* general = new QWidget(m_pages);
    auto* generalLayout = new QHBoxLayout(general);
    auto* exportBox = new QGroupBox(QStringLiteral("Report File Export Type"), general);
    // The order has to match the layout numbers the poll export switches on: Poll ID is 0,
    // Food-Trak 4, DenView500 5 and the fixed-line layout 6.
    m_exportType = radioGroup(exportBox, QStringLiteral("rgpExportType"),
                              {QStringLiteral("Poll ID"),
                               QStringLiteral("Location - (Store #, Machine #, Date and Z Counter)"),
                               QStringLiteral("Report Type - (Report Type, Location)"),
                               QStringLiteral("Area - (Location, Report Area)"), QStringLiteral("Food-Trak"),
                               QStringLiteral("DenView500 (PLU Only)"), fixedLinesCaption()});
    generalLayout->addWidget(exportBox);
    auto* generalRight = new QVBoxLayout;
    m_calendar = checkBox(general, QStringLiteral("cbxCal"), QStringLiteral("Calendar Is Active"));
    generalRight->addWidget(groupWith(general, QStringLiteral("Calendar"), m_calendar));
    auto* comm = new QGroupBox(QStringLiteral("Communications Setup"), general);
    auto* commForm = new QFormLayout(comm);
    // The helper creates the three number fields; the form keeps the pointers because it fills,
    // checks and reads them later.
    const RetryEdits retries = addRetryRows(comm, commForm);
    m_initRetry = retries.initRetry;
    m_defRetry = retries.defRetry;
    m_time = retries.time;
    m_appendComm = checkBox(comm, QStringLiteral("cbxAppendComm"), QStringLiteral("Append to CommErr log"));
    commForm->addRow(m_appendComm);
    m_modemSetup = new QPushButton(QStringLiteral("&Properties"), comm);
    m_modemSetup->setObjectName(QStringLiteral("btnModemSetup"));
    // Push buttons in a dialog are auto-default, so Enter would press the one that has the focus.
    // With that off here and on the other side buttons, Enter stays with OK.
    m_modemSetup->setAutoDefault(false);
    commForm->addRow(QStringLiteral("Modem Setup"), m_modemSetup);
    generalRight->addWidget(comm);
    generalRight->addStretch();
    generalLayout->addLayout(generalRight);
    m_pages->addTab(general, QStringLiteral("General"));

    // -- Sharp Options
    auto* sharp = new QWidget(m_pages);
    auto* sharpLayout = new QHBoxLayout(sharp);
    auto* sharpLeft = new QVBoxLayout;
    m_failPoll = checkBox(sharp, QStringLiteral("cbxSharpFailPoll"), QStringLiteral("Fail Poll On Inline Error"));
    sharpLeft->addWidget(groupWith(sharp, QStringLiteral("Polling"), m_failPoll));
    auto* listingBox = new QGroupBox(QStringLiteral("Listing Options"), sharp);
    // Ids start at 0 while the captions count from 1, so "Item Listing 4" is stored as 3.
    m_listing = radioGroup(listingBox, QStringLiteral("grpExpOpt"),
                           {QStringLiteral("Item Listing 1: AutoNum, PLU Num, PLU Name, Price 1"),
                            QStringLiteral("Item Listing 2: PLU Num, PLU Name, Price 1"),
                            QStringLiteral("Item Listing 3: PLU Num, PLU Name, Price 1, Dept Num"),
                            QStringLiteral("Item Listing 4: PLU Num, PLU Name, Price 1, Stock"),
                            QStringLiteral("Item Listing 5: PLU Num, PLU Name, Price 1, Dept Num, Stock"),
                            QStringLiteral("Item Listing 6: All Fields")});
    sharpLeft->addWidget(listingBox);
    sharpLayout->addLayout(sharpLeft);
    auto* sharpRight = new QVBoxLayout;
    m_headers = checkBox(sharp, QStringLiteral("chkHead"), QStringLiteral("File has Column Headers"));
    sharpRight->addWidget(groupWith(sharp, QStringLiteral("Listing File"), m_headers));
    m_default = checkBox(sharp, QStringLiteral("chkDefault"), QStringLiteral("Use Register Default for New PLUs"));
    sharpRight->addWidget(groupWith(sharp, QStringLiteral(" New PLUs "), m_default));
    auto* import = new QGroupBox(QStringLiteral("Import Options"), sharp);
    auto* importLayout = new QVBoxLayout(import);
    m_csv = checkBox(import, QStringLiteral("cbSharpCsv"), QStringLiteral("Use .csv File Format on Imports"));
    m_fields = checkBox(import, QStringLiteral("cbSharpFields"), QStringLiteral("Fields are seperated by \" \""));
    importLayout->addWidget(m_csv);
    importLayout->addWidget(m_fields);
    sharpRight->addWidget(import);
    // In a button's caption "&&" shows one ampersand, while the single "&" makes H the shortcut
    // key.
    m_clear = new QPushButton(QStringLiteral("Clear &History && Pending"), sharp);
    m_clear->setObjectName(QStringLiteral("btnClearSharp"));
    m_clear->setAutoDefault(false);
    sharpRight->addWidget(m_clear);
    sharpRight->addStretch();
    sharpLayout->addLayout(sharpRight);
    m_pages->addTab(sharp, QStringLiteral("Sharp Options"));

    // -- Tindrel
    auto* tindrel = new QWidget(m_pages);
    auto* tindrelLayout = new QVBoxLayout(tindrel);
    auto* tindrelBox = new QGroupBox(QStringLiteral("Tindrel"), tindrel);
    auto* boxLayout = new QVBoxLayout(tindrelBox);
    boxLayout->addWidget(new QLabel(QStringLiteral("Location :"), tindrelBox));
    // Radio buttons with the same parent exclude each other by default, so these two need no
    // button group.
    m_defaultLocation = new QRadioButton(QStringLiteral("Use Default Location For Tindrel"), tindrelBox);
    m_defaultLocation->setObjectName(QStringLiteral("cbDefaultLocation"));
    m_customLocation = new QRadioButton(QStringLiteral("Use Custom Location For Tindrel"), tindrelBox);
    m_customLocation->setObjectName(QStringLiteral("cbCustomLocation"));
    boxLayout->addWidget(m_defaultLocation);
    boxLayout->addWidget(m_customLocation);
    auto* pathRow = new QHBoxLayout;
    m_barcodeLocation = new QLineEdit(tindrelBox);
    m_barcodeLocation->setObjectName(QStringLiteral("edtBarcodeLocation"));
    // Starts disabled together with the browse button; the two location handlers switch both as a
    // pair.
    m_barcodeLocation->setEnabled(false);
    m_browse = new QPushButton(QStringLiteral("..."), tindrelBox);
    m_browse->setObjectName(QStringLiteral("btnBrowseDataPath"));
    m_browse->setToolTip(QStringLiteral("Browse for a Data Directory"));
    m_browse->setAutoDefault(false);
    m_browse->setEnabled(false);
    pathRow->addWidget(m_barcodeLocation);
    pathRow->addWidget(m_browse);
    boxLayout->addLayout(pathRow);
    tindrelLayout->addWidget(tindrelBox);
    tindrelLayout->addStretch();
    m_pages->addTab(tindrel, QStringLiteral("Tindrel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Button1"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // Not connected to accept directly: btnOKClick calls it only after a successful save, so a
    // refused number or a failed write leaves the dialog open with the entries in it.
    connect(m_ok, &QPushButton::clicked, this, [this] { (void)btnOKClick(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_modemSetup, &QPushButton::clicked, this, &TfrmFiles::btnModemSetupClick);
    connect(m_clear, &QPushButton::clicked, this, &TfrmFiles::btnClearSharpClick);
    connect(m_browse, &QPushButton::clicked, this, &TfrmFiles::btnBrowseDataPathClick);
    // clicked comes from the user's clicks and not from setChecked, so loading values does not run
    // these handlers and FormCreate has to call them itself.
    connect(m_defaultLocation, &QRadioButton::clicked, this, &TfrmFiles::cbDefaultLocationClick);
    connect(m_customLocation, &QRadioButton::clicked, this, &TfrmFiles::cbCustomLocationClick);
    connect(m_csv, &QCheckBox::clicked, this, &TfrmFiles::cbSharpCsvClick);

    // Comes last because it needs the widgets of all pages to exist.
    FormCreate();
}

TfrmFiles::~TfrmFiles() = default;

void TfrmFiles::FormCreate()
{
    // Read only: opening the form must not touch the file.
    ini::IniFile file;
    // A failed load is reported but the form still opens, with each read below supplying its own
    // default.
    if (!file.load(settingsPath()))
        ui::prompter().error(file.errorString());

    ui::selectStored(m_exportType, file.readInteger(kExportFormat, QStringLiteral("Format"), 0));
    m_appendComm->setChecked(file.readBool(kHistory, QStringLiteral("AppendCommErr"), false));
    // These three come from the live history object rather than the file, so the form shows the
    // values in use.
    const tHistory& history = EnsureGlobalHistory();
    m_initRetry->SetAsInteger(history.InitRetry());
    m_defRetry->SetAsInteger(history.DefRetry());
    m_time->SetAsInteger(history.WaitTime());

    m_calendar->setChecked(file.readBool(kCalendarFiles, QStringLiteral("Active"), false));
    ui::selectStored(m_listing,
                     file.readInteger(kSharpExport, QStringLiteral("ListingIndex"), settings::kListingIndexDefault));
    m_headers->setChecked(file.readBool(kSharpExport, QStringLiteral("Headers"), settings::kListingHeadersDefault));
    m_default->setChecked(file.readBool(kSharpExport, QStringLiteral("Default"), settings::kRegisterDefaultsForNewItems));
    m_failPoll->setChecked(file.readBool(kSharp, QStringLiteral("SharpFailPoll"), false));

    m_csv->setChecked(file.readBool(kImportOptions, QStringLiteral("CSV"), false));
    m_fields->setChecked(file.readBool(kImportOptions, QStringLiteral("Fields"), false));
    // setChecked above does not reach cbSharpCsvClick, so the enabled state is set here as well.
    m_fields->setEnabled(m_csv->isChecked());

    const QString defaultPath = settings::DefaultBarcodeProgramPath();
    // The default path is also the fallback, so a file without this entry selects the default
    // location below.
    const QString path = file.readString(kTindrel, kTindrel, defaultPath);
    // Which button was chosen is not stored but worked out from the path: a custom path equal to
    // the default comes back as the default location.
    if (path != defaultPath) {
        m_customLocation->setChecked(true);
        m_barcodeLocation->setText(path);
        // Only enables the field, so the path set above stays. The default handler in the other
        // branch writes the text itself.
        cbCustomLocationClick();
    } else {
        m_defaultLocation->setChecked(true);
        cbDefaultLocationClick();
    }
    // The page in front matters beyond the display, because writeKeys decides by it which keys to
    // store.
    m_pages->setCurrentIndex(PageGeneral);
}

// Changes values in a file already loaded and leaves its other entries alone, so they survive the
// save. Nothing reaches the disk until btnOKClick calls save.
void TfrmFiles::writeKeys(ini::IniFile& file) const
{
    file.writeInteger(kHistory, QStringLiteral("InitRetry"), int(m_initRetry->AsInteger()));
    file.writeInteger(kHistory, QStringLiteral("DefRetry"), int(m_defRetry->AsInteger()));
    file.writeInteger(kHistory, QStringLiteral("WaitTime"), int(m_time->AsInteger()));
    file.writeBool(kHistory, QStringLiteral("AppendCommErr"), m_appendComm->isChecked());
    // With no item checked the stored number stays.
    if (m_exportType->checkedId() >= 0)
        file.writeInteger(kExportFormat, QStringLiteral("Format"), m_exportType->checkedId());
    file.writeBool(kCalendarFiles, QStringLiteral("Active"), m_calendar->isChecked());
    // These five keys are stored only when OK is pressed with this page in front; otherwise the
    // file keeps its own values. The fail-poll box sits on the same page but is written below in
    // either case.
    if (m_pages->currentIndex() == PageSharp) {
        file.writeBool(kImportOptions, QStringLiteral("CSV"), m_csv->isChecked());
        file.writeBool(kImportOptions, QStringLiteral("Fields"), m_fields->isChecked());
        // checkedId is -1 when no button is checked.
        if (m_listing->checkedId() >= 0)
            file.writeInteger(kSharpExport, QStringLiteral("ListingIndex"), m_listing->checkedId());
        file.writeBool(kSharpExport, QStringLiteral("Headers"), m_headers->isChecked());
        file.writeBool(kSharpExport, QStringLiteral("Default"), m_default->isChecked());
    }
    // Likewise stored only with its page in front. For the default location the field holds the
    // default path, which FormCreate recognises the next time.
    if (m_pages->currentIndex() == PageTindrel)
        file.writeString(kTindrel, kTindrel, m_barcodeLocation->text());
    file.writeBool(kSharp, QStringLiteral("SharpFailPoll"), m_failPoll->isChecked());
}

// Goes through check, load, save, history and close in that order, and stops at the first failure
// with the dialog open and the history object unchanged. True means that the values are saved and
// the dialog is accepted.
bool TfrmFiles::btnOKClick()
{
    // A number typed and never left (Enter presses OK) is checked before anything is written.
    if (!TZelkorEdit::CheckValues({m_initRetry, m_defRetry, m_time}))
        return false;
    // The file as it is now: another window may have written it since this form opened.
    ini::IniFile file;
    // Without a successful load nothing is saved, so an unreadable file is not replaced by one
    // that holds this form's keys alone.
    bool saved = file.load(settingsPath());
    if (saved) {
        writeKeys(file);
        saved = file.save();
    }
    if (!saved) {
        // Load and save use the same IniFile object, so its error text covers whichever of the two
        // failed.
        ui::prompter().error(file.errorString());
        return false;
    }
    // The running values change only once the file is saved; a failed save leaves them as they
    // were.
    tHistory& history = EnsureGlobalHistory();
    history.SetInitRetry(int(m_initRetry->AsInteger()));
    history.SetDefRetry(int(m_defRetry->AsInteger()));
    history.SetWaitTime(int(m_time->AsInteger()));
    accept();
    return true;
}

void TfrmFiles::btnModemSetupClick()
{
    EditModemSettings(this);
}

// Takes two Yes answers before anything is deleted. No is the default button both times, so
// pressing Enter out of habit clears nothing.
void TfrmFiles::btnClearSharpClick()
{
    ui::Prompter& prompter = ui::prompter();
    tHistory& history = EnsureGlobalHistory();
    // Asked before the questions too, so the user does not confirm twice only to be refused.
    if (history.AnyPortBusy()) {
        prompter.information(kClearRefused);
        return;
    }
    const ui::Buttons yesNo = ui::Button::Yes | ui::Button::No;
    if (prompter.message(ui::MessageKind::Warning, kClearQuestion, yesNo, ui::Button::No) != ui::Button::Yes)
        return;
    if (prompter.message(ui::MessageKind::Warning, kClearSecondQuestion, yesNo, ui::Button::No) != ui::Button::Yes)
        return;
    // A session may have started while the questions were open.
    if (history.AnyPortBusy()) {
        prompter.information(kClearRefused);
        return;
    }
    history.ClearAllEvents();
    prompter.information(kCleared);
}

void TfrmFiles::btnBrowseDataPathClick()
{
    // The current path is passed to the dialog, and a cancel leaves it in the field. A new choice
    // goes into the field alone and reaches the settings through OK.
    const std::optional<QString> chosen =
        ui::prompter().openFileName(QStringLiteral("Please Find Tindrel.exe"), m_barcodeLocation->text(),
                                    QStringLiteral("Executable Files (*)"));
    if (!chosen)
        return;
    // Looks at the file on disk, so a name for which no file exists is refused as well.
    if (!QFileInfo(*chosen).isExecutable()) {
        ui::prompter().warning(QStringLiteral("%1 is not a program.").arg(*chosen));
        return;
    }
    m_barcodeLocation->setText(*chosen);
}

// Overwrites the field, so a custom path typed before is gone, and going back to the custom
// location starts from the default path.
void TfrmFiles::cbDefaultLocationClick()
{
    m_barcodeLocation->setEnabled(false);
    m_browse->setEnabled(false);
    m_barcodeLocation->setText(settings::DefaultBarcodeProgramPath());
}

// Leaves the text alone because FormCreate puts the stored path in before it calls this.
void TfrmFiles::cbCustomLocationClick()
{
    m_barcodeLocation->setEnabled(true);
    m_browse->setEnabled(true);
}

// The second box depends on the first: taking CSV off also unticks it, and ticking CSV again
// enables it but leaves it unticked.
void TfrmFiles::cbSharpCsvClick()
{
    m_fields->setEnabled(m_csv->isChecked());
    if (!m_csv->isChecked())
        m_fields->setChecked(false);
}
