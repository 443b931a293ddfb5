#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TZelkorEdit;

namespace ini {
class IniFile;
}

// "Preferences": the program-wide options of the settings file. General options are saved on
// every OK; the Sharp listing and import options and the barcode program's path only when their
// page is the open one, so that a page the user did not look at keeps what the file holds. Keys
// the form does not know, and every comment, stay as they are; Cancel writes nothing.
class TfrmFiles final : public QDialog
{
    Q_OBJECT
public:
    enum Page { PageGeneral, PageSharp, PageTindrel };

    explicit TfrmFiles(QWidget* parent = nullptr);
    ~TfrmFiles() override;

    QTabWidget* nbkOptions() const { return m_pages; }
    QButtonGroup* rgpExportType() const { return m_exportType; }
    QCheckBox* cbxCal() const { return m_calendar; }
    TZelkorEdit* edtInitRetry() const { return m_initRetry; }
    TZelkorEdit* edtDefRetry() const { return m_defRetry; }
    TZelkorEdit* edtTime() const { return m_time; }
    QCheckBox* cbxAppendComm() const { return m_appendComm; }
    QPushButton* btnModemSetup() const { return m_modemSetup; }
    QCheckBox* cbxSharpFailPoll() const { return m_failPoll; }
    QButtonGroup* grpExpOpt() const { return m_listing; }
    QCheckBox* chkHead() const { return m_headers; }
    QCheckBox* chkDefault() const { return m_default; }
    QCheckBox* cbSharpCsv() const { return m_csv; }
    QCheckBox* cbSharpFields() const { return m_fields; }
    QPushButton* btnClearSharp() const { return m_clear; }
    QRadioButton* cbDefaultLocation() const { return m_defaultLocation; }
    QRadioButton* cbCustomLocation() const { return m_customLocation; }
    QLineEdit* edtBarcodeLocation() const { return m_barcodeLocation; }
    QPushButton* btnBrowseDataPath() const { return m_browse; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* Button1() const { return m_cancel; }

    // Saves and closes; false, with the form left open, when a number is refused (the field has
    // the focus and its range message was shown) or the settings cannot be written.
    bool btnOKClick();
    void btnModemSetupClick();
    void btnClearSharpClick();
    void btnBrowseDataPathClick();
    void cbDefaultLocationClick();
    void cbCustomLocationClick();
    void cbSharpCsvClick();

private:
    void FormCreate();
    void writeKeys(ini::IniFile& file) const;

    QTabWidget* m_pages = nullptr;
    QButtonGroup* m_exportType = nullptr;
    QCheckBox* m_calendar = nullptr;
    TZelkorEdit* m_initRetry = nullptr;
    TZelkorEdit* m_defRetry = nullptr;
    TZelkorEdit* m_time = nullptr;
    QCheckBox* m_appendComm = nullptr;
    QPushButton* m_modemSetup = nullptr;
    QCheckBox* m_failPoll = nullptr;
    QButtonGroup* m_listing = nullptr;
    QCheckBox* m_headers = nullptr;
    QCheckBox* m_default = nullptr;
    QCheckBox* m_csv = nullptr;
    QCheckBox* m_fields = nullptr;
    QPushButton* m_clear = nullptr;
    QRadioButton* m_defaultLocation = nullptr;
    QRadioButton* m_customLocation = nullptr;
    QLineEdit* m_barcodeLocation = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
