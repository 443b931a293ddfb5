#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace invt {
class TdmInvtUpdate;
}

// "Change File Name": the export file on record. OK keeps a non-empty name in the settings.
class TfrmChangeFile final : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChangeFile(QWidget* parent = nullptr);

    QLineEdit* edtOutFile() const { return m_outFile; }
    QPushButton* btnBrowse() const { return m_browse; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnCancel() const { return m_cancel; }

    void btnBrowseClick();
    void btnOKClick();

private:
    QLineEdit* m_outFile;
    QPushButton* m_browse;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// The file on record; while there is none, asks for it once with "Change File Name".
QString AskFileOnRecord(QWidget* parent);

// "Select Poll": the polls not yet exported. The export's tables are open while it exists.
class TfrmSelectPoll final : public QDialog
{
    Q_OBJECT
public:
    enum Column { ColMachineId, ColPollDate, ColStoreNumber, ColMachineNumber };

    // db::Error when the tables cannot be opened.
    TfrmSelectPoll(const QString& fileName, QWidget* parent = nullptr);
    ~TfrmSelectPoll() override;

    QTableWidget* grdPolls() const { return m_grid; }
    QPushButton* btnOk() const { return m_ok; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* Button1() const { return m_updateAll; }

    void btnOkClick();
    void Button1Click();

private:
    void fillGrid();

    QString m_fileName;
    std::unique_ptr<invt::TdmInvtUpdate> m_module;
    QTableWidget* m_grid;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_updateAll;
};

// "Orvane Interface To Pellan Inventory": the file on record and the way to the poll selection.
// A window of its own that frees itself when closed.
class TfrmInvtUpdt final : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmInvtUpdt(QWidget* parent = nullptr);

    QLineEdit* edtOutFile() const { return m_outFile; }
    QPushButton* btnOutput() const { return m_output; }
    QPushButton* Button1() const { return m_changeFile; }

    void btnOutputClick();
    void Button1Click();

private:
    QLineEdit* m_outFile;
    QPushButton* m_output;
    QPushButton* m_changeFile;
};

// The "Exports" command: asks for the file on record when there is none and shows the window;
// nullptr when the user chose no file.
TfrmInvtUpdt* ShowInvtUpdt(QWidget* parent = nullptr);
